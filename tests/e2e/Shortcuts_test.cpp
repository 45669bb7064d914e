#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include "AppRunner.h"
#include "tools/automation/BoardPlanner.h"
#include "tools/automation/DumpTree.h"

namespace {

// Where the stage screen draws its stage number.
constexpr float kStageNumberX = 80, kStageNumberY = 1075;

// Drops the first tray piece that fits; false when none does or the drag failed.
bool dropOnePiece(SoakSession& session)
{
    const auto game = session.dump();
    if (!game) return false;
    for (const auto& piece : game->tray()) {
        if (!piece) continue;
        if (const auto at = BoardPlanner::choose(BoardPlanner::filled(game->board()), *piece))
            return AppRunner::play(session, BoardPlanner::dragLine(*piece, *at) + "\nwait 1");
    }
    return false;
}

} // namespace

// A new player opens a locked stage directly; a later shortcut to another stage starts that one,
// not the game suspended on the first.
TEST(Shortcuts, StageOpensAnyStageAsANewGame)
{
    AppRunner app;
    const auto twelve = app.start(AppRunner::kDay1, {"--stage", "12"});
    ASSERT_TRUE(twelve->wait(1));
    const auto opened = twelve->dump();
    ASSERT_TRUE(opened && opened->has("GameScene"));
    EXPECT_EQ(opened->numberAt(kStageNumberX, kStageNumberY), 12);
    ASSERT_TRUE(dropOnePiece(*twelve)) << twelve->lastError();
    const AppRun run = app.finish(*twelve);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.logLines("MSG_SCREEN"), std::vector<std::string>{"MSG_SCREEN 38 \"STAGE\""}) << "no intro, no map";
    ASSERT_TRUE(std::filesystem::exists(app.dataFile("tempstage.dat")));

    const AppRun thirty = app.run("wait 1\ndump thirty.json\n", AppRunner::kDay1, {"--stage", "30"});
    ASSERT_EQ(thirty.exitCode, 0);
    const auto other = DumpTree::load(app.path("thirty.json"));
    ASSERT_TRUE(other && other->has("GameScene"));
    EXPECT_EQ(other->numberAt(kStageNumberX, kStageNumberY), 30);
}

// The classic shortcut resumes the suspended classic game.
TEST(Shortcuts, ClassicResumesTheSuspendedGame)
{
    AppRunner app;
    const auto first = app.start(AppRunner::kDay1, {"--classic"});
    ASSERT_TRUE(first->wait(1.5f));
    ASSERT_TRUE(dropOnePiece(*first)) << first->lastError();
    const auto left = first->dump();
    ASSERT_TRUE(left);
    ASSERT_EQ(app.finish(*first).exitCode, 0);
    const BoardImage board = left->board();
    ASSERT_NE(std::count(board.begin(), board.end(), ""), 64) << "the drop shows";

    const AppRun again = app.run("wait 1.5\ndump again.json\n", AppRunner::kDay1, {"--classic"});
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.logLines("MSG_SCREEN"), std::vector<std::string>{"MSG_SCREEN 38 \"CLASSIC\""});
    const auto resumed = DumpTree::load(app.path("again.json"));
    ASSERT_TRUE(resumed && resumed->has("GameScene"));
    EXPECT_EQ(resumed->board(), board);
    EXPECT_EQ(resumed->tray(), left->tray());
}

// The versus shortcut asks the host for a match (signing in first) as the menu's button does;
// the opponent's answer opens the game screen and the countdown starts the match. The day's
// reward is not opened under the search, so it is still due, not taken away unseen.
TEST(Shortcuts, VersusPlaysAMatchAgainstTheOpponent)
{
    AppRunner app;
    const AppRun run = app.run("wait 1\ndump search.json\nwait 7\ndump match.json\n", AppRunner::kDay1, {"--versus"});
    ASSERT_EQ(run.exitCode, 0);
    const auto search = DumpTree::load(app.path("search.json"));
    ASSERT_TRUE(search && search->has("VersusSearching"));
    EXPECT_FALSE(search->has("AttendancePopup")) << "no reward opened only to be taken away by the match";
    const auto signIn = run.logLines("MSG_SIGN_IN");
    ASSERT_EQ(signIn.size(), 1u);
    EXPECT_EQ(signIn[0].rfind("MSG_SIGN_IN 14 8 ", 0), 0u) << signIn[0];
    EXPECT_TRUE(run.logHas("MSG_SCREEN 38 \"MULTI\""));
    EXPECT_FALSE(run.logLines("MSG_MULTI_READY").empty());
    const auto match = DumpTree::load(app.path("match.json"));
    ASSERT_TRUE(match && match->has("GameScene"));
    EXPECT_FALSE(match->has("MultiStartPopup")) << "the countdown is over";
}
