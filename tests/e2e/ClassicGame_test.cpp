#include <gtest/gtest.h>
#include <filesystem>
#include "ReturningPlayer.h"
#include "tools/automation/BoardPlanner.h"

namespace {

constexpr int kMaxRuns = 25;
const char* const kResumeYes = "tap 520 250\nwait 1.5\n";

// One run of a classic game: open it (resuming the suspended one), play the pieces the last
// dump showed, and dump the game before and after.
// The rescue question over the board and its give-up button.
constexpr const char* kRescue = "rescue";
constexpr const char* kGiveUp = "tap 360 510";

std::string classicRun(const std::vector<std::string>& drags, bool resume)
{
    std::string script = AppRunner::script("open_classic.txt");
    if (resume) script += kResumeYes;
    script += "dump before.json\n";
    for (const std::string& d : drags) script += d + "\nwait 0.8\n";
    script += "wait 1.5\ndump after.json\nscreenshot after.png\n";
    return script;
}

std::vector<TrayPiece> pieces(const DumpTree& tree)
{
    std::vector<TrayPiece> out;
    for (const auto& p : tree.tray())
        if (p) out.push_back(*p);
    return out;
}

} // namespace

using ClassicGame = ReturningPlayer;

// Drives a whole game a few pieces per run; every run resumes the suspended game from its
// file, so each run also shows the board and tray come back as they were left.
TEST_F(ClassicGame, PlayedUntilNoPieceFitsAndResumedBetweenRuns)
{
    const std::string suspendFile = app.dataFile("tempclassic.dat");
    std::optional<DumpTree> last;
    BoardPlanner::Filled expected{};
    int drops = 0;
    bool over = false;
    bool rescued = false;
    for (int run = 0; run < kMaxRuns && !over; ++run) {
        std::vector<std::string> drags;
        // Nothing fits, with items in stock that could make room: the game asks; this player gives up.
        const bool asked = last && last->findNamed(kRescue);
        if (asked) {
            drags.push_back(kGiveUp);
            rescued = true;
        } else if (last) {
            BoardPlanner::Filled board = BoardPlanner::filled(last->board());
            for (const TrayPiece& piece : pieces(*last)) {
                const auto at = BoardPlanner::choose(board, piece);
                if (!at) continue;
                drags.push_back(BoardPlanner::dragLine(piece, *at));
                board = BoardPlanner::place(board, piece, at->col, at->row);
            }
            expected = board;
            ASSERT_FALSE(drags.empty()) << "the game went on with no piece that fits";
        }
        const bool resume = std::filesystem::exists(suspendFile);
        ASSERT_EQ(app.run(classicRun(drags, resume)).exitCode, 0);
        const auto before = DumpTree::load(app.path("before.json"));
        const auto after = DumpTree::load(app.path("after.json"));
        ASSERT_TRUE(before && after && before->has("GameScene"));
        if (last) {
            // Resumed: the same squares, the same pieces waiting, the same question.
            EXPECT_EQ(before->board(), last->board()) << "run " << run;
            EXPECT_EQ(before->tray(), last->tray()) << "run " << run;
            EXPECT_EQ(before->findNamed(kRescue) != nullptr, asked) << "run " << run;
            if (!asked) {
                EXPECT_EQ(BoardPlanner::filled(after->board()), expected) << "run " << run;
            }
        }
        drops += static_cast<int>(drags.size());
        over = after->has("GameoverPopup");
        if (!over && !drags.empty()) {
            EXPECT_TRUE(std::filesystem::exists(suspendFile)) << "run " << run;
        }
        last = after;
    }
    ASSERT_TRUE(over) << "no game over after " << drops << " drops";
    EXPECT_TRUE(rescued) << "a new player's items were never offered";
    EXPECT_GT(drops, 3);
    // The game ended because nothing fits: none of the pieces left has a place.
    const BoardPlanner::Filled board = BoardPlanner::filled(last->board());
    const std::vector<TrayPiece> left = pieces(*last);
    EXPECT_FALSE(left.empty());
    for (const TrayPiece& piece : left) EXPECT_FALSE(BoardPlanner::anyFit(board, piece)) << "slot " << piece.slot;
    // An ended game is not offered for resuming.
    EXPECT_FALSE(std::filesystem::exists(suspendFile));
}

// The data directory given relative to the working directory: the suspended game written there
// must be found again by the next launch.
TEST_F(ClassicGame, RelativeDataDirectoryResumesToo)
{
    app.useRelativeDataDir();
    ASSERT_EQ(app.run(classicRun({}, false)).exitCode, 0);
    const auto first = DumpTree::load(app.path("after.json"));
    ASSERT_TRUE(first);
    const auto piece = first->tray()[0];
    ASSERT_TRUE(piece);
    const auto at = BoardPlanner::choose(BoardPlanner::filled(first->board()), *piece);
    ASSERT_TRUE(at);
    ASSERT_EQ(app.run(classicRun({BoardPlanner::dragLine(*piece, *at)}, false)).exitCode, 0);
    ASSERT_TRUE(std::filesystem::exists(app.dataFile("tempclassic.dat")));
    const auto played = DumpTree::load(app.path("after.json"));
    ASSERT_TRUE(played);

    ASSERT_EQ(app.run(classicRun({}, true)).exitCode, 0);
    const auto resumed = DumpTree::load(app.path("before.json"));
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->board(), played->board());
}
