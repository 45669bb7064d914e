#pragma once
#include <string>
#include <string_view>

// Text conversions at the host boundary: whatever bytes a host hands over, the game only ever
// holds well-formed UTF-8 (each ill-formed sequence becomes U+FFFD).
std::string toValidUtf8(std::string_view bytes);
std::u16string utf8ToUtf16(std::string_view bytes);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view units);
