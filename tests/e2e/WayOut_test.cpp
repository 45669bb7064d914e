#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include "AppRunner.h"
#include "gameplay/rules/ShapeTable.h"
#include "gameplay/rules/WayOutSolver.h"
#include "tools/automation/BoardPlanner.h"
#include "tools/automation/DumpTree.h"

namespace {

using namespace tess::rules;

// The shape drawn by a tray piece: the one whose cells lie at its offsets from the first cell.
int32_t shapeOf(const TrayPiece& piece)
{
    for (const int32_t id : ShapeTable::kAllIds) {
        const auto cells = ShapeTable::get(id).offsets();
        if (cells.size() != piece.offsets.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < cells.size(); ++i)
            same = same && cells[i].dx == piece.offsets[i][0] && cells[i].dy == piece.offsets[i][1];
        if (same) return id;
    }
    return 0;
}

// A classic board holds nothing but plain blocks.
Board boardOf(const DumpTree& screen)
{
    Board board;
    const BoardImage image = screen.board();
    for (int i = 0; i < Board::kSquareCount; ++i)
        if (!image[static_cast<std::size_t>(i)].empty()) board[i].setBlock(100, 1);
    return board;
}

Tray trayOf(const DumpTree& screen)
{
    Tray tray;
    for (const auto& piece : screen.tray())
        if (piece) tray[static_cast<std::size_t>(piece->slot)].createBlock(shapeOf(*piece));
    return tray;
}

bool wayOut(const Board& board, const Tray& tray)
{
    return WayOutSolver::solve(board, tray).verdict == WayOutVerdict::WayOut;
}

// The verdict lines the replay must end on, worked out from the deal and the moves the test made:
// first from before the last move, then, when none was left, from the deal, saying which pieces
// fit nowhere on the deal's board.
std::vector<std::string> expectedVerdict(const Board& deal, const Tray& dealt, const std::vector<WayOutMove>& moves)
{
    const std::string shown = "This is how they all fitted";
    if (moves.size() < 2 && wayOut(deal, dealt)) return {"Your last move shut the way out", shown};
    Board board = deal;
    Tray tray = dealt;
    for (std::size_t i = 0; i + 1 < moves.size(); ++i)
        board.setDropBlock(tray[static_cast<std::size_t>(moves[i].slot)], moves[i].x, moves[i].y);
    if (moves.size() >= 2 && wayOut(board, tray)) return {"Your last move shut the way out", shown};
    if (moves.size() >= 2 && wayOut(deal, dealt))
        return {"In another order, all three pieces would have fitted", shown};
    int nowhere = 0;
    for (const Piece& piece : dealt.candidates) nowhere += piece.isEnabledBlock() && !deal.isPlayAble(piece);
    const char* detail = nowhere == 0   ? "Each one fits alone, but no order leaves room for all"
                         : nowhere == 1 ? "The piece marked in red fits nowhere on it"
                                        : "The pieces marked in red fit nowhere on it";
    return {"These pieces could not all fit on this board", detail};
}

std::vector<std::string> labelTexts(const Json::Value& node)
{
    std::vector<std::string> texts;
    if (node.isMember("text") && node["visible"].asBool()) texts.push_back(node["text"].asString());
    for (const Json::Value& child : node["children"])
        for (std::string& t : labelTexts(child)) texts.push_back(std::move(t));
    return texts;
}

bool shows(const std::vector<std::string>& texts, const std::string& text)
{
    for (const std::string& t : texts)
        if (t == text) return true;
    return false;
}

} // namespace

// A classic game played to a loss with pieces packed in without clearing lines; the results
// popup's board view then replays the solver's way out from the last deal and gives the verdict.
TEST(WayOut, ALostClassicGameReplaysItsLastDealAndGivesTheVerdict)
{
    AppRunner app;
    const auto session = app.start(AppRunner::kDay1, {"--classic"});
    ASSERT_TRUE(session->wait(1.5f)) << session->lastError();

    Board deal;
    Tray dealt;
    std::vector<WayOutMove> moves;
    bool dealing = true; // the next screen shows a fresh deal
    bool lost = false;
    for (int drop = 0; drop < 200 && !lost; ++drop) {
        const auto screen = session->dump();
        ASSERT_TRUE(screen);
        if (dealing) {
            deal = boardOf(*screen);
            dealt = trayOf(*screen);
            moves.clear();
        }
        int left = 0;
        std::optional<Placement> at;
        const BoardPlanner::Filled filled = BoardPlanner::filled(screen->board());
        for (const auto& piece : screen->tray()) {
            if (!piece) continue;
            ++left;
            if (!at) at = BoardPlanner::choose(filled, *piece);
            if (at && at->slot == piece->slot) {
                ASSERT_TRUE(AppRunner::play(*session, BoardPlanner::dragLine(*piece, *at) + "\nwait 1"));
                moves.push_back(WayOutMove{static_cast<int8_t>(at->slot), static_cast<int8_t>(at->col),
                                           static_cast<int8_t>(at->row)});
            }
        }
        dealing = left == 1 && at;
        lost = !at;
    }
    ASSERT_TRUE(lost) << "the game did not end";
    // A new player holds items that could make room: the game asks first; this player gives up.
    const auto asked = session->dump();
    ASSERT_TRUE(asked && asked->findNamed("rescue"));
    ASSERT_TRUE(session->tap(360, 510)) << "give up";
    ASSERT_TRUE(session->wait(2.5f));
    const auto results = session->dump();
    ASSERT_TRUE(results && results->has("GameoverPopup"));
    ASSERT_TRUE(session->screenshot(app.path("results.png")));

    ASSERT_TRUE(session->tap(360, 250)) << "the board view";
    ASSERT_TRUE(session->wait(0.3f));
    ASSERT_TRUE(session->screenshot(app.path("replay_flight.png")));
    const auto flying = session->dump();
    ASSERT_TRUE(flying && flying->has("WayOutReplay"));
    ASSERT_TRUE(session->wait(3.5f));
    ASSERT_TRUE(session->screenshot(app.path("replay_verdict.png")));
    const auto verdict = session->dump();
    ASSERT_TRUE(verdict);
    const std::vector<std::string> texts = labelTexts(verdict->root());
    EXPECT_TRUE(shows(texts, "Was there a way out?"));
    for (const std::string& line : expectedVerdict(deal, dealt, moves)) EXPECT_TRUE(shows(texts, line)) << line;
    ASSERT_EQ(app.finish(*session).exitCode, 0);
}
