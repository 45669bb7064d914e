/*
 * Checks the text rules behind promotion filtering: splitting lists at bars, comparing countries
 * and app names, recognising lists and countries that mean nothing, and escaping query values. The
 * tests are tables or single calls with no shared state, and splitBars also supplies the lists for
 * the country checks.
 */
#include "menus/PromoText.h"
#include <gtest/gtest.h>

namespace {

using Parts = std::vector<std::string>;

TEST(PromoText, SplitBarsKeepsInnerEmptyPartsAndDropsATrailingOne)
{
    const struct {
        std::string text;
        Parts parts;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a|b|", {"a", "b"}},
        {"a||b", {"a", "", "b"}},
        {"|a", {"", "a"}},
        {"|", {""}},
        {"KR|JP|US", {"KR", "JP", "US"}},
    };
    // A bar ends a part, and text after the last bar counts only if there is some: "|" gives one
    // empty part, while "" gives none.
    for (const auto& c : cases) EXPECT_EQ(splitBars(c.text), c.parts) << c.text;
}

TEST(PromoText, CountriesMatchOnTheirFirstTwoLettersWithoutCase)
{
    EXPECT_TRUE(countryMatches("kr", "KR"));
    EXPECT_TRUE(countryMatches("KR_seoul", "kr"));
    // Fewer than two letters never match, which is why two empty countries differ as well.
    EXPECT_FALSE(countryMatches("k", "kr"));
    EXPECT_FALSE(countryMatches("us", "KR"));
    EXPECT_FALSE(countryMatches("", ""));
    EXPECT_TRUE(countryMatchesAny("jp", splitBars("KR|JP")));
    EXPECT_FALSE(countryMatchesAny("us", splitBars("KR|JP")));
}

TEST(PromoText, ListsAndUnknownCountries)
{
    for (const char* none : {"", "empty", "EMPTY", "all", "All"}) EXPECT_FALSE(isListInForce(none)) << none;
    EXPECT_TRUE(isListInForce("KR"));
    for (const char* unknown : {"", "null", "NULL"}) EXPECT_TRUE(isUnknownCountry(unknown)) << unknown;
    EXPECT_FALSE(isUnknownCountry("kr"));
}

TEST(PromoText, DenyListNamesThisAppWithoutCaseEvenWithATrailingBar)
{
    EXPECT_TRUE(deniesApp("a|b|", "B"));
    EXPECT_FALSE(deniesApp("a|b|", "c"));
    // The word "empty" stands for no list, so it denies nothing, even an app of that very name.
    EXPECT_FALSE(deniesApp("empty", "empty"));
    EXPECT_FALSE(deniesApp("", ""));
    EXPECT_TRUE(deniesApp("com.x.Game", "com.x.game"));
}

TEST(PromoText, QueryValuesAreEscaped)
{
    EXPECT_EQ(escapeQueryValue("com.vantelo.game"), "com.vantelo.game");
    EXPECT_EQ(escapeQueryValue("a&b=c d/?#"), "a%26b%3Dc%20d%2F%3F%23");
    // Escaping goes byte by byte: this one character is three bytes in UTF-8 and becomes three
    // escapes.
    EXPECT_EQ(escapeQueryValue("\xED\x95\x9C"), "%ED%95%9C");
}

} // namespace
