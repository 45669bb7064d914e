/*
 * Checks the results popup of stage games: its layout, its prices, and where its buttons lead.
 * Tests reach it in two ways. Through openStage it stands alone with given mission numbers and no
 * game, which suits drawing and pacing rules; through startStage and endGame it ends a running
 * game, which continues, board view and screen changes need. Both ways share the manager and the
 * player, so each case sets the counts it depends on, and sounds and requests are cleared just
 * before the step being measured.
 */
#include <array>
#include "engine/director/TransitionScene.h"
#include "gameplay/suspend/SuspendRecords.h"
#include "popups/AlertPopup.h"
#include "popups/ChoicePopup.h"
#include "popups/GameoverPopupFixture.h"

namespace {

using Popup = GameoverPopup;

// Adds a way to open stage results alone, and lookups that answer with a telling value instead of
// crashing when a button is absent.
class GameoverPopupTest : public GameoverPopupFixture {
protected:
    // A stage results popup with no game behind it.
    GameoverPopup* openStage(int level, int win, int missionType = 1, int target = 0, int progress = 0,
                             std::array<int32_t, 8> colorTargets = {}, std::array<int32_t, 8> colorProgress = {})
    {
        manager()->setGameMode(GameScene::kModeStage);
        manager()->setWin(win);
        player()->setLevel(level);
        return openAlone<StageResults>(nullptr, missionType, target, colorTargets.data(), progress,
                                       colorProgress.data());
    }
    // The position (-1, -1) stands for a missing button, so a comparison with the expected place
    // fails with a readable value and no null is followed.
    static eng::Vec2 positionOf(const eng::Node* root, int tag)
    {
        const Button* button = buttonWithTag(root, tag);
        return button ? button->getPosition() : eng::Vec2(-1, -1);
    }
    // Returns a phrase instead of a price when there is no continue button, or when it holds no
    // number or several, so the failure message tells which of these happened.
    static std::string priceShown(const GameoverPopup* popup)
    {
        const Button* button = buttonWithTag(popup->getContentLayer(), Popup::TAG_CONTINUE);
        if (!button) return "no continue button";
        const std::vector<std::string> texts = numberTexts(button);
        return texts.size() == 1 ? texts.front() : "no single price";
    }
};

// Once the results are drawn and saved, the ended mode's suspend file goes, and no other.
TEST_F(GameoverPopupTest, SavedResultsDeleteTheEndedModesSuspendFileOnly)
{
    // Tells which of the two suspend files must still exist after the results of the mode are
    // drawn. Multiplayer owns neither, so both stay.
    struct Case {
        int mode;
        bool stageKept, classicKept;
    };
    for (const Case c : {Case{GameScene::kModeStage, false, true}, Case{GameScene::kModeClassic, true, false},
                         Case{GameScene::kModeMulti, true, true}}) {
        SCOPED_TRACE(c.mode);
        // Both files are written again in every round, because the round before may have deleted
        // one.
        writeWritable(tess::suspend::kStageFileName, "s");
        writeWritable(tess::suspend::kClassicFileName, "c");
        manager()->setGameMode(c.mode);
        // Created but not yet drawn, which lets the test look at the files before and after
        // drawResults. Deleting them at creation would lose the suspended game before its results
        // are saved.
        const eng::RefPtr<GameoverPopup> popup = GameoverPopup::create(nullptr);
        ASSERT_TRUE(popup);
        EXPECT_TRUE(writableExists(tess::suspend::kStageFileName)) << "kept until the results are saved";
        EXPECT_TRUE(writableExists(tess::suspend::kClassicFileName));
        popup->drawResults();
        EXPECT_EQ(writableExists(tess::suspend::kStageFileName), c.stageKept);
        EXPECT_EQ(writableExists(tess::suspend::kClassicFileName), c.classicKept);
    }
}

TEST_F(GameoverPopupTest, ClearedStageRaisesTheClearLevelAndOffersTheNextStageBeforeTheLast)
{
    // The retry button's place depends on whether a next button sits beside it, so the two are
    // given together.
    struct Case {
        int level;
        eng::Vec2 retryAt;
        bool next;
    };
    // Stage 20 has a successor, so retry stands in the middle at 360 and next is shown. Stage 1000
    // is the last one: next is gone and retry moves out to 560.
    for (const Case c : {Case{20, {360, 360}, true}, Case{1000, {560, 360}, false}}) {
        SCOPED_TRACE(c.level);
        ASSERT_NE(startStage(c.level), nullptr);
        clearSounds();
        GameoverPopup* popup = endGame(1);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(player()->getClearLevel(), c.level);
        EXPECT_EQ(countSound(SOUND_WIN), 1);
        const eng::Node* content = popup->getContentLayer();
        EXPECT_EQ(positionOf(content, Popup::TAG_BACK), eng::Vec2(160, 360));
        EXPECT_EQ(positionOf(content, Popup::TAG_SHARE), eng::Vec2(580, 870));
        EXPECT_EQ(positionOf(content, Popup::TAG_VIEW), Popup::kViewButtonAt);
        EXPECT_EQ(positionOf(content, Popup::TAG_RETRY), c.retryAt);
        EXPECT_EQ(buttonWithTag(content, Popup::TAG_NEXT) != nullptr, c.next);
        // A continue is for failed stages, so a cleared one must not offer it.
        EXPECT_EQ(buttonWithTag(content, Popup::TAG_CONTINUE), nullptr);
        EXPECT_EQ(spritesOf(content, "res/ingame/1stage/clear.webp").size(), 1u);
        const std::vector<std::string> numbers = numberTexts(content);
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), std::to_string(c.level)), numbers.end()) << "stage number";
        closeGame();
    }
}

