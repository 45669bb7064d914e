/*
 * Compares, splits and escapes the short texts used in promotion feeds and requests. The
 * comparisons rest on equalsNoCase, which folds case one byte at a time, and the deny list check
 * splits its text with splitBars before comparing the parts.
 */
#include "menus/PromoText.h"
#include <algorithm>
#include <cctype>

namespace {

// std::tolower is undefined for negative values other than EOF, so the char goes through unsigned
// char first.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

} // namespace

bool equalsNoCase(std::string_view a, std::string_view b)
{
    // The size test comes first because std::equal reads as many characters from b as a holds.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

std::vector<std::string> splitBars(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "a||b|" gives "a", "" and "b": after the last bar start equals the size and the loop ends.
    while (start < text.size()) {
        const std::size_t bar = text.find('|', start);
        if (bar == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return parts;
}

bool isListInForce(const std::string& list)
{
    return !list.empty() && !equalsNoCase(list, "empty") && !equalsNoCase(list, "all");
}

bool countryMatches(std::string_view country, std::string_view code)
{
    // "KR" matches "kr-KR", while "K" matches nothing.
    return country.size() >= 2 && code.size() >= 2 && equalsNoCase(country.substr(0, 2), code.substr(0, 2));
}

bool countryMatchesAny(std::string_view country, const std::vector<std::string>& codes)
{
    return std::any_of(codes.begin(), codes.end(),
                       [country](const std::string& c) { return countryMatches(country, c); });
}

bool isUnknownCountry(std::string_view country) { return country.empty() || equalsNoCase(country, "null"); }

bool deniesApp(const std::string& denyList, std::string_view ownAppId)
{
    // Unlike in isListInForce, "all" has no special meaning here and is compared as an app id.
    if (denyList.empty() || equalsNoCase(denyList, "empty")) return false;
    const std::vector<std::string> parts = splitBars(denyList);
    return std::any_of(parts.begin(), parts.end(),
                       [ownAppId](const std::string& p) { return equalsNoCase(p, ownAppId); });
}

std::string escapeQueryValue(std::string_view text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // A space (0x20) becomes %20; a multi-byte UTF-8 character is escaped byte by byte.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 0x0F];
        }
    }
    return out;
}
