#include "gameplay/rules/WayOutReview.h"

#include "LostDeals.h"
#include "RulesTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace tess::rules {
namespace {

using test::noPairSpot;
using test::onePairSpot;
using test::played;
using test::trayOf;

// The replay, played through the rules from its start, places the whole tray.
bool replayPlacesAll(const WayOutReview& review)
{
    Board board = review.startBoard();
    Tray tray = review.startTray();
    for (const WayOutMove& m : review.replay()) {
        Piece& piece = tray[static_cast<std::size_t>(m.slot)];
        if (!piece.isEnabledBlock() || !board.isDropAble(piece, m.x, m.y)) return false;
        board.setDropBlock(piece, m.x, m.y);
    }
    return tray.isNeedMoreDPBlock();
}

WayOutReview reviewed(const DealRecord& record, int64_t slice)
{
    WayOutReview review;
    review.begin(record);
    while (!review.step(slice)) {
        EXPECT_EQ(review.finding(), WayOutFinding::Searching);
    }
    return review;
}

TEST(WayOutReview, TellsWhereTheWayOutWasLost)
{
    struct Case {
        const char* name;
        Board deal;
        Tray dealt;
        std::vector<WayOutMove> moves;
        WayOutFinding finding;
        std::size_t keptMoves; // the player's moves the replay starts with
    };
    const Case cases[] = {
        // A harmless single, then a single on the pair's spot: the last move was the mistake.
        {"the last move", onePairSpot(), trayOf({311, 311, 422}), {{0, 3, 3}, {1, 0, 0}}, WayOutFinding::AtLastMove, 1},
        // The first single already took the pair's spot, and no single clears a line after it.
        {"an earlier move",
         onePairSpot(),
         trayOf({311, 311, 422}),
         {{0, 1, 0}, {1, 3, 3}},
         WayOutFinding::FromDealOnly,
         0},
        // No flat pair fits anywhere and no single clears a line.
        {"none at all", noPairSpot(), trayOf({311, 422, 644}), {{0, 3, 3}}, WayOutFinding::None, 0},
    };
    for (const Case& c : cases) {
        const DealRecord record = played(c.deal, c.dealt, c.moves);
        for (const int64_t slice : {int64_t{1}, int64_t{1} << 40}) {
            const WayOutReview review = reviewed(record, slice);
            ASSERT_EQ(review.finding(), c.finding) << c.name << ", slice " << slice;
            EXPECT_TRUE(review.fromDeal()) << c.name;
            if (c.finding == WayOutFinding::None) {
                EXPECT_TRUE(review.replay().empty()) << c.name;
                continue;
            }
            EXPECT_TRUE(replayPlacesAll(review)) << c.name << ", slice " << slice;
            for (std::size_t i = 0; i < c.keptMoves; ++i) EXPECT_EQ(review.replay()[i], c.moves[i]) << c.name;
        }
    }
}

TEST(WayOutReview, OneMoveMadeMeansTheDealWasTheLastChance)
{
    // The tray's first single was placed; the other single still fits, so this game is not lost,
    // but the question is the same: from before the last move, which is the deal.
    DealRecord record;
    const Board deal = onePairSpot();
    record.begin(deal, trayOf({311, 311, 422}), true);
    Board board = deal;
    Tray tray = trayOf({311, 311, 422});
    board.setDropBlock(tray[0], 1, 0);
    ASSERT_EQ(record.sync(board, tray), DealRecord::Sync::Moved);
    const WayOutReview review = reviewed(record, 1000);
    EXPECT_EQ(review.finding(), WayOutFinding::AtLastMove);
    EXPECT_TRUE(replayPlacesAll(review));
}

} // namespace
} // namespace tess::rules
