/*
 * Checks how the quit popup is left and what each way out sets off. openQuit() puts the popup on
 * the fixture's screen and keeps it in quit; the tests then tap by tag or press back and read the
 * host's codes, the sounds and the Director's state.
 */
#include "popups/QuitPopup.h"
#include <gtest/gtest.h>
#include "core/bridge/Message.h"
#include "popups/PopupFixture.h"

namespace {

enum { NO = 1, YES = 3, MORE = 21 };

class QuitPopupTest : public PopupFixture {
protected:
    QuitPopup* openQuit()
    {
        quit = open(QuitPopup::create());
        return quit;
    }
    QuitPopup* quit = nullptr;
};

TEST_F(QuitPopupTest, AsksForTheQuitAdWhenBuiltAndHidesItWhenLeaving)
{
    openQuit();
    EXPECT_EQ(codes(), std::vector<int>{MSG_AD_QUIT});
    // The buttons stand 160 apart around the middle of the 720 wide screen.
    const std::pair<int, float> buttons[] = {{NO, 200}, {MORE, 360}, {YES, 520}};
    for (const auto& [tag, x] : buttons) EXPECT_EQ(centreOf(findButton(quit, tag)), eng::Vec2(x, 250)) << tag;
    // Sounds are not cleared, so the check below also proves that opening is silent.
    host.requests.clear();
    tap(quit, NO);
    EXPECT_FALSE(isOpen(quit));
    EXPECT_EQ(codes(), std::vector<int>{MSG_AD_POPUP_HIDE}) << "the quit ad leaves with the popup";
    EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BACK});
}

TEST_F(QuitPopupTest, YesEndsTheProgram)
{
    openQuit();
    tap(quit, YES);
    EXPECT_TRUE(director()->isEnding());
    EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BUTTON});
}

TEST_F(QuitPopupTest, BackKeyClosesWithoutEnding)
{
    openQuit();
    pressBack();
    EXPECT_FALSE(isOpen(quit));
    EXPECT_FALSE(director()->isEnding());
}

TEST_F(QuitPopupTest, MoreGamesShowsTheScreenWhenReadyElseAsksTheHost)
{
    bool ready = false;
    // ready is captured by reference, so one route gives null for the first tap and a scene for
    // the second.
    SceneRoutes::setMoreScene([&ready] { return ready ? namedScene("more") : nullptr; });
    openQuit();
    clearRecords();
    tap(quit, MORE);
    EXPECT_EQ(codes(), std::vector<int>{MSG_MORE_GAMES});
    EXPECT_TRUE(isOpen(quit));

    ready = true;
    tap(quit, MORE);
    finishFade();
    EXPECT_EQ(runningSceneName(), "more");
    // Still one: the second tap found a scene and did not ask the host again.
    EXPECT_EQ(host.withCode(MSG_MORE_GAMES).size(), 1u);
}

} // namespace
