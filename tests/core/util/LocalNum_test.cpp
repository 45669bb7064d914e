/*
 * Checks integer formatting by language code against one table, comparing each value's text form
 * and its sprite form in the same pass.
 */
#include "core/util/LocalNum.h"
#include <gtest/gtest.h>
#include <climits>

namespace {

TEST(LocalNumTest, EachLanguageGroupsByItsOwnRule)
{
    const struct {
        int value;
        const char* language;
        const char* text;
        // The sprite form differs from the text only where the separator is a non-ASCII space:
        // French U+202F and Russian U+00A0 both become an underscore, so 1100 in French gives
        // 1_100.
        const char* sprites;
    } cases[] = {
        {1100, "en", "1,100", "1,100"},
        {1100, "de", "1.100", "1.100"},
        {1234567, "pt", "1.234.567", "1.234.567"},
        {1100, "fr", "1\u202F100", "1_100"},
        {15000, "ru", "15\u00A0000", "15_000"},
        {1100, "ja", "1,100", "1,100"},
        {100000, "hi", "1,00,000", "1,00,000"},
        {12345678, "hi", "1,23,45,678", "1,23,45,678"},
        {999, "de", "999", "999"},
        {0, "fr", "0", "0"},
        {INT_MIN, "de", "-2.147.483.648", "-2.147.483.648"},
        // A language the table does not know writes as English does.
        {1100, "xx", "1,100", "1,100"},
        {1100, "", "1,100", "1,100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.value);
        EXPECT_EQ(localNum(c.value, c.language), c.text);
        EXPECT_EQ(localSpriteNum(c.value, c.language), c.sprites);
    }
}

} // namespace
