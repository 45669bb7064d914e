/*
 * Copies the digits left to right, adding separators on the way; value is never negated, so the
 * smallest int works too.
 */
#include "core/util/CommaNum.h"

std::string commaNum(int value, const std::string& separator)
{
    const std::string text = std::to_string(value);
    const size_t sign = value < 0 ? 1 : 0;
    const size_t digits = text.size() - sign;
    std::string out = text.substr(0, sign);
    for (size_t i = 0; i < digits; ++i) {
        // With seven digits this fires at i = 1 (six left) and i = 4 (three left); i > 0 prevents
        // a leading separator.
        if (i > 0 && (digits - i) % 3 == 0) out += separator;
        out += text[sign + i];
    }
    return out;
}
