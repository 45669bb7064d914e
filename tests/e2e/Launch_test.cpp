/*
 * Checks where a launch leads: a new player to stage 1, a later one to the map, and a paused stage
 * back to the map. Each test plays a script, compares the complete list of screens in the host
 * log, so that an extra or missing one fails, and then inspects the dumps the script left behind.
 * The first two tests start from an empty data directory; the last builds on the runs made by its
 * fixture.
 */
#include <gtest/gtest.h>
#include "AppRunner.h"
#include "ReturningPlayer.h"
#include "tools/automation/DumpTree.h"

namespace {

std::vector<std::string> screens(const AppRun& run) { return run.logLines("MSG_SCREEN"); }

} // namespace

TEST(FirstLaunch, IntroThenStageOneWithTheGuidedDrop)
{
    AppRunner app;
    const AppRun run = app.run(AppRunner::script("first_launch.txt"));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(screens(run), (std::vector<std::string>{"MSG_SCREEN 38 \"INTRO\"", "MSG_SCREEN 38 \"STAGE\""}));

    const auto intro = DumpTree::load(app.path("first_intro.json"));
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->has("IntroScene"));

    const auto stage = DumpTree::load(app.path("first_stage.json"));
    ASSERT_TRUE(stage);
    ASSERT_TRUE(stage->has("GameScene"));
    // The two prepared rows, left open where the guide marks the square's place.
    const BoardImage before = stage->board();
    // Squares are stored column by column, at col * 8 + row. Rows 3 and 4 must be open in columns
    // 0 and 1 (indexes 3, 4, 11 and 12) and filled in columns 2 to 7.
    for (int col = 0; col < 8; ++col) {
        const bool guided = col < 2;
        EXPECT_EQ(before[static_cast<size_t>(col * 8 + 3)].empty(), guided) << "col " << col;
        EXPECT_EQ(before[static_cast<size_t>(col * 8 + 4)].empty(), guided) << "col " << col;
    }
    // The drop fills both rows; they clear, and the score counts towards the mission.
    const auto after = DumpTree::load(app.path("first_after.json"));
    ASSERT_TRUE(after);
    for (const std::string& square : after->board()) EXPECT_EQ(square, "");
    EXPECT_GT(after->numberAt(335, 1085), 0);
    // The first tray slot is empty once its piece is used, so the drop itself took place.
    EXPECT_FALSE(after->tray()[0]);
}

TEST(LaterLaunch, OpensTheMapAfterTheIntro)
{
    AppRunner app;
    // Needed for its saved profile: with a fresh data directory the next launch would go to stage
    // 1 instead of the map.
    ASSERT_EQ(app.run(AppRunner::script("first_launch.txt")).exitCode, 0);
    const AppRun run = app.run(AppRunner::script("map_attendance.txt"));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(screens(run), (std::vector<std::string>{"MSG_SCREEN 38 \"INTRO\"", "MSG_SCREEN 38 \"MAIN\""}));
    const auto map = DumpTree::load(app.path("map.json"));
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->has("MainScene"));
    EXPECT_TRUE(map->has("StageSelectUI"));
    // Eight rows of five buttons. The one open and 39 locked images below add up to the same 40.
    EXPECT_EQ(map->findAll("StageButton").size(), 40u);
    // Stage 1 is open (not cleared: the tutorial drop alone does not reach its target); 2 is locked.
    EXPECT_EQ(map->visibleCount("res/main_menu/stage_unlock.webp"), 1);
    EXPECT_EQ(map->visibleCount("res/main_menu/stage_lock.webp"), 39);
}

using StageFromMap = ReturningPlayer;

TEST_F(StageFromMap, PausePopupMainMenuReturnsToTheMap)
{
    // Uses the same default clock as the fixture's runs, which already closed that day's
    // attendance popup, so it does not come up over the map.
    const AppRun run = app.run(AppRunner::script("stage_pause_menu.txt"));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(screens(run), (std::vector<std::string>{"MSG_SCREEN 38 \"INTRO\"", "MSG_SCREEN 38 \"MAIN\"",
                                                      "MSG_SCREEN 38 \"STAGE\"", "MSG_SCREEN 38 \"MAIN\""}));
    const auto stage = DumpTree::load(app.path("stage_open.json"));
    ASSERT_TRUE(stage && stage->has("GameScene"));
    EXPECT_EQ(stage->numberAt(80, 1075), 1);

    const auto pause = DumpTree::load(app.path("pause.json"));
    ASSERT_TRUE(pause && pause->has("PausePopup"));
    const auto confirm = DumpTree::load(app.path("pause_confirm.json"));
    ASSERT_TRUE(confirm && confirm->has("ChoicePopup"));

    const auto map = DumpTree::load(app.path("back_on_map.json"));
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->has("StageSelectUI"));
    // The map must have replaced the stage, not just been drawn over it.
    EXPECT_FALSE(map->has("GameScene"));
}
