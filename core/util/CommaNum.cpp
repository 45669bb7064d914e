/*
 * Inserts a separator into decimal text by counting how many digits remain; commaNum is the plain
 * three-digit case of groupDigits.
 */
#include "core/util/CommaNum.h"

std::string commaNum(int value, const std::string& separator) { return groupDigits(value, separator, false); }

std::string groupDigits(int value, std::string_view separator, bool indian)
{
    // Working on the text avoids negating the value, which would overflow for INT_MIN.
    const std::string text = std::to_string(value);
    const size_t sign = value < 0 ? 1 : 0;
    const size_t digits = text.size() - sign;
    std::string out = text.substr(0, sign);
    for (size_t i = 0; i < digits; ++i) {
        const size_t left = digits - i;
        // With the Indian rule 1234567 breaks where 5 and 3 digits are left, giving 12,34,567.
        const bool boundary = indian ? left == 3 || (left > 3 && (left - 3) % 2 == 0) : left % 3 == 0;
        // Without i > 0, 123456 would start with a separator.
        if (i > 0 && boundary) out += separator;
        out += text[sign + i];
    }
    return out;
}
