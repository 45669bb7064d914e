#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// UTF-8 decoding and encoding shared by text rendering and the host boundary. An ill-formed
// sequence (bad lead, missing continuation, overlong form, surrogate, beyond U+10FFFF) reads as
// U+FFFD and consumes one byte, so decoding always makes progress.
char32_t decodeUtf8Next(std::string_view s, std::size_t& pos);
std::u32string decodeUtf8(std::string_view s);
void appendUtf8(std::string& out, char32_t cp);

} // namespace eng
