#pragma once
// Emscripten's libc++ has std::from_chars for integers only; the browser build gets the
// floating-point overloads the game uses, over strtod (the "C" locale is the only one there).
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

template <typename Real>
from_chars_result tessFromCharsReal(const char* first, const char* last, Real& value)
{
    // As from_chars: no leading white space or plus sign.
    if (first == last || *first == ' ' || *first == '+' || (*first >= '\t' && *first <= '\r'))
        return {first, errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    const auto used = static_cast<std::size_t>(end - text.c_str());
    if (used == 0) return {first, errc::invalid_argument};
    if (errno == ERANGE) return {first + used, errc::result_out_of_range};
    value = static_cast<Real>(parsed);
    return {first + used, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value)
{
    return tessFromCharsReal(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value)
{
    return tessFromCharsReal(first, last, value);
}

} // namespace std