// A clear shows the game's score and its stars: three, one fewer per continue bought, never none.
TEST_F(GameoverPopupTest, ClearedStageShowsItsStarsAndScore)
{
    // The count is 3 minus the continues, but at least 1: two continues leave 1 star, and five,
    // which would give -2, also leave 1.
    const struct {
        int continues, stars;
    } cases[] = {{0, 3}, {1, 2}, {2, 1}, {5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.continues);
        ASSERT_NE(startStage(20), nullptr);
        game->setScore(1234);
        manager()->setContinueCount(c.continues);
        GameoverPopup* popup = endGame(1);
        ASSERT_NE(popup, nullptr);
        advance(1.5f); // the stars have popped in
        const std::vector<eng::Sprite*> clear = spritesOf(popup, "res/ingame/1stage/clear.webp");
        ASSERT_EQ(clear.size(), 1u);
        // Searched under the clear image and not the whole popup, as the stars are its children.
        // Won and empty stars together must make kMaxStars: one continue gives 2 won and 1 empty.
        const std::vector<eng::Sprite*> won = spritesOf(clear[0], StageResults::kStarImage);
        EXPECT_EQ(static_cast<int>(won.size()), c.stars);
        EXPECT_EQ(spritesOf(clear[0], StageResults::kNoStarImage).size(),
                  static_cast<size_t>(StageResults::kMaxStars - c.stars));
        // The stars grow as they pop in, so a scale above 0.5 shows that the animation has really
        // brought them into view.
        for (const eng::Sprite* star : won) EXPECT_GT(star->getScaleX(), 0.5f) << "shown";
        // Scores are drawn with a thousands separator, so the text to look for is "1,234" and not
        // the raw number.
        const std::vector<std::string> numbers = numberTexts(popup->getContentLayer());
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), "1,234"), numbers.end()) << "the score";
        closeGame();
    }
}

