#include <gtest/gtest.h>
#include <algorithm>
#include <sstream>
#include "ReturningPlayer.h"
#include "tools/automation/BoardPlanner.h"

namespace {

constexpr int kStartLife = 300;

// The gain of an attack line "MSG_MULTI_DATA 4 bytes 3 B1 B2 B3 B4" (value most significant first).
int attackGain(const std::string& line)
{
    std::istringstream in(line.substr(line.find("bytes") + 5));
    int type = 0, value = 0;
    in >> type;
    for (int i = 0, b = 0; i < 4 && in >> b; ++i) value = value * 256 + b;
    return type == 3 ? value : -1;
}

} // namespace

using VersusMatch = ReturningPlayer;

// One launch: once the countdown is over, the first deal's pieces are dropped, then the clock
// runs out.
TEST_F(VersusMatch, CountdownAttacksBothWaysAndResults)
{
    const auto session = app.start();
    ASSERT_TRUE(AppRunner::play(*session, AppRunner::script("open_versus.txt"))) << session->lastError();
    const auto start = session->dump();
    ASSERT_TRUE(start && start->has("GameScene")) << session->lastError();
    ASSERT_FALSE(start->has("MultiStartPopup")) << "the countdown should be over";

    BoardPlanner::Filled board = BoardPlanner::filled(start->board());
    int planned = 0;
    for (const auto& piece : start->tray()) {
        ASSERT_TRUE(piece);
        const auto at = BoardPlanner::choose(board, *piece);
        ASSERT_TRUE(at);
        ASSERT_TRUE(AppRunner::play(*session, BoardPlanner::dragLine(*piece, *at) + "\nwait 0.5"))
            << session->lastError();
        board = BoardPlanner::place(board, *piece, at->col, at->row);
        ++planned;
    }
    ASSERT_TRUE(
        AppRunner::play(*session, "wait 0.5\ndump attacked.json\nwait 62\ndump results.json\nscreenshot results.png"))
        << session->lastError();
    const AppRun run = app.finish(*session);
    ASSERT_EQ(run.exitCode, 0);

    // The versus button asks for the sign-in first; the desktop host grants it and keeps it.
    EXPECT_FALSE(run.logLines("MSG_SIGN_IN").empty());
    EXPECT_TRUE(run.logHas("MSG_SCREEN 38 \"MULTI\""));
    EXPECT_FALSE(run.logLines("MSG_MULTI_READY").empty());
    const std::vector<std::string> attacks = run.logLines("MSG_MULTI_DATA");
    ASSERT_EQ(static_cast<int>(attacks.size()), planned);
    int sent = 0;
    for (const std::string& line : attacks) {
        const int gain = attackGain(line);
        EXPECT_GT(gain, 0) << line;
        sent += gain;
    }
    // Our attacks show on the opponent's life; the opponent's moves took ours down.
    const auto attacked = DumpTree::load(app.path("attacked.json"));
    ASSERT_TRUE(attacked);
    EXPECT_EQ(attacked->numberAt(530, 975), kStartLife - sent);

    const auto results = DumpTree::load(app.path("results.json"));
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->has("GameoverPopup"));
    const int myLife = results->numberAt(190, 975);
    EXPECT_GE(myLife, 0);
    EXPECT_LT(myLife, kStartLife);
    // The opponent's attacks, as relayed to the game, are in the log too; a record that arrives
    // after our game ended no longer counts, so our life is at least what they leave.
    int received = 0;
    for (const std::string& line : run.logLines("answer MSG_MULTI_DATA")) {
        const int gain = attackGain(line);
        EXPECT_GE(gain, 0) << line;
        received += gain;
    }
    EXPECT_GT(received, 0);
    EXPECT_GE(myLife, std::max(0, kStartLife - received));
    EXPECT_EQ(results->numberAt(395, 1085), 0); // the clock ran out
}
