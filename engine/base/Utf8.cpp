/*
 * Converts between UTF-8 bytes and code points. Decoding picks the sequence length from the lead
 * byte, gathers six bits from each continuation byte, then checks the resulting value; the
 * whole-string decoder just repeats that step. Encoding reverses the bit packing but does not
 * check for surrogates or out-of-range values.
 */
#include "engine/base/Utf8.h"

namespace eng {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
} // namespace

// Needs pos < s.size(), since the lead byte is read unchecked. Example: C3 A9 gives 3 from the
// lead, then (3 << 6) | 0x29 = 0xE9, and pos moves by 2.
char32_t decodeUtf8Next(std::string_view s, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t extra = 0;
    char32_t cp = 0, min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        // The smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is
        // rejected as overlong.
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + extra >= s.size()) {
        ++pos;
        return kReplacement;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(s[pos + i]);
        if (!isContinuation(c)) {
            // Skipping just the lead lets the offending byte be read afresh: C3 41 yields U+FFFD
            // and then 'A'.
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

std::u32string decodeUtf8(std::string_view s)
{
    std::u32string out;
    // Each code point uses at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) out.push_back(decodeUtf8Next(s, pos));
    return out;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC takes this branch and becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace eng
