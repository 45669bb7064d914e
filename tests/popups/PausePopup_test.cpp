/*
 * Exercises the pause popup: its button column, the sound switch, resuming, and the menu and retry
 * buttons, which first ask a question in a second popup on top. Tests tap buttons by tag or press
 * the back key, then compare which popups are open and the exact order of host messages and
 * sounds. Most open the popup through openPause, which drops the records of opening, so later
 * comparisons cover only what the test itself did.
 */
#include "popups/PausePopup.h"
#include <gtest/gtest.h>
#include "core/bridge/Message.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/GameScene.h"
#include "popups/ChoicePopup.h"
#include "popups/PopupFixture.h"

namespace {

// Button tags as plain numbers. The question's yes button carries the tag of the pause button that
// opened it, so 46 and 48 are also used for answering.
enum { BACK = 1, SOUND = 35, MENU = 46, RETRY = 48, CONTINUE = 50 };

class PausePopupTest : public PopupFixture {
protected:
    PausePopup* openPause()
    {
        pause = open(PausePopup::create());
        clearRecords();
        return pause;
    }
    // Takes the last child, the one added latest. Gives null when no question is open or the last
    // child is another kind of popup. It reads the pause member, so openPause must have run
    // before.
    ChoicePopup* question() const
    {
        const auto& open = pause->getPopupContainer()->getChildren();
        return open.empty() ? nullptr : dynamic_cast<ChoicePopup*>(open.back().get());
    }
    static std::string imageOf(const Button* button)
    {
        const auto* image = button ? dynamic_cast<const eng::Sprite*>(button->getNormal()) : nullptr;
        return image ? image->getImagePath() : "none";
    }

    PausePopup* pause = nullptr;
};

TEST_F(PausePopupTest, ButtonsStandInAColumn)
{
    openPause();
    const std::pair<int, float> rows[] = {{SOUND, 535}, {MENU, 410}, {RETRY, 285}, {CONTINUE, 160}};
    for (const auto& [tag, y] : rows) EXPECT_EQ(centreOf(findButton(pause, tag)), eng::Vec2(360, y)) << tag;
}

TEST_F(PausePopupTest, SoundSwitchFlipsTheSavedSettingAndItsImage)
{
    // A known start makes the two taps go from off to on and back to off.
    PlayerInfo::getInstance()->setSound(false);
    openPause();
    EXPECT_EQ(imageOf(pause->getSoundButton()), "res/main_menu/slide_soundoff.webp");
    tap(pause, SOUND);
    EXPECT_TRUE(PlayerInfo::getInstance()->isSoundOn());
    EXPECT_EQ(imageOf(pause->getSoundButton()), "res/main_menu/slide_soundon.webp");
    EXPECT_EQ(pause->getSoundButton()->getClick(), nullptr);
    tap(pause, SOUND);
    EXPECT_FALSE(PlayerInfo::getInstance()->isSoundOn());
    EXPECT_EQ(imageOf(pause->getSoundButton()), "res/main_menu/slide_soundoff.webp");
    // Drops the profile in memory, so the setting read next comes from storage and not from the
    // tap.
    PlayerInfo::reset();
    ASSERT_TRUE(PlayerInfo::getInstance()->load());
    EXPECT_FALSE(PlayerInfo::getInstance()->isSoundOn()) << "saved at once";
    EXPECT_TRUE(isOpen(pause));
    EXPECT_EQ(sounds, (std::vector<SoundType>{SOUND_BUTTON, SOUND_BUTTON}));
}

TEST_F(PausePopupTest, ContinueAndBackResumeWithTheBannerShown)
{
    struct Case {
        bool byBack;
        std::vector<SoundType> sounds;
    };
    // The continue button gives two sounds, the closing one first and the button's own after it;
    // the back key gives just the closing one.
    const Case cases[] = {{true, {SOUND_BACK}}, {false, {SOUND_BACK, SOUND_BUTTON}}};
    for (const Case& c : cases) {
        PausePopup* made = open(PausePopup::create());
        // Opened without openPause, because the messages of opening are checked here. Closing
        // undoes them in reverse: the popup advert goes first, then the banner returns.
        EXPECT_EQ(codes(), (std::vector<int>{MSG_AD_BANNER_HIDE, MSG_AD_POPUP_SHOW}));
        clearRecords();
        if (c.byBack) {
            pressBack();
        } else {
            tap(made, CONTINUE);
        }
        EXPECT_FALSE(isOpen(made));
        EXPECT_TRUE(made->isResumed());
        EXPECT_EQ(codes(), (std::vector<int>{MSG_AD_POPUP_HIDE, MSG_AD_BANNER_SHOW}));
        EXPECT_EQ(sounds, c.sounds);
        clearRecords();
    }
}

TEST_F(PausePopupTest, MenuThenYesLeavesWithBothPopupsReporting)
{
    GameManager::getInstance()->setGameMode(GameScene::kModeStage);
    openPause();
    tap(pause, MENU);
    const ChoicePopup* asked = question();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->getKind(), CHOICE_PAUSE_MENU);
    EXPECT_EQ(codes(), (std::vector<int>{MSG_AD_BANNER_HIDE, MSG_AD_POPUP_SHOW}));
    // Drops the messages of opening the question, so the list below starts at the answer.
    host.requests.clear();
    tap(question(), 46);
    finishFade();
    EXPECT_EQ(runningSceneName(), "menu");
    // Unlike resuming, neither popup brings the banner back, as the game is being left.
    EXPECT_EQ(codes(), (std::vector<int>{MSG_AD_POPUP_HIDE, MSG_AD_BANNER_HIDE, MSG_AD_POPUP_HIDE, MSG_AD_BANNER_HIDE}))
        << "the question's hide and 50, then the pause popup's hide and banner hide";
}

