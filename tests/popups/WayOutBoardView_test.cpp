/*
 * Follows the replay in the results popup's board view from its creation to its end. Each case
 * starts and ends a game, opens the board view, goes back, opens it again and closes the game, so
 * that both the first look and a repeated one are checked.
 */
#include <gtest/gtest.h>
#include "gameplay/review/WayOutReplay.h"
#include "popups/GameoverPopupFixture.h"

namespace {

using Popup = GameoverPopup;

class WayOutBoardViewTest : public GameoverPopupFixture {};

// The board view of a lost stage or classic game replays the last deal, afresh at each look; a
// cleared stage's board view shows the board alone.
TEST_F(WayOutBoardViewTest, LostGamesReplayTheirLastDealClearedStagesDoNot)
{
    struct Case {
        const char* name;
        int mode;
        int win;
        bool replay;
    };
    const Case cases[] = {
        {"lost stage", GameScene::kModeStage, -1, true},
        {"cleared stage", GameScene::kModeStage, 1, false},
        {"lost classic", GameScene::kModeClassic, -1, true},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.mode == GameScene::kModeStage ? startStage(kStage) : startClassic(), nullptr) << c.name;
        GameoverPopup* popup = endGame(c.win);
        ASSERT_NE(popup, nullptr) << c.name;
        EXPECT_EQ(popup->getWayOutReplay(), nullptr) << c.name << ": nothing before the board view";

        press(popup->getContentLayer(), Popup::TAG_VIEW);
        auto* replay = dynamic_cast<WayOutReplay*>(popup->getWayOutReplay());
        // A null replay is the expected result for the cleared stage, so it is compared with the
        // case and not asserted.
        EXPECT_EQ(replay != nullptr, c.replay) << c.name;
        if (replay) {
            EXPECT_EQ(replay->getParent(), popup->getBoardViewLayer()) << c.name;
            // Time for three flights with their pauses after landing, and half a second over, by
            // which the replay must be finished.
            advance(3 * (WayOutReplay::kFlight + WayOutReplay::kAfterLanding) + 0.5f);
            EXPECT_EQ(replay->phase(), WayOutReplay::Phase::Done) << c.name;
        }
        pressBack();
        EXPECT_EQ(popup->getWayOutReplay(), nullptr) << c.name << ": back at the results";
        press(popup->getContentLayer(), Popup::TAG_VIEW);
        if (auto* again = dynamic_cast<WayOutReplay*>(popup->getWayOutReplay())) {
            // A replay kept from the first look would still be Done here.
            EXPECT_EQ(again->phase(), WayOutReplay::Phase::Searching) << c.name << ": the replay starts over";
        }
        closeGame();
    }
}

} // namespace
