/*
 * Opens yes/no popups and checks what each answer does to the suspend files, the ad counters, the
 * running screen and the codes sent to the host. Each popup holds a confirm code and a cancel code
 * and sends one of them after MSG_AD_POPUP_HIDE when it leaves. Work such as deleting files or
 * counting ads happens at the tap, whereas a change of screen finishes only after the fade, and
 * the exit codes follow then. Tests that change the screen must therefore point the fixture's
 * sceneRoot and screen at a live one before opening another popup.
 */
#include "popups/ChoicePopup.h"
#include <gtest/gtest.h>
#include <filesystem>
#include "core/bridge/Message.h"
#include "engine/nodes/Scale9Sprite.h"
#include "gameplay/GameScene.h"
#include "popups/PopupFixture.h"

namespace {

constexpr int kStage = GameScene::kModeStage, kClassic = GameScene::kModeClassic, kVersus = GameScene::kModeMulti;

class ChoicePopupTest : public PopupFixture {
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        // Not 0, so no ad counter moves unless a test says so.
        PlayerInfo::getInstance()->setReviewCount(1);
    }
    // The default codes differ, so the code that is sent tells which answer was taken. Records
    // from the opening are cleared, but changes to the player made by create or by opening remain.
    ChoicePopup* openChoice(ChoicePopupType kind, int confirmCode = MSG_AD_BANNER_HIDE,
                            int cancelCode = MSG_AD_POPUP_SHOW)
    {
        eng::RefPtr<ChoicePopup> made = ChoicePopup::create(kind);
        made->setAdmob(confirmCode, cancelCode);
        choice = open(made);
        clearRecords();
        return choice;
    }
    // Both files are written each time, so a test can see that one mode's file goes and that the
    // other's stays.
    void writeSuspendFiles() const
    {
        dir.write("data/tempstage.dat", "s");
        dir.write("data/tempclassic.dat", "c");
    }
    bool suspendFileExists(const char* name) const { return std::filesystem::exists(dir.path() + "data/" + name); }
    static bool runningIsGameScreen()
    {
        const eng::Scene* running = director()->getRunningScene();
        // The emptiness check comes first because front() on an empty list is undefined.
        return !running->getChildren().empty() && dynamic_cast<GameScene*>(running->getChildren().front().get());
    }
    static GameManager* game() { return GameManager::getInstance(); }
    // The choice's two exit codes among what the new game screen also sends.
    std::vector<int> exitCodes() const
    {
        const std::vector<int> all = codes();
        // Takes the first popup-hide code and the one right after it. If either is missing the
        // result is empty, so the comparison fails instead of reading past the end.
        const auto hide = std::find(all.begin(), all.end(), MSG_AD_POPUP_HIDE);
        if (hide == all.end() || hide + 1 == all.end()) return {};
        return {*hide, *(hide + 1)};
    }

    ChoicePopup* choice = nullptr;
};

