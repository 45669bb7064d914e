/*
 * Follows the record of the current deal: the board and tray it started from and the moves made
 * since. Drags on a stage that deals single cells add moves, a used-up tray starts a new record,
 * and closing and resuming the game starts one from the saved state.
 */
#include "gameplay/review/DealRecorder.h"

#include <gtest/gtest.h>

#include "gameplay/modes/ModesFixture.h"

namespace {

using tess::rules::DealRecord;
using tess::rules::WayOutMove;

class DealRecorderTest : public ModesFixture {
protected:
    // Looks the recorder up on each call, so it also works after a game was closed and another
    // started.
    const DealRecord& record() const
    {
        const DealRecorder* recorder = part<DealRecorder>();
        EXPECT_NE(recorder, nullptr);
        return recorder->record();
    }
};

// Stage 20 deals single cells: each drag is one move of the deal.
TEST_F(DealRecorderTest, KeepsTheDealAndItsMovesAndStartsAtTheResumedState)
{
    ASSERT_NE(startStage(kStage), nullptr);
    // A copy, because the drags below change the game's own board.
    const tess::rules::Board deal = game->board();
    EXPECT_TRUE(record().atDeal());
    EXPECT_TRUE(DealRecord::sameContent(record().startBoard(), deal));

    dragTo(0, 0, 0);
    dragTo(1, 4, 6);
    EXPECT_TRUE(DealRecord::sameContent(record().startBoard(), deal));
    ASSERT_EQ(record().moves().size(), 2u);
    EXPECT_EQ(record().moves()[0], (WayOutMove{0, 0, 0}));
    EXPECT_EQ(record().moves()[1], (WayOutMove{1, 4, 6}));
    EXPECT_TRUE(DealRecord::sameContent(record().board(), game->board()));

    // The last piece brings a new deal: the record starts there.
    dragTo(2, 7, 7);
    EXPECT_TRUE(record().atDeal());
    EXPECT_TRUE(record().moves().empty());
    EXPECT_TRUE(DealRecord::sameContent(record().startBoard(), game->board()));

    advance(0.5f); // the new pieces slide in
    // Uses up one piece only, so the saved tray is neither full nor empty and the resumed record
    // has to show slot 2 as spent.
    dragTo(2, 3, 3);
    ASSERT_FALSE(game->getCandidate(2)->isEnabledBlock());
    const tess::rules::Board saved = game->board();
    // Closes without discarding the suspended game, which the next start picks up.
    closeGame(false);
    ASSERT_NE(startStage(kStage), nullptr);
    EXPECT_FALSE(record().atDeal()) << "the deal itself was before the resume";
    EXPECT_TRUE(record().moves().empty());
    EXPECT_TRUE(DealRecord::sameContent(record().startBoard(), saved));
    EXPECT_FALSE(record().startTray()[2].isEnabledBlock());
    EXPECT_TRUE(record().startTray()[0].isEnabledBlock());
}

TEST_F(DealRecorderTest, VersusGamesKeepNoRecord)
{
    ASSERT_NE(startStage(kStage), nullptr);
    // The mode is switched under a running stage game, since create decides by the mode set at the
    // time of the call.
    GameManager::getInstance()->setGameMode(GameScene::kModeMulti);
    EXPECT_EQ(DealRecorder::create(*game), nullptr);
}

} // namespace
