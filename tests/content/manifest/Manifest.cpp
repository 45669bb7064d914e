/*
 * Expands manifest text into a flat list of relative paths and tells whether a path literal taken
 * from code is represented in that list. Parsing goes line by line: a lone word is stored as a
 * path, and a word followed by values is a format that is filled once per value. A faulty line
 * adds a numbered error and parsing goes on with the next line. Coverage queries look only at the
 * expanded paths; a literal with placeholders is turned into a regex, a plain one is compared as a
 * prefix.
 */
#include "content/manifest/Manifest.h"
#include <algorithm>
#include <charconv>
#include <optional>
#include <regex>

namespace {

std::string_view trim(std::string_view s)
{
    // '\r' counts as blank because lines are cut at '\n' alone, so a CRLF file would otherwise
    // leave it at the end of a path.
    const size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", which lets parseLine report the missing
// value. The pieces are views, so the source text must outlive them.
std::vector<std::string_view> split(std::string_view s, char separator)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t at = s.find(separator); at != std::string_view::npos; at = s.find(separator, start)) {
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    out.push_back(s.substr(start));
    return out;
}

std::optional<long> toNumber(std::string_view s)
{
    long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text has to be consumed, so "1x", an empty string and an overflowing number all
    // give nullopt. A minus sign is accepted here; callers reject negatives themselves.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The one conversion of a format: "%s", "%d" or "%0Nd".
struct Conversion {
    size_t at = 0, length = 0;
    char type = 0;
    int width = 0;
};

std::optional<Conversion> findConversion(const std::string& format)
{
    const size_t at = format.find('%');
    // A second '%' anywhere rejects the format, so "%%" is not an escape.
    if (at == std::string::npos || format.find('%', at + 1) != std::string::npos) return std::nullopt;
    Conversion c{at, 1, 0, 0};
    size_t i = at + 1;
    // A width is read only after a '0': "%04d" gives width 4 and length 4, while "%4d" and "%0d"
    // are refused.
    if (i < format.size() && format[i] == '0') {
        while (++i < format.size() && format[i] >= '0' && format[i] <= '9') c.width = c.width * 10 + (format[i] - '0');
        if (c.width == 0) return std::nullopt;
    }
    if (i >= format.size() || (format[i] != 'd' && format[i] != 's')) return std::nullopt;
    if (format[i] == 's' && c.width) return std::nullopt;
    c.type = format[i];
    c.length = i + 1 - at;
    return c;
}

std::string fill(const std::string& format, const Conversion& c, const std::string& value)
{
    // Padding only lengthens: with width 2, "7" becomes "07" and "123" stays as it is.
    std::string padded = value;
    if (padded.size() < static_cast<size_t>(c.width))
        padded.insert(0, static_cast<size_t>(c.width) - padded.size(), '0');
    return format.substr(0, c.at) + padded + format.substr(c.at + c.length);
}

// Limits last minus first, so one range can still yield 100001 paths.
constexpr long kMaxRange = 100000;

// Each placeholder of a code literal as "one or more characters of a file name".
std::optional<std::regex> formatPattern(std::string_view literal)
{
    std::string pattern;
    bool wild = false;
    for (size_t i = 0; i < literal.size(); ++i) {
        const char ch = literal[i];
        if (ch == '%') {
            size_t j = i + 1;
            while (j < literal.size() && literal[j] >= '0' && literal[j] <= '9') ++j;
            if (j < literal.size() && (literal[j] == 'd' || literal[j] == 's')) {
                pattern += "[^/]+";
                wild = true;
                i = j;
                continue;
            }
        }
        if (ch == '<') {
            const size_t close = literal.find('>', i);
            if (close != std::string_view::npos) {
                pattern += "[^/]+";
                wild = true;
                i = close;
                continue;
            }
        }
        // Escaping keeps ordinary characters literal; a bare '.' in ".webp" would match any
        // character.
        if (std::string_view("\\^$.|?*+()[]{}").find(ch) != std::string_view::npos) pattern += '\\';
        pattern += ch;
    }
    // No placeholder found: nullopt sends covers() to its prefix comparison.
    if (!wild) return std::nullopt;
    return std::regex(pattern);
}

} // namespace

Manifest Manifest::parse(std::string_view text)
{
    Manifest m;
    int number = 0;
    for (std::string_view line : split(text, '\n')) m.parseLine(trim(line), ++number);
    return m;
}

void Manifest::parseLine(std::string_view line, int number)
{
    if (line.empty() || line[0] == '#') return;
    // The first blank ends the path or format, so neither can contain one. The line must arrive
    // trimmed, or this part would be empty.
    const size_t space = line.find_first_of(" \t");
    const std::string head(line.substr(0, space));
    const std::string_view args = space == std::string_view::npos ? std::string_view() : trim(line.substr(space));
    const std::string where = "line " + std::to_string(number) + ": ";
    if (args.empty()) {
        if (head.find('%') != std::string::npos) _errors.push_back(where + "a format without values: " + head);
        else _paths.push_back(head);
        return;
    }
    const std::optional<Conversion> c = findConversion(head);
    if (!c) {
        _errors.push_back(where + "values need a format with one %s, %d or %0Nd: " + head);
        return;
    }
    // Each item is stored before the next is read, so a bad item drops itself and the rest of the
    // line but keeps the paths already added.
    for (std::string_view item : split(args, ',')) {
        item = trim(item);
        const size_t dots = item.find("..");
        std::vector<std::string> values;
        if (c->type == 'd' && dots != std::string_view::npos) {
            // The sign and order tests come before the subtraction, which therefore cannot
            // overflow.
            const auto first = toNumber(item.substr(0, dots)), last = toNumber(item.substr(dots + 2));
            if (!first || !last || *first < 0 || *last < *first || *last - *first > kMaxRange) {
                _errors.push_back(where + "bad range " + std::string(item));
                return;
            }
            for (long n = *first; n <= *last; ++n) values.push_back(std::to_string(n));
        } else if (item.empty() || (c->type == 'd' && (!toNumber(item) || *toNumber(item) < 0))) {
            _errors.push_back(where + "bad value '" + std::string(item) + "'");
            return;
        } else {
            // A single value keeps its spelling, so "07" stays "07" even under "%d", while range
            // ends are converted to numbers and written afresh.
            values.emplace_back(item);
        }
        for (const std::string& v : values) _paths.push_back(fill(head, *c, v));
    }
}

bool Manifest::covers(std::string_view literal) const
{
    if (const std::optional<std::regex> pattern = formatPattern(literal))
        return std::any_of(_paths.begin(), _paths.end(),
                           [&](const std::string& p) { return std::regex_match(p, *pattern); });
    return std::any_of(_paths.begin(), _paths.end(), [&](const std::string& p) { return p.starts_with(literal); });
}
