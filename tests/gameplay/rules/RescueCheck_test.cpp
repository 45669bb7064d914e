/*
 * Compares the checks for the clear, delete and shuffle items with hand-set answers. Each case is
 * first confirmed to be stuck, since the answers are meant for a tray of which no piece fits.
 */
#include "gameplay/rules/RescueCheck.h"

#include <gtest/gtest.h>

#include "gameplay/rules/LostDeals.h"
#include "gameplay/rules/RulesTestUtil.h"

namespace {

using namespace tess::rules;
using namespace tess::rules::test;

// Each item tried on a board where the tray fits nowhere: whether it could make room.
TEST(RescueCheck, SaysWhichItemCouldMakeRoom)
{
    Board stones = noPairSpot();
    // Only filled squares turn to stone, so the two holes a row stay. One hit leaves two of three
    // lives, which opens no square.
    for (Square& s : stones.squares())
        if (s.value == 100) s.setBlock(kStone, 3);
    Board tiles = noPairSpot();
    for (Square& s : tiles.squares())
        if (s.value == 100) s.setBlock(100, 1, true);
    Board full;
    for (Square& s : full.squares()) s.setBlock(100, 1);
    const struct {
        const char* name;
        Board board;
        Tray tray;
        bool clear, remove, shuffle;
    } cases[] = {
        {"blocks around two holes a row", noPairSpot(), trayOf({641, 641, 641}), true, true, true},
        {"stones of three lives: a cross takes one", stones, trayOf({641, 0, 0}), false, false, true},
        {"blocks on tiles stay under the clear", tiles, trayOf({422, 0, 0}), false, true, true},
        {"the 3 x 3 beside narrow strips", narrowStrips(), trayOf({391, 0, 0}), true, true, true},
        {"a full board", full, trayOf({311, 0, 0}), true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.board.isPlayAble(c.tray)) << "the fixture's tray must fit nowhere";
        EXPECT_EQ(clearCouldHelp(c.board, c.tray), c.clear);
        EXPECT_EQ(deleteCouldHelp(c.board, c.tray), c.remove);
        // This check takes no tray. It says no for the full board, where rearranging the blocks
        // cannot produce a free square.
        EXPECT_EQ(shuffleCouldHelp(c.board), c.shuffle);
    }
}

} // namespace
