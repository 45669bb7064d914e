/*
 * Runs the replay of a way out on a started game screen and checks it at three moments. On
 * creation it shows the dealt board and the searching text; two frames later the search is over
 * and, if a way out exists, the first piece is flying; once the flights have had their time it
 * must be done. Each case pairs a recorded loss with the finding, texts, move count and red marks
 * expected of it.
 */
#include "gameplay/review/WayOutReplay.h"

#include <gtest/gtest.h>

#include <array>

#include "core/StringUtil.h"
#include "gameplay/rules/LostDeals.h"
#include "gameplay/rules/RulesTestUtil.h"
#include "gameplay/scene/GameSceneFixture.h"

namespace {

using tess::rules::DealRecord;
using tess::rules::WayOutFinding;
using tess::rules::test::noPairSpot;
using tess::rules::test::onePairSpot;
using tess::rules::test::played;
using tess::rules::test::trayOf;

class WayOutReplayTest : public GameSceneFixture {
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // Short made-up texts let the cases compare verdicts word for word, whatever the game's
        // real wording. They have to be loaded before a replay is created, since it shows the
        // searching text at once.
        StringUtil::getInstance()->loadFromText(
            "[WAYOUT_ASK]\nask\n[WAYOUT_SEARCHING]\nsearching\n[WAYOUT_YES]\nyes\n[WAYOUT_NO]\nno\n"
            "[WAYOUT_DEAL_YES]\ndeal yes\n[WAYOUT_RESUMED_YES]\nresumed yes\n[WAYOUT_SHOWN]\nshown\n"
            "[WAYOUT_PIECE_NOWHERE]\npiece nowhere\n[WAYOUT_PIECES_NOWHERE]\npieces nowhere\n"
            "[WAYOUT_NO_ORDER]\nno order\n");
        ASSERT_NE(start(), nullptr);
    }

    WayOutReplay* show(const DealRecord& record)
    {
        // The local reference keeps the replay alive until the scene has taken it as a child; the
        // plain pointer returned is good only until removeFromParent.
        eng::RefPtr<WayOutReplay> replay = WayOutReplay::create(record);
        sceneRoot->addChild(replay, 100);
        return replay;
    }

    // The cells show what the replay's board holds.
    static bool cellsMatchBoard(const WayOutReplay& replay)
    {
        // Compares values only, not lives.
        for (int i = 0; i < tess::rules::Board::kSquareCount; ++i)
            if (replay.view().getCell(i)->getValue() != replay.board()[i].value) return false;
        return true;
    }
};

TEST_F(WayOutReplayTest, PlaysTheWayOutPieceByPieceThenGivesTheVerdict)
{
    struct Case {
        const char* name;
        DealRecord record;
        WayOutFinding finding;
        std::size_t moves;
        const char* verdict;
        const char* detail;
        std::array<bool, 3> marked; // framed in red: fits nowhere on the shown board
    };
    // On onePairSpot the pair 422 fits only at (0, 0)-(1, 0). In the first case the second single
    // takes that spot, so going back one move is enough; in the next two the first single does, so
    // only the starting board helps, and the false passed to played selects the resumed text. In
    // the last case either pair fits alone but uses up the spot, hence no marks.
    const Case cases[] = {
        {"the last move",
         played(onePairSpot(), trayOf({311, 311, 422}), {{0, 3, 3}, {1, 0, 0}}),
         WayOutFinding::AtLastMove,
         3,
         "yes",
         "shown",
         {}},
        {"an earlier move",
         played(onePairSpot(), trayOf({311, 311, 422}), {{0, 1, 0}, {1, 3, 3}}),
         WayOutFinding::FromDealOnly,
         3,
         "deal yes",
         "shown",
         {}},
        {"an earlier move, resumed",
         played(onePairSpot(), trayOf({311, 311, 422}), {{0, 1, 0}, {1, 3, 3}}, false),
         WayOutFinding::FromDealOnly,
         3,
         "resumed yes",
         "shown",
         {}},
        {"none: two pieces fit nowhere",
         played(noPairSpot(), trayOf({311, 422, 644}), {{0, 3, 3}}),
         WayOutFinding::None,
         0,
         "no",
         "pieces nowhere",
         {false, true, true}},
        {"none: the big square fits nowhere",
         played(tess::rules::test::narrowStrips(), trayOf({391, 641, 533}), {{1, 0, 6}, {2, 3, 5}}),
         WayOutFinding::None,
         0,
         "no",
         "piece nowhere",
         {true, false, false}},
        {"none: each pair fits alone, not both",
         played(onePairSpot(), trayOf({422, 422, 0}), {{0, 0, 0}}),
         WayOutFinding::None,
         0,
         "no",
         "no order",
         {}},
    };
    for (const Case& c : cases) {
        WayOutReplay* replay = show(c.record);
        EXPECT_EQ(replay->getVerdict()->getString(), "searching") << c.name;
        EXPECT_TRUE(DealRecord::sameContent(replay->board(), c.record.startBoard())) << c.name;
        EXPECT_TRUE(cellsMatchBoard(*replay)) << c.name << ": the deal is shown first";

        advance(kFrame * 2);
        ASSERT_NE(replay->phase(), WayOutReplay::Phase::Searching) << c.name;
        if (c.moves > 0) {
            // Mid-flight: the first ghost is on its way and its tray slot is empty.
            EXPECT_EQ(replay->phase(), WayOutReplay::Phase::Replaying) << c.name;
            EXPECT_EQ(replay->movesShown(), 0u) << c.name;
        }
        // Each move needs its flight and the pause after landing; the extra half second is slack,
        // and the whole wait when nothing is replayed.
        advance(static_cast<float>(c.moves) * (WayOutReplay::kFlight + WayOutReplay::kAfterLanding) + 0.5f);
        ASSERT_EQ(replay->phase(), WayOutReplay::Phase::Done) << c.name;
        EXPECT_EQ(replay->finding(), c.finding) << c.name;
        EXPECT_EQ(replay->movesShown(), c.moves) << c.name;
        EXPECT_EQ(replay->getVerdict()->getString(), c.verdict) << c.name;
        EXPECT_EQ(replay->getDetail()->getString(), c.detail) << c.name;
        EXPECT_TRUE(cellsMatchBoard(*replay)) << c.name << ": the clears played out on the cells";
        for (int slot = 0; slot < 3; ++slot) {
            const bool dealt = c.record.startTray()[static_cast<std::size_t>(slot)].isEnabledBlock();
            // A way out places the whole tray, so no piece is left. Without one nothing moves and
            // the dealt pieces stay.
            EXPECT_EQ(replay->getPiece(slot)->isEnabledBlock(), dealt && c.moves == 0) << c.name << ", slot " << slot;
            EXPECT_EQ(replay->getMark(slot) != nullptr, c.marked[static_cast<std::size_t>(slot)])
                << c.name << ", slot " << slot;
        }
        replay->removeFromParent();
    }
}

} // namespace
