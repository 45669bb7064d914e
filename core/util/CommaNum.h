#pragma once
#include <string>

// The decimal text of value with separator between groups of three digits (1234567 -> 1,234,567).
// A minus sign stays in front of the first group.
std::string commaNum(int value, const std::string& separator);
