/*
 * Checks the store settings: the ids of 14 achievements and 3 leaderboards, and the store package.
 * The first getInstance() after a reset reads the settings file through FileUtils, so the search
 * paths have to be set before it. loadText replaces the settings only if the whole text is usable;
 * otherwise it returns false and the earlier values stay.
 */
#include "core/GameSettings.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"

namespace {

// Both singletons are reset, since the tests change the settings and also the search paths.
class GameSettingsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        GameSettings::reset();
        eng::FileUtils::reset();
    }
};

TEST_F(GameSettingsTest, ShippedFileHoldsDistinctServiceIds)
{
    eng::FileUtils::getInstance()->setSearchPaths({std::string(TESS_SOURCE_DIR) + "/resources/"});
    const GameSettings& s = *GameSettings::getInstance();
    std::set<std::string> ids;
    for (int i = 0; i < GameSettings::kAchievementCount; ++i) {
        EXPECT_EQ(s.getAchievementId(i).size(), 16u) << i;
        ids.insert(s.getAchievementId(i));
    }
    for (int i = 0; i < GameSettings::kLeaderboardCount; ++i) {
        EXPECT_EQ(s.getLeaderboardId(i).size(), 16u) << i;
        ids.insert(s.getLeaderboardId(i));
    }
    // 14 and 3 make 17, so no id is used twice, not even once as an achievement and once as a
    // leaderboard.
    EXPECT_EQ(ids.size(), 17u);
    EXPECT_FALSE(s.getStorePackage().empty());
    // An index outside the list gives an empty id instead of reading past the end.
    EXPECT_EQ(s.getAchievementId(-1), "");
    EXPECT_EQ(s.getAchievementId(14), "");
    EXPECT_EQ(s.getLeaderboardId(3), "");
}

TEST_F(GameSettingsTest, DamagedSettingsChangeNothing)
{
    TempDir dir;
    eng::FileUtils::getInstance()->setSearchPaths({dir.path()});
    GameSettings& s = *GameSettings::getInstance();
    EXPECT_EQ(s.getAchievementId(0), "");
    EXPECT_EQ(s.getStorePackage(), "");

    std::string good = R"({"achievements": [)";
    for (int i = 0; i < 14; ++i) {
        // The comma goes before every element but the first, giving "a0","a1" up to "a13".
        good += (i ? ",\"a" : "\"a") + std::to_string(i) + "\"";
    }
    good += R"(], "leaderboards": ["b0", "b1", "b2"], "store_package": "pkg"})";
    ASSERT_TRUE(s.loadText(good));

    // Besides broken JSON, this covers a list of the wrong length, numbers in place of texts and a
    // missing list.
    const char* damaged[] = {
        "",
        "not json",
        "[]",
        R"({"achievements": ["x"], "leaderboards": ["b0", "b1", "b2"], "store_package": "p"})",
        R"({"achievements": [1,2,3,4,5,6,7,8,9,10,11,12,13,14], "leaderboards": ["b0", "b1", "b2"], "store_package": "p"})",
        R"({"leaderboards": ["b0", "b1", "b2"], "store_package": "p"})",
    };
    for (const char* text : damaged) {
        EXPECT_FALSE(s.loadText(text)) << text;
    }
    // Nesting past the reader's limit makes it throw; that must read as damaged, not end the game.
    EXPECT_FALSE(s.loadText(std::string(5000, '[') + std::string(5000, ']')));
    EXPECT_FALSE(s.loadText("{\"a\":" + std::string(5000, '[')));
    // Cuts the valid text just before its last member and closes the object again, so only the
    // store package is missing.
    std::string noPackage = good.substr(0, good.find(", \"store_package\"")) + "}";
    EXPECT_FALSE(s.loadText(noPackage));
    EXPECT_EQ(s.getAchievementId(13), "a13");
    EXPECT_EQ(s.getLeaderboardId(2), "b2");
    EXPECT_EQ(s.getStorePackage(), "pkg");

    dir.write("res/data/game_settings.json", good);
    GameSettings::reset();
    EXPECT_EQ(GameSettings::getInstance()->getAchievementId(5), "a5");
}

} // namespace
