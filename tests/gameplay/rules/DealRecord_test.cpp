/*
 * Checks a record that works out a player's moves by comparing board states, without being told
 * about the moves. begin() stores the deal, and sync() then looks for one drop that turns the
 * stored board and tray into the current ones. If it finds one, the move is added; if not, the
 * record restarts from the current state and no longer counts as being at the deal. The caller
 * therefore has to sync after each single drop.
 */
#include "gameplay/rules/DealRecord.h"

#include "RulesTestUtil.h"

#include <gtest/gtest.h>

#include <functional>

namespace tess::rules {
namespace {

using test::trayOf;

using test::fullBoardExcept;

// The screen's side of a game: its board and tray, moved by the real drop.
struct Screen {
    Board board;
    Tray tray;
    // An ASSERT needs a void function and leaves just this one, so after a failed fit the test
    // goes on with the piece still in the tray.
    void drop(int slot, int x, int y)
    {
        ASSERT_TRUE(board.isDropAble(tray[static_cast<std::size_t>(slot)], x, y));
        board.setDropBlock(tray[static_cast<std::size_t>(slot)], x, y);
    }
};

TEST(DealRecord, FollowsTheMovesOfADealThroughItsClears)
{
    // Row 0 full but for (6, 0) and (7, 0): the flat pair there clears it.
    Screen screen{fullBoardExcept({{6, 0}, {7, 0}, {2, 3}, {5, 5}}), trayOf({311, 422, 311})};
    DealRecord record;
    record.begin(screen.board, screen.tray, true);
    const Board deal = screen.board;

    // The preview sets covered marks on the squares. They are not part of the content compared, so
    // no move or restart is reported.
    screen.board.showRemoveableOutline(screen.tray[1], 6, 0); // a drag preview changes nothing
    EXPECT_EQ(record.sync(screen.board, screen.tray), DealRecord::Sync::Same);
    screen.board.resetOutlineEffect();

    screen.drop(1, 6, 0);
    EXPECT_EQ(record.sync(screen.board, screen.tray), DealRecord::Sync::Moved);
    screen.drop(2, 2, 3);
    EXPECT_EQ(record.sync(screen.board, screen.tray), DealRecord::Sync::Moved);
    EXPECT_EQ(record.sync(screen.board, screen.tray), DealRecord::Sync::Same);

    EXPECT_TRUE(record.atDeal());
    EXPECT_TRUE(DealRecord::sameContent(record.startBoard(), deal));
    EXPECT_TRUE(DealRecord::samePieces(record.startTray(), trayOf({311, 422, 311})));
    ASSERT_EQ(record.moves().size(), 2u);
    EXPECT_EQ(record.moves()[0], (WayOutMove{1, 6, 0}));
    EXPECT_EQ(record.moves()[1], (WayOutMove{2, 2, 3}));
    // The record's own board has to match after the clears too, because the next sync compares
    // against it.
    EXPECT_TRUE(DealRecord::sameContent(record.board(), screen.board));
}

// Changes no single drop explains: the record starts over from the state it is given.
TEST(DealRecord, StartsOverWhenNoMoveExplainsTheChange)
{
    struct Case {
        const char* name;
        std::function<void(Screen&)> change;
    };
    const Case cases[] = {
        {"a square emptied by an item", [](Screen& s) { s.board.at(0, 0).clearCell(); }},
        {"new pieces in the tray",
         [](Screen& s) {
             s.tray = trayOf({311, 311, 311});
         }},
        {"two pieces placed at once",
         [](Screen& s) {
             s.drop(0, 2, 3);
             s.drop(2, 5, 5);
         }},
        {"a piece gone and the board unchanged", [](Screen& s) { s.tray[0].clearBlock(); }},
        {"a piece placed and a square changed",
         [](Screen& s) {
             s.drop(0, 2, 3);
             s.board.at(1, 1).clearCell();
         }},
    };
    for (const Case& c : cases) {
        // The changes alter the screen, so each case gets its own board, tray and record.
        Screen screen{fullBoardExcept({{6, 0}, {7, 0}, {2, 3}, {5, 5}}), trayOf({311, 422, 311})};
        DealRecord record;
        record.begin(screen.board, screen.tray, true);
        c.change(screen);
        EXPECT_EQ(record.sync(screen.board, screen.tray), DealRecord::Sync::Restarted) << c.name;
        // The record began at a deal, but its new start lies in the middle of one, so the flag has
        // to fall.
        EXPECT_FALSE(record.atDeal()) << c.name;
        EXPECT_TRUE(record.moves().empty()) << c.name;
        EXPECT_TRUE(DealRecord::sameContent(record.startBoard(), screen.board)) << c.name;
        EXPECT_TRUE(DealRecord::samePieces(record.startTray(), screen.tray)) << c.name;
    }
}

TEST(DealRecord, AFirstSyncStartsTheRecord)
{
    DealRecord record;
    EXPECT_FALSE(record.started());
    // Without begin() there is nothing to compare with. The first sync takes the given state as
    // its start and does not claim that it is a deal.
    EXPECT_EQ(record.sync(Board{}, trayOf({311, 311, 311})), DealRecord::Sync::Restarted);
    EXPECT_TRUE(record.started());
    EXPECT_FALSE(record.atDeal());
}

} // namespace
} // namespace tess::rules
