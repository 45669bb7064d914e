/*
 * Converts text to and from a quoted form that fits on one line. quoteText() escapes quotes,
 * backslashes and control characters, and unquoteText() reverses each of these, so a round trip
 * gives back the same bytes.
 */
#include "host/desktop/QuotedText.h"
#include <cstdio>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<char> simpleEscape(char c)
{
    switch (c) {
    case '"': return '"';
    case '\\': return '\\';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return std::nullopt;
    }
}

} // namespace

std::string quoteText(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        // Unsigned, because bytes from 0x80 up could otherwise be negative and count as control
        // characters; UTF-8 text passes through unchanged.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20 || u == 0x7F) {
                // Four characters such as \x1b and the terminator.
                char buf[5];
                std::snprintf(buf, sizeof buf, "\\x%02x", u);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// pos must stand on the opening quote. It moves past the closing one on success and stays put on
// failure.
std::optional<std::string> unquoteText(std::string_view line, std::size_t& pos)
{
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = pos + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            pos = i + 1;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= line.size()) return std::nullopt;
        if (const auto simple = simpleEscape(line[i])) {
            out += *simple;
            continue;
        }
        if (line[i] != 'x' || i + 2 >= line.size()) return std::nullopt;
        const int hi = hexValue(line[i + 1]), lo = hexValue(line[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For \x1b this is 1 * 16 + 11 = 27.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return std::nullopt;
}