TEST_F(GameoverPopupTest, FailedStageSummarisesEachMissionKind)
{
    // Centre of the mission summary. The slash between progress and target sits right on it, and
    // the icon of a counting mission lies 25 to its left, at (335, 590).
    const eng::Vec2 c{360, 590};
    {
        SCOPED_TRACE("score");
        GameoverPopup* popup = openStage(20, -1, 1, 1300, 250);
        const std::vector<eng::Sprite*> slash = spritesOf(popup, "res/ingame/num_topslash.webp");
        ASSERT_EQ(slash.size(), 1u);
        EXPECT_EQ(slash[0]->getPosition(), c);
        const std::vector<std::string> numbers = numberTexts(popup->getContentLayer());
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), "250"), numbers.end());
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), "1,300"), numbers.end());
        EXPECT_EQ(priceShown(popup), "200");
        popup->removeFromParent();
    }
    // Types 2 and 4 show one icon and what is still missing, not progress against target: 5 wanted
    // and 2 done gives 3.
    for (const auto& [type, icon] : {std::pair{2, "res/block/20.webp"}, std::pair{4, "res/block/30.webp"}}) {
        SCOPED_TRACE(icon);
        GameoverPopup* popup = openStage(20, -1, type, 5, 2);
        const std::vector<eng::Sprite*> icons = spritesOf(popup, icon);
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons[0]->getPosition(), c + eng::Vec2(-25, 0));
        const std::vector<std::string> numbers = numberTexts(popup->getContentLayer());
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), "3"), numbers.end()) << "lives left";
        popup->removeFromParent();
    }
    {
        SCOPED_TRACE("colour: five targets, four shown, spaced for five; done colours grey");
        // Colours with a target of 0 are skipped. The targets leave entries 0, 2, 3, 5 and 6,
        // whose icons are numbered one higher: 01, 03, 04, 06 and 07.
        GameoverPopup* popup = openStage(20, -1, 8, 0, 0, {3, 0, 2, 4, 0, 1, 5, 0}, {3, 0, 0, 9, 0, 0, 0, 0});
        EXPECT_EQ(modeOf<StageResults>(popup).getColorMissionCount(), 5);
        // Icons are 85 apart, and the row is centred as if all five were there: 360 - 15 - 170 =
        // 175. The four that are shown stand at 175, 260, 345 and 430.
        const float first = 360 - 15 - 4 * 42.5f;
        struct Shown {
            const char* icon;
            int i;
            bool done;
        };
        // A colour is done once progress reaches its target, and going past it counts too: 3 of 3
        // and 9 of 4 are done, 0 of 2 and 0 of 1 are not.
        for (const Shown s : {Shown{"res/block/01.webp", 0, true}, Shown{"res/block/03.webp", 1, false},
                              Shown{"res/block/04.webp", 2, true}, Shown{"res/block/06.webp", 3, false}}) {
            SCOPED_TRACE(s.icon);
            const std::vector<eng::Sprite*> icons = spritesOf(popup->getContentLayer(), s.icon);
            ASSERT_EQ(icons.size(), 1u);
            EXPECT_FLOAT_EQ(icons[0]->getPositionX(), first + static_cast<float>(s.i) * 85);
            // Compares both ways: a done colour must be grey, and an open one must not be.
            EXPECT_EQ(icons[0]->getColor() == eng::Color3B(90, 90, 90), s.done);
        }
        EXPECT_TRUE(spritesOf(popup, "res/block/07.webp").empty()) << "a fifth colour is not shown";
        popup->removeFromParent();
    }
}

TEST_F(GameoverPopupTest, ContinuesCost200Then400Then800AndEachIsPaidOnce)
{
    ASSERT_NE(startStage(kStage), nullptr);
    // Exactly the sum of the three prices, so the balance runs 1200, 800, 0 and the last continue
    // is paid with the last coin.
    player()->setGold(1400);
    int gold = 1400;
    // The same game is ended three times. The price comes from the manager's continue count, which
    // goes up with each payment and is not reset between the rounds.
    for (const int price : {200, 400, 800}) {
        SCOPED_TRACE(price);
        GameoverPopup* popup = endGame(-1);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(priceShown(popup), std::to_string(price));
        EXPECT_FALSE(writableExists(tess::suspend::kStageFileName)) << "the ended game is not offered again";
        // Worked out before the first tap, because the popup and its button are gone afterwards.
        // The second tap hits the same spot and must not be charged.
        const eng::Vec2 at = buttonWithTag(popup, Popup::TAG_CONTINUE)->getRect().origin + eng::Vec2(20, 20);
        tapAt(at);
        tapAt(at);
        gold -= price;
        EXPECT_EQ(player()->getGold(), gold);
        EXPECT_EQ(shownPopup(), nullptr) << "the popup has gone";
        EXPECT_FALSE(game->isGameOverShown());
        for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(game->getCandidate(slot)->getShapeId(), 311);
        EXPECT_TRUE(writableExists(tess::suspend::kStageFileName)) << "the continued game is saved";
    }
    EXPECT_EQ(manager()->getContinueCount(), 3);
    // Throws away the player held in memory, so the balance read next can come only from the saved
    // file.
    PlayerInfo::reset();
    ASSERT_TRUE(player()->load());
    EXPECT_EQ(player()->getGold(), 0) << "the payments were saved";
}