TEST_F(ChoicePopupTest, EachKindHasItsTextTagsAndImage)
{
    struct Case {
        ChoicePopupType kind;
        int yes, no;
        const char* image;
    };
    // For the resume kinds the second button is an answer of its own, a new game (84 or 83), so it
    // does not share the dismissing tag 1.
    const Case cases[] = {
        {CHOICE_QUIT_GAME, 3, 1, nullptr},
        {CHOICE_PAUSE_MENU, 46, 1, nullptr},
        {CHOICE_REVIEW, 25, 1, nullptr},
        {CHOICE_RESTART, 48, 1, nullptr},
        {CHOICE_RESUME_STAGE, 50, 84, "res/popup/stage_mode.webp"},
        {CHOICE_RESUME_CLASSIC, 50, 83, "res/popup/classic_mode.webp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        eng::RefPtr<ChoicePopup> made = ChoicePopup::create(c.kind);
        ASSERT_TRUE(made);
        // A popup counts as confirmed from the start; dismissing it is what turns this off.
        EXPECT_TRUE(made->isConfirmed());
        EXPECT_EQ(centreOf(findButton(made, c.yes)), eng::Vec2(520, 250));
        EXPECT_EQ(centreOf(findButton(made, c.no)), eng::Vec2(200, 250));
        std::vector<std::string> images;
        const eng::Node* panel = nullptr;
        for (const auto& child : made->getChildren())
            if (dynamic_cast<const eng::Scale9Sprite*>(child.get())) panel = child.get();
        ASSERT_NE(panel, nullptr);
        for (const auto& child : panel->getChildren()) {
            const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
            // Buttons are left out, so just the plain pictures on the panel are compared; a kind
            // without an image must have none.
            if (sprite && !dynamic_cast<const Button*>(child.get())) images.push_back(sprite->getImagePath());
        }
        EXPECT_EQ(images, c.image ? std::vector<std::string>{c.image} : std::vector<std::string>{});
    }
    // One past the six kinds above, and refused with null.
    EXPECT_FALSE(ChoicePopup::create(static_cast<ChoicePopupType>(6)));
}

TEST_F(ChoicePopupTest, NoAndBackDismissWithTheCancelCode)
{
    for (const bool byBack : {false, true}) {
        // Confirm and cancel codes differ here, so sending the wrong one would be noticed.
        openChoice(CHOICE_RESTART, MSG_AD_BANNER_SHOW, MSG_AD_POPUP_SHOW);
        if (byBack) {
            pressBack();
        } else {
            tap(choice, 1);
        }
        EXPECT_FALSE(isOpen(choice));
        EXPECT_FALSE(choice->isConfirmed());
        EXPECT_EQ(codes(), (std::vector<int>{MSG_AD_POPUP_HIDE, MSG_AD_POPUP_SHOW}));
        EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BACK});
    }
    // Lets any fade that might have started run out, then checks that the screen is still the same
    // one.
    finishFade();
    EXPECT_EQ(director()->getRunningScene(), sceneRoot.get());
}

TEST_F(ChoicePopupTest, QuittingToTheMenuClearsTheModesSuspendFileAndPacesAds)
{
    struct Case {
        int mode;
        int review;
        int menuAdsBefore;
        bool stageFileGone, classicFileGone;
        std::vector<int> sent; // before the exit codes
        int menuAdsAfter;
    };
    // With a review count of 0, every second quit shows an ad: the counter goes 0 to 1 silently,
    // then 1 to 0 with an interstitial. A review count of 1 leaves the counter alone. Versus sends
    // its leave message instead and touches neither the counter nor the files.
    const Case cases[] = {
        {kStage, 0, 0, true, false, {}, 1},
        {kStage, 0, 1, true, false, {MSG_AD_INTERSTITIAL}, 0},
        {kClassic, 0, 1, false, true, {MSG_AD_INTERSTITIAL}, 0},
        {kClassic, 1, 1, false, true, {}, 1},
        {kVersus, 0, 1, false, false, {MSG_MULTI_LEAVE}, 1},
    };
    for (const Case& c : cases) {
        // Both kinds must quit in the same way; they differ in the tag of the yes button.
        for (const ChoicePopupType kind : {CHOICE_QUIT_GAME, CHOICE_PAUSE_MENU}) {
            SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " review " << c.review << " ads "
                                              << c.menuAdsBefore << " kind " << kind);
            writeSuspendFiles();
            game()->setGameMode(c.mode);
            game()->setMenuAdCount(c.menuAdsBefore);
            PlayerInfo::getInstance()->setReviewCount(c.review);
            openChoice(kind, MSG_AD_BANNER_HIDE, MSG_AD_POPUP_SHOW);
            tap(choice, kind == CHOICE_QUIT_GAME ? 3 : 46);
            // Checked before the fade ends, since the file has to be gone from the moment of the
            // tap.
            EXPECT_EQ(suspendFileExists("tempstage.dat"), !c.stageFileGone);
            EXPECT_EQ(suspendFileExists("tempclassic.dat"), !c.classicFileGone);
            EXPECT_EQ(game()->getMenuAdCount(), c.menuAdsAfter);
            // No exit codes yet: the popup stays until the screen under it is replaced.
            EXPECT_EQ(codes(), c.sent);
            EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BUTTON});
            finishFade();
            EXPECT_EQ(runningSceneName(), "menu");
            std::vector<int> withExit = c.sent;
            withExit.insert(withExit.end(), {MSG_AD_POPUP_HIDE, MSG_AD_BANNER_HIDE});
            EXPECT_EQ(codes(), withExit) << "the screen change leaves it confirmed";
            // Back to a plain screen for the next case.
            sceneRoot = eng::Scene::create();
            screen = eng::makeInitialized<VelLayer>();
            sceneRoot->addChild(screen);
            director()->replaceScene(sceneRoot);
            step();
        }
    }
}

