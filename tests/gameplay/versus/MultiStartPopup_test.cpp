/*
 * Follows the start popup of a versus screen from opening to the running match clock, checking
 * images, sounds and messages at moments on either side of each change. The tests move time with
 * until(), which takes times since opening, not durations, and keeps its place in `_elapsed`.
 * Frames run in another way are not counted there.
 */
#include "popups/MultiStartPopup.h"

#include <gtest/gtest.h>

#include "core/bridge/NativeEntryPoints.h"
#include "engine/events/KeyCode.h"
#include "gameplay/versus/VersusFixture.h"

namespace {

class MultiStartPopupTest : public VersusFixture {
protected:
    // Runs frames until `seconds` have passed since the popup opened.
    void until(float seconds)
    {
        // Half a frame of slack rounds to the nearest whole frame in spite of float drift: with
        // frames of 1/60 s, until(0.5f) stops after 30. A time already reached runs nothing.
        while (_elapsed + kFrame / 2 < seconds) {
            frames(1);
            _elapsed += kFrame;
        }
    }
    // Gives 0 once the popup is gone, and more than 1 if the go step were played again.
    int goImages() const
    {
        const MultiStartPopup* popup = startPopup();
        int n = 0;
        if (popup)
            for (const auto& child : popup->getChildren()) n += child->getName() == "go";
        return n;
    }
    float _elapsed = 0;
};

// Ready grows for 1 s, go replaces it at 1.1 s, the clock starts and the popup goes at 2.1 s;
// the opponent's readiness neither hurries nor delays it.
TEST_F(MultiStartPopupTest, ReadyThenGoThenTheClockStarts)
{
    for (const bool opponentReady : {false, true}) {
        SCOPED_TRACE(opponentReady);
        _elapsed = 0;
        ASSERT_NE(open(), nullptr);
        MultiStartPopup* popup = startPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(sent(MSG_MULTI_READY), 1u);
        ASSERT_NE(popup->getReadyImage(), nullptr);
        EXPECT_EQ(popup->getReadyImage()->getScaleX(), 0);

        until(0.5f);
        EXPECT_NEAR(popup->getReadyImage()->getScaleX(), 0.5f, 0.02f);
        if (opponentReady) NativeEntryPoints::receive(MSG_MULTI_READY);
        until(1.05f);
        EXPECT_NEAR(popup->getReadyImage()->getScaleX(), 1.0f, 1e-4f);
        EXPECT_FALSE(popup->isStarted());
        EXPECT_EQ(countSound(SOUND_GO), 0);

        until(1.12f);
        EXPECT_TRUE(popup->isStarted());
        EXPECT_EQ(popup->getReadyImage(), nullptr);
        EXPECT_EQ(goImages(), 1);
        EXPECT_EQ(countSound(SOUND_GO), 1);
        // The flag must be down in both passes, whether the opponent's message came at 0.5 s or
        // not at all.
        EXPECT_FALSE(GameManager::getInstance()->isReadyForStart());

        // checkReady keeps running every frame without replaying the go step.
        NativeEntryPoints::receive(MSG_MULTI_READY);
        until(2.05f);
        EXPECT_FALSE(GameManager::getInstance()->isReadyForStart());
        EXPECT_EQ(goImages(), 1);
        EXPECT_EQ(countSound(SOUND_GO), 1);
        EXPECT_EQ(startPopup(), popup);
        EXPECT_FALSE(versus()->isRunning());

        until(2.15f);
        EXPECT_EQ(startPopup(), nullptr);
        EXPECT_TRUE(versus()->isRunning());
        const float left = versus()->getTimeLeft();
        frames(1);
        EXPECT_LT(versus()->getTimeLeft(), left);
        EXPECT_EQ(sent(MSG_MULTI_READY), 1u);
        // The second pass needs a fresh screen and host. This order keeps the calls balanced with
        // the framework's own SetUp before the loop and TearDown after it.
        TearDown();
        SetUp();
    }
}

TEST_F(MultiStartPopupTest, CountdownTakesTheBackKeyAndTouches)
{
    int pauses = 0;
    GameScene::setPausePopupHook([&](GameScene&) {
        ++pauses;
        return eng::RefPtr<eng::Node>();
    });
    ASSERT_NE(open(), nullptr);
    until(0.5f);
    touches()->dispatchKeyPressed(eng::KeyCode::BACK);
    touches()->dispatchKeyReleased(eng::KeyCode::BACK);
    const eng::Vec2 tray = game->getCandidate(0)->getHomePosition();
    down(tray);
    move(tray + eng::Vec2(0, 300));
    EXPECT_EQ(game->getHeldBlock(), nullptr);
    up(tray + eng::Vec2(0, 300));
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(countSound(SOUND_BACK), 0);
    EXPECT_EQ(countSound(SOUND_PICK), 0);

    // Once the popup is gone the same touch picks the piece.
    until(2.2f);
    // Repeating the press at the same point shows that the popup, not a badly chosen point,
    // stopped the first one.
    down(tray);
    EXPECT_NE(game->getHeldBlock(), nullptr);
}

} // namespace
