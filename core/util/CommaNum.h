#pragma once
#include <string>
#include <string_view>

// The decimal text of value with separator between groups of three digits (1234567 -> 1,234,567).
// A minus sign stays in front of the first group.
std::string commaNum(int value, const std::string& separator);
// The same with the Indian rule when asked: a group of three, then groups of two (1,00,000).
std::string groupDigits(int value, std::string_view separator, bool indian);