TEST_F(ChoicePopupTest, RestartsPaceTheirInterstitialsByModeAndProgress)
{
    struct Case {
        int mode;
        int review;
        int clearLevel;
        int interstitialsInTwoRestarts;
    };
    // At clear level 50 a stage restart shows an ad every second time, at 150 every time; classic
    // shows one every time. A review count of 1 turns them off in both modes.
    const Case cases[] = {
        {kStage, 0, 50, 1}, {kStage, 0, 150, 2}, {kStage, 1, 150, 0}, {kClassic, 0, 0, 2}, {kClassic, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " review " << c.review << " clear " << c.clearLevel);
        // Restarts the ad counting once per case and not per restart, because the two restarts of
        // a case have to share it.
        GameManager::reset();
        game()->setGameMode(c.mode);
        PlayerInfo::getInstance()->setReviewCount(c.review);
        PlayerInfo::getInstance()->setClearLevel(c.clearLevel);
        size_t interstitials = 0;
        for (int restart = 0; restart < 2; ++restart) {
            writeSuspendFiles();
            openChoice(CHOICE_RESTART);
            tap(choice, 48);
            // openChoice cleared the records, so this adds the ads of this restart alone.
            interstitials += host.withCode(MSG_AD_INTERSTITIAL).size();
            EXPECT_EQ(suspendFileExists("tempstage.dat"), c.mode != kStage);
            EXPECT_EQ(suspendFileExists("tempclassic.dat"), c.mode != kClassic);
            finishFade();
            EXPECT_TRUE(runningIsGameScreen());
            // The game screen that the restart brought up becomes the fixture's screen, and the
            // next popup opens on it.
            sceneRoot = director()->getRunningScene();
            screen = dynamic_cast<VelLayer*>(sceneRoot->getChildren().front().get());
        }
        EXPECT_EQ(interstitials, static_cast<size_t>(c.interstitialsInTwoRestarts));
    }
}

TEST_F(ChoicePopupTest, RestartInVersusConcedesWithoutAScreenChange)
{
    game()->setGameMode(kVersus);
    openChoice(CHOICE_RESTART);
    tap(choice, 48);
    // -1 is a loss for this player; the match is marked finished and the same screen carries on.
    EXPECT_EQ(game()->getWin(), -1);
    EXPECT_TRUE(game()->isGameFinish());
    // Not even the exit pair has been sent after the tap.
    EXPECT_TRUE(codes().empty());
    finishFade();
    EXPECT_EQ(director()->getRunningScene(), sceneRoot.get());
}

TEST_F(ChoicePopupTest, ResumeOrNewGameStartsAGameScreen)
{
    struct Case {
        ChoicePopupType kind;
        int tag;
        bool stageFileKept, classicFileKept;
    };
    // Tag 50 resumes and so keeps both files. 84 and 83 start anew and delete the file of their
    // own mode, leaving the other mode's game to be resumed later.
    const Case cases[] = {
        {CHOICE_RESUME_STAGE, 50, true, true},
        {CHOICE_RESUME_STAGE, 84, false, true},
        {CHOICE_RESUME_CLASSIC, 50, true, true},
        {CHOICE_RESUME_CLASSIC, 83, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " tag " << c.tag);
        // The mode is set to fit the popup kind before it opens, as the test puts no other screen
        // in between to do so.
        GameManager::getInstance()->setGameMode(c.kind == CHOICE_RESUME_STAGE ? kStage : kClassic);
        writeSuspendFiles();
        openChoice(c.kind, MSG_AD_BANNER_SHOW, MSG_AD_NONE);
        tap(choice, c.tag);
        EXPECT_EQ(suspendFileExists("tempstage.dat"), c.stageFileKept);
        EXPECT_EQ(suspendFileExists("tempclassic.dat"), c.classicFileKept);
        finishFade();
        EXPECT_TRUE(runningIsGameScreen());
        // Starting a new game also counts as confirming: the code is MSG_AD_BANNER_SHOW for all
        // four cases, not the cancel code MSG_AD_NONE. The helper is needed because the new screen
        // sends codes too.
        EXPECT_EQ(exitCodes(), (std::vector<int>{MSG_AD_POPUP_HIDE, MSG_AD_BANNER_SHOW}));
        sceneRoot = director()->getRunningScene();
        screen = dynamic_cast<VelLayer*>(sceneRoot->getChildren().front().get());
    }
}

