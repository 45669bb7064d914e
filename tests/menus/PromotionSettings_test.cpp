/*
 * Loads settings text with varying promotion parts and checks that strings are read, while a
 * missing or wrongly typed value becomes an empty string without failing the load.
 */
#include <gtest/gtest.h>
#include <string>
#include "core/GameSettings.h"

namespace {

// The promotion text is pasted behind the last member, so it must bring its own leading comma; an
// empty one still leaves valid JSON.
std::string settings(const std::string& promotion)
{
    std::string ids = "[";
    for (int i = 0; i < GameSettings::kAchievementCount; ++i) ids += std::string(i ? "," : "") + "\"a\"";
    return "{\"achievements\": " + ids + "], \"leaderboards\": [\"l\",\"l\",\"l\"], \"store_package\": \"p\"" +
           promotion + "}";
}

TEST(PromotionSettings, ServersAreReadAndAnythingElseIsEmpty)
{
    GameSettings s;
    ASSERT_TRUE(s.loadText(settings(R"(, "promotion": {"more_feed_url": "http://m/doc", "cross_feed_url": 5,
                                       "cross_notify_host": "https://n"})")));
    EXPECT_EQ(s.getMoreFeedUrl(), "http://m/doc");
    EXPECT_EQ(s.getCrossFeedUrl(), "");
    EXPECT_EQ(s.getCrossNotifyHost(), "https://n");
    // The same object is loaded again, so the addresses from the first load must be cleared and
    // not carried over.
    for (const char* promotion : {"", R"(, "promotion": "x")", R"(, "promotion": null)"}) {
        ASSERT_TRUE(s.loadText(settings(promotion))) << promotion;
        EXPECT_EQ(s.getMoreFeedUrl(), "") << promotion;
        EXPECT_EQ(s.getCrossNotifyHost(), "") << promotion;
    }
}

} // namespace
