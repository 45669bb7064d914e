/*
 * Checks commaNum, which puts a separator between groups of three digits, over one table of values
 * and separators.
 */
#include "core/util/CommaNum.h"
#include <gtest/gtest.h>
#include <climits>

namespace {

TEST(CommaNumTest, GroupsThreeDigitsFromTheRight)
{
    // INT_MIN needs its own row because its magnitude doesn't fit in an int, so simply negating it
    // would overflow. An empty separator leaves the digits unbroken.
    const struct {
        int value;
        const char* separator;
        const char* expected;
    } cases[] = {
        {0, ",", "0"},
        {999, ",", "999"},
        {1000, ",", "1,000"},
        {1234, ",", "1,234"},
        {100000, ",", "100,000"},
        {123456, ",", "123,456"},
        {1234567, ",", "1,234,567"},
        {INT_MAX, ",", "2,147,483,647"},
        {1234567, " ", "1 234 567"},
        {1234567, "", "1234567"},
        // The sign stays in front instead of being grouped like a digit.
        {-999, ",", "-999"},
        {-123456, ",", "-123,456"},
        {INT_MIN, ",", "-2,147,483,648"},
    };
    for (const auto& c : cases) EXPECT_EQ(commaNum(c.value, c.separator), c.expected) << c.value;
}

} // namespace