TEST_F(PausePopupTest, RetryThenNoKeepsThePausePopup)
{
    openPause();
    tap(pause, RETRY);
    ChoicePopup* asked = question();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->getKind(), CHOICE_RESTART);
    host.requests.clear();
    tap(asked, BACK);
    EXPECT_FALSE(isOpen(asked));
    EXPECT_TRUE(isOpen(pause));
    // Answering no closes the question's advert and shows the pause popup's again, with no banner
    // message, since the game stays paused.
    EXPECT_EQ(codes(), (std::vector<int>{MSG_AD_POPUP_HIDE, MSG_AD_POPUP_SHOW}));
    host.requests.clear();
    pressBack();
    EXPECT_FALSE(isOpen(pause)) << "the back key reaches the pause popup again";
}

TEST_F(PausePopupTest, BackWithAQuestionOpenClosesOnlyTheQuestion)
{
    openPause();
    tap(pause, RETRY);
    ChoicePopup* asked = question();
    ASSERT_NE(asked, nullptr);
    // One back press goes to the topmost popup only; the pause popup must not close with it.
    pressBack();
    EXPECT_FALSE(isOpen(asked));
    EXPECT_TRUE(isOpen(pause));
}

TEST_F(PausePopupTest, RetryAnsweredYesInVersusConcedesAndStays)
{
    GameManager::getInstance()->setGameMode(GameScene::kModeMulti);
    openPause();
    tap(pause, RETRY);
    tap(question(), 48);
    EXPECT_EQ(GameManager::getInstance()->getWin(), -1);
    EXPECT_TRUE(GameManager::getInstance()->isGameFinish());
    // Allows time for a fade to finish. In versus the answer ends the match as a loss but starts
    // no new scene, so the same scene and the pause popup must still be there.
    finishFade();
    EXPECT_EQ(director()->getRunningScene(), sceneRoot.get());
    EXPECT_TRUE(isOpen(pause));
}

} // namespace
