/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, with the engine's decoder and
 * encoder doing the UTF-8 side.
 */
#include "core/bridge/Utf8.h"
#include <cstdint>
#include "engine/base/Utf8.h"

std::string toValidUtf8(std::string_view bytes)
{
    std::string out;
    // Only a first guess: a replaced bad byte can grow to the three bytes of U+FFFD.
    out.reserve(bytes.size());
    // decodeUtf8Next moves pos forward itself, hence the empty loop step.
    for (std::size_t pos = 0; pos < bytes.size();) eng::appendUtf8(out, eng::decodeUtf8Next(bytes, pos));
    return out;
}

std::u16string utf8ToUtf16(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const char32_t cp = eng::decodeUtf8Next(bytes, pos);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // Above U+FFFF a surrogate pair is needed: U+1F600 leaves 0xF600, whose top bits 0x3D
            // give 0xD83D and low ten bits 0x200 give 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view units)
{
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        const bool low = u >= 0xDC00 && u <= 0xDFFF;
        // The bounds test must come before units[i + 1] is read; a high unit at the very end
        // counts as unpaired.
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            eng::appendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{units[i + 1]} - 0xDC00));
            // Skips the low half, which would otherwise be read again as unpaired.
            ++i;
        } else {
            eng::appendUtf8(out, high || low ? char32_t{0xFFFD} : char32_t{u});
        }
    }
    return out;
}