TEST_F(GameoverPopupTest, ContinueWithTooLittleGoldOpensTheGoldAlertAndTakesNothing)
{
    ASSERT_NE(startStage(kStage), nullptr);
    // Two continues already bought put the price at 800, so 799 gold is one short, the closest
    // amount that must be refused.
    manager()->setContinueCount(2);
    player()->setGold(799);
    GameoverPopup* popup = endGame(-1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(priceShown(popup), "800");
    press(popup, Popup::TAG_CONTINUE);
    advance(kFrame);
    const std::vector<AlertPopup*> alerts = findAll<AlertPopup>(popup->getPopupContainer());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->getKind(), ALERT_NOT_ENOUGH_GOLD);
    EXPECT_EQ(alerts[0]->getExitCode(), MSG_AD_BANNER_SHOW);
    EXPECT_EQ(player()->getGold(), 799);
    EXPECT_EQ(manager()->getContinueCount(), 2);
    // A refusal leaves everything as it was: the same popup stays up under the alert, the game is
    // still over, and neither gold nor continue count has moved.
    EXPECT_EQ(shownPopup(), popup);
    EXPECT_TRUE(game->isGameOverShown());
}

TEST_F(GameoverPopupTest, ContinueWithoutAGameScreenDoesNothing)
{
    // More than enough gold, so a refusal for lack of it cannot be the reason why nothing happens.
    // What stops the continue is the null game that openStage passes on.
    player()->setGold(5000);
    GameoverPopup* popup = openStage(20, -1);
    press(popup, Popup::TAG_CONTINUE);
    EXPECT_EQ(player()->getGold(), 5000);
    EXPECT_NE(popup->getParent(), nullptr);
    EXPECT_TRUE(findAll<AlertPopup>(popup).empty());
}

TEST_F(GameoverPopupTest, BoardViewTakesEveryTapOrTheBackKeyBackToTheResults)
{
    ASSERT_NE(startStage(kStage), nullptr);
    // With a review count of 0 a retry asks for an interstitial. That makes the zero count checked
    // further down meaningful: had the hidden retry button reacted, a request would have been
    // recorded.
    player()->setReviewCount(0);
    GameoverPopup* popup = endGame(-1);
    ASSERT_NE(popup, nullptr);
    // A point inside the retry button, taken while the results are showing. Tapping it in the
    // board view proves that the layer on top takes the tap before the hidden button can.
    const eng::Vec2 retryAt =
        buttonWithTag(popup->getContentLayer(), Popup::TAG_RETRY)->getRect().origin + eng::Vec2(10, 10);
    // Both layers must have switched. Checking one alone would miss a state in which the results
    // and the board view are shown together.
    const auto inBoardView = [popup] {
        return popup->getBoardViewLayer()->isVisible() && !popup->getContentLayer()->isVisible();
    };
    EXPECT_FALSE(inBoardView());

    press(popup->getContentLayer(), Popup::TAG_VIEW);
    EXPECT_TRUE(inBoardView());
    tapAt(retryAt);
    EXPECT_FALSE(inBoardView()) << "the catcher took the tap";
    press(popup->getContentLayer(), Popup::TAG_VIEW);
    pressBack();
    EXPECT_FALSE(inBoardView());
    // Long enough for a screen change to finish, had the tap or the back key started one by
    // mistake.
    advance(0.5f);
    EXPECT_EQ(runningGame(), game) << "no hidden button reacted";
    EXPECT_EQ(sentCount(MSG_AD_INTERSTITIAL), 0);

    // The first back key only closed the board view. This one finds the results in front and so
    // leaves the screen.
    pressBack();
    advance(0.5f);
    EXPECT_EQ(runningName(), "menu") << "back from the results leaves to the menu";
}