TEST_F(ChoicePopupTest, ReviewLowersTheCountOnOpeningAndOpensTheStore)
{
    // The package name comes from the real settings resource, so the test compares with whatever
    // that holds.
    ASSERT_TRUE(GameSettings::getInstance()->load(TESS_SOURCE_DIR "/resources/res/data/game_settings.json"));
    const std::string package = GameSettings::getInstance()->getStorePackage();
    ASSERT_FALSE(package.empty());
    // The count goes from 2 to 1 on opening and stays at 1 after No; the second popup lowers it to
    // 0.
    PlayerInfo::getInstance()->setReviewCount(2);
    openChoice(CHOICE_REVIEW, MSG_AD_BANNER_SHOW, MSG_AD_BANNER_SHOW);
    EXPECT_EQ(PlayerInfo::getInstance()->getReviewCount(), 1) << "lowered even before any answer";
    tap(choice, 1);
    EXPECT_EQ(PlayerInfo::getInstance()->getReviewCount(), 1);

    openChoice(CHOICE_REVIEW);
    EXPECT_EQ(PlayerInfo::getInstance()->getReviewCount(), 0);
    // Raised again after opening, so that the 0 below can come just from the Yes answer.
    PlayerInfo::getInstance()->setReviewCount(5);
    tap(choice, 25);
    EXPECT_EQ(PlayerInfo::getInstance()->getReviewCount(), 0);
    const auto store = host.withCode(MSG_OPEN_STORE);
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store[0].texts[0], package);
    EXPECT_FALSE(isOpen(choice));
    EXPECT_TRUE(choice->isConfirmed());
    // The store request goes out before the popup leaves with its confirm code.
    EXPECT_EQ(codes(), (std::vector<int>{MSG_OPEN_STORE, MSG_AD_POPUP_HIDE, MSG_AD_BANNER_HIDE}));
}

TEST_F(ChoicePopupTest, ASecondTapWhileLeavingIsIgnored)
{
    game()->setGameMode(kStage);
    PlayerInfo::getInstance()->setReviewCount(0);
    // Starting at 0 makes a double count visible: a second quit would show an ad and put the
    // counter back to 0 instead of leaving it at 1.
    game()->setMenuAdCount(0);
    openChoice(CHOICE_PAUSE_MENU);
    tap(choice, 46);
    tap(choice, 46);
    // A late No may not turn the confirmed answer into a cancel.
    tap(choice, 1);
    EXPECT_EQ(game()->getMenuAdCount(), 1) << "counted once";
    EXPECT_TRUE(choice->isConfirmed());
    finishFade();
    EXPECT_EQ(runningSceneName(), "menu");
}

TEST_F(ChoicePopupTest, WithNoMenuRegisteredTheQuestionStillCloses)
{
    // With no menu to fade to, the popup has to close at once and send its confirm code itself, or
    // the player would be stuck behind it.
    SceneRoutes::setMenuScene(nullptr);
    openChoice(CHOICE_PAUSE_MENU);
    tap(choice, 46);
    EXPECT_FALSE(isOpen(choice));
    EXPECT_EQ(codes(), (std::vector<int>{MSG_AD_POPUP_HIDE, MSG_AD_BANNER_HIDE}));
}

} // namespace
