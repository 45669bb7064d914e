#include <gtest/gtest.h>
#include <algorithm>
#include "ReturningPlayer.h"
#include "SavedProfile.h"
#include "StagePlay.h"

namespace {

constexpr int kMaxTrays = 12;
const char* const kClearImage = "res/ingame/1stage/clear.webp";
const char* const kStoneImage = "res/block/20.webp";
const char* const kTutorialDrop = "drag 140 130 113 358 0.4\nwait 1.5\n";
// The results' main-menu button, then the map.
const char* const kBackToMap = "tap 160 360\nwait 2\ndump map_after.json\n";

int savedClearLevel(const AppRunner& app)
{
    const auto profile = SavedProfile::read(app.dataFile("player"));
    return profile ? (*profile)["clear_level"].asInt() : -1;
}

} // namespace

// Stages opened from the map and played by the planner until their mission is met.
class StageClear : public ReturningPlayer {
protected:
    // Plays the stage to its results and leaves them for the map; the results dump is
    // results.json, the map's map_after.json.
    static AppRun clear(StagePlay& play)
    {
        const auto results = play.playToEnd(kMaxTrays);
        EXPECT_TRUE(results) << "no results after " << play.drops() << " drops: " << play.lastError();
        if (!results) return {};
        return play.finish("dump results.json\n" + std::string(kBackToMap));
    }
};

// The score stage first (the tutorial, the only stage open), then the stone stage it opens.
TEST_F(StageClear, ScoreThenStoneStageClearedAndTheMapAdvances)
{
    ASSERT_EQ(savedClearLevel(app), 0);
    StagePlay score(app, openStageFromMap(1) + kTutorialDrop);
    const AppRun run = clear(score);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.logLines("MSG_SCREEN"),
              (std::vector<std::string>{"MSG_SCREEN 38 \"INTRO\"", "MSG_SCREEN 38 \"MAIN\"", "MSG_SCREEN 38 \"STAGE\"",
                                        "MSG_SCREEN 38 \"MAIN\""}));
    const auto results = DumpTree::load(app.path("results.json"));
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->has("GameoverPopup"));
    EXPECT_EQ(results->visibleCount(kClearImage), 1);
    EXPECT_GE(results->numberAt(335, 1085), 150) << "the score target";

    const auto map = DumpTree::load(app.path("map_after.json"));
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->has("StageSelectUI"));
    EXPECT_FALSE(map->has("GameScene"));
    EXPECT_EQ(map->visibleCount("res/main_menu/stage_clear.webp"), 1);
    EXPECT_EQ(map->visibleCount("res/main_menu/stage_unlock.webp"), 1);
    ASSERT_EQ(savedClearLevel(app), 1);

    // Stage 2, open now, is a stone mission.
    StagePlay stones(app, openStageFromMap(2), kStoneImage);
    const auto start = stones.screen();
    ASSERT_TRUE(start && start->has("GameScene")) << stones.lastError();
    const BoardImage squares = start->board();
    EXPECT_EQ(std::count(squares.begin(), squares.end(), kStoneImage), 4);

    ASSERT_EQ(clear(stones).exitCode, 0);
    const auto stoneResults = DumpTree::load(app.path("results.json"));
    ASSERT_TRUE(stoneResults);
    EXPECT_EQ(stoneResults->visibleCount(kClearImage), 1);
    for (const std::string& square : stoneResults->board()) EXPECT_NE(square, kStoneImage);
    const auto nextMap = DumpTree::load(app.path("map_after.json"));
    ASSERT_TRUE(nextMap);
    EXPECT_EQ(nextMap->visibleCount("res/main_menu/stage_clear.webp"), 2);
    EXPECT_EQ(savedClearLevel(app), 2);
}