TEST_F(GameoverPopupTest, EachButtonLeadsToItsScreenWithItsSoundAndMessages)
{
    // Where a press ends up: the menu, a newly started game at a given level, or the same game
    // with its results still open.
    enum Target { Menu, GameAtLevel, Stays };
    struct Case {
        const char* name;
        int win, tag;
        Target target;
        int level;
        SoundType sound;
        long shares, interstitials;
    };
    // Review count 0, first next-stage press: only the retry asks for an interstitial.
    const Case cases[] = {
        {"cleared: main menu", 1, Popup::TAG_BACK, Menu, 0, SOUND_BACK, 0, 0},
        {"cleared: next stage", 1, Popup::TAG_NEXT, GameAtLevel, kStage + 1, SOUND_BUTTON, 0, 0},
        {"cleared: retry", 1, Popup::TAG_RETRY, GameAtLevel, kStage, SOUND_BUTTON, 0, 1},
        {"cleared: share", 1, Popup::TAG_SHARE, Stays, 0, SOUND_BUTTON, 1, 0},
        {"failed: main menu", -1, Popup::TAG_BACK, Menu, 0, SOUND_BACK, 0, 0},
        {"failed: retry", -1, Popup::TAG_RETRY, GameAtLevel, kStage, SOUND_BUTTON, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(startStage(kStage), nullptr);
        // Both counts are fixed because they steer the interstitials: a pending review holds them
        // back, and the next button skips its first press below a certain clear level.
        player()->setReviewCount(0);
        manager()->setNextAdCount(0);
        GameoverPopup* popup = endGame(c.win);
        ASSERT_NE(popup, nullptr);
        // Ending the game plays sounds and sends requests of its own. They are dropped here, so
        // the checks below see only what the button does.
        clearSounds();
        host.requests.clear();
        press(popup->getContentLayer(), c.tag);
        EXPECT_EQ(sounds, std::vector<SoundType>{c.sound});
        // One frame in, the running scene is the transition, whose type tells the ways apart: a
        // slide to the menu, a fade to a game. After half a second it has given way to its target.
        advance(kFrame);
        eng::Scene* changing = director()->getRunningScene();
        EXPECT_EQ(dynamic_cast<eng::TransitionSlideInL*>(changing) != nullptr, c.target == Menu);
        EXPECT_EQ(dynamic_cast<eng::TransitionFade*>(changing) != nullptr, c.target == GameAtLevel);
        advance(0.5f);
        EXPECT_EQ(runningName() == "menu", c.target == Menu);
        // The game pointer still names the game started for this case. A retry of the same level
        // therefore counts as a change, since it builds a new game.
        EXPECT_EQ(runningGame() == game, c.target == Stays);
        if (c.target == GameAtLevel) {
            ASSERT_NE(runningGame(), nullptr);
            EXPECT_EQ(player()->getLevel(), c.level);
        }
        EXPECT_EQ(sentCount(MSG_SHARE), c.shares);
        EXPECT_EQ(sentCount(MSG_AD_INTERSTITIAL), c.interstitials);
        closeGame();
    }
}

TEST_F(GameoverPopupTest, NextStagePressedTwiceInOneFrameAdvancesOneStage)
{
    GameoverPopup* popup = openStage(kStage, 1);
    ASSERT_NE(popup, nullptr);
    // The callback is called directly, so both presses fall in one frame, before any screen change
    // could take the popup away. The second must find the first already acted on, or the level
    // would rise by 2.
    popup->callback_btn(nullptr, static_cast<TAG_BTN>(Popup::TAG_NEXT));
    popup->callback_btn(nullptr, static_cast<TAG_BTN>(Popup::TAG_NEXT));
    EXPECT_EQ(player()->getLevel(), kStage + 1);
}

TEST_F(GameoverPopupTest, InterstitialsArePacedByReviewCountAndClearLevel)
{
    // The expected number covers both rounds of a case, so "every second" is 1 and "every one" is
    // 2.
    struct Case {
        const char* name;
        int tag, review, clearLevel;
        long interstitials;
    };
    const Case cases[] = {
        {"next, clear level 50: every second", Popup::TAG_NEXT, 0, 50, 1},
        {"next, clear level 150: every one", Popup::TAG_NEXT, 0, 150, 2},
        {"next, review pending: none", Popup::TAG_NEXT, 1, 150, 0},
        {"retry: every one", Popup::TAG_RETRY, 0, 50, 2},
        {"retry, review pending: none", Popup::TAG_RETRY, 1, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(startStage(kStage), nullptr);
        // The count behind "every second" lives in the manager and would carry over, so each case
        // starts it from zero.
        manager()->setNextAdCount(0);
        player()->setClearLevel(c.clearLevel);
        for (int round = 0; round < 2; ++round) {
            GameoverPopup* popup = endGame(1);
            ASSERT_NE(popup, nullptr);
            // The review request of a win may have lowered the count; the case sets it.
            player()->setReviewCount(c.review);
            popup->callback_btn(nullptr, static_cast<TAG_BTN>(c.tag));
            advance(0.5f);
            // The press has replaced the game screen, so the fixture's pointer is renewed here.
            // The next round would otherwise end a game that is no longer running.
            game = runningGame();
            ASSERT_NE(game, nullptr);
        }
        EXPECT_EQ(sentCount(MSG_AD_INTERSTITIAL), c.interstitials);
        // Requests add up over the two rounds on purpose, and are cleared only here, between
        // cases.
        host.requests.clear();
        closeGame();
    }
}

TEST_F(GameoverPopupTest, ReviewRequestOpensOnWinsAtStage5WithTwoLeftAndStage10WithOne)
{
    struct Case {
        int review, level, win;
        bool shown;
        int reviewAfter;
    };
    // Each threshold is tried just below and right on it: with two requests left, level 4 asks
    // nothing and level 5 does; with one left, the same goes for 9 and 10. A count of 0 never
    // asks, even at level 20, and neither does a loss.
    const Case cases[] = {
        {2, 4, 1, false, 2}, {2, 5, 1, true, 1},   {1, 9, 1, false, 1},
        {1, 10, 1, true, 0}, {0, 20, 1, false, 0}, {2, 20, -1, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "review " << c.review << " level " << c.level << " win " << c.win);
        player()->setReviewCount(c.review);
        GameoverPopup* popup = openStage(c.level, c.win);
        // Right after opening, neither the popup nor the lowered count may be there yet. Both come
        // together when kReviewDelay has passed.
        EXPECT_TRUE(findAll<ChoicePopup>(popup->getPopupContainer()).empty()) << "the win is seen first";
        EXPECT_EQ(player()->getReviewCount(), c.review);
        advance(GameoverPopup::kReviewDelay);
        const std::vector<ChoicePopup*> asked = findAll<ChoicePopup>(popup->getPopupContainer());
        EXPECT_EQ(asked.size(), c.shown ? 1u : 0u);
        if (!asked.empty()) {
            EXPECT_EQ(asked[0]->getKind(), CHOICE_REVIEW);
        }
        EXPECT_EQ(player()->getReviewCount(), c.reviewAfter);
        popup->removeFromParent();
    }
}

// Leaving the results before the request shows drops it; the next win asks again.
TEST_F(GameoverPopupTest, ReviewRequestIsDroppedWhenTheResultsAreLeftBeforeIt)
{
    player()->setReviewCount(2);
    // Level 5 won with two requests left is a case that would ask, so a missing request can only
    // come from leaving early.
    GameoverPopup* popup = openStage(5, 1);
    popup->callback_btn(nullptr, static_cast<TAG_BTN>(Popup::TAG_MENU));
    advance(GameoverPopup::kReviewDelay);
    // Opening the request lowers the count; the popup itself may be gone with its screen.
    EXPECT_EQ(player()->getReviewCount(), 2);
    EXPECT_TRUE(findAll<ChoicePopup>(director()->getRunningScene()).empty());
}

TEST_F(GameoverPopupTest, RewardedVideoIsOfferedOnlyWhenReadyAndOnlyOnce)
{
    host.texts[HostText::Language] = "ko";
    // The button is drawn in both rounds; readiness decides only whether a press sends anything.
    // The first press uses up the ready flag, so the second sends nothing.
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        manager()->setRewardAdReady(ready);
        host.requests.clear();
        GameoverPopup* popup = openStage(20, -1);
        Button* video = buttonWithTag(popup, Popup::TAG_REWARD_VIDEO);
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(video->getPosition(), eng::Vec2(360, 1090));
        EXPECT_EQ(imageOf(video), "res/adreward/ad_reward_result_ko.webp");
        press(popup, Popup::TAG_REWARD_VIDEO);
        press(popup, Popup::TAG_REWARD_VIDEO);
        EXPECT_EQ(sentCount(MSG_AD_REWARDED), ready ? 1 : 0);
        EXPECT_FALSE(manager()->isRewardAdReady());
        popup->removeFromParent();
    }
}

TEST_F(GameoverPopupTest, RewardedVideoImageFollowsTheLanguageWithEnglishForOthers)
{
    // Some codes differ from the file suffix, such as zhs for zh-hans, in for id and pt for pt-br.
    // A code without an image of its own, such as xx, falls back to en.
    const std::pair<const char*, const char*> cases[] = {
        {"ko", "ko"}, {"zhs", "zh-hans"}, {"zht", "zh-hant"}, {"in", "id"}, {"pt", "pt-br"},
        {"hi", "hi"}, {"en", "en"},       {"xx", "en"},       {"", "en"},
    };
    for (const auto& [language, suffix] : cases)
        EXPECT_EQ(GameoverPopup::rewardVideoImage(language),
                  std::string("res/adreward/ad_reward_result_") + suffix + ".webp")
            << language;
}

} // namespace
