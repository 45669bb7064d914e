/*
 * Opens the results popup in multiplayer mode and checks what it draws, counts, saves and sends to
 * the host. Outcome and opponent state go into the shared manager through openVersus, and the
 * popup is then built from them, so they have to be set first. The tests press buttons, move time
 * on with advance, and read back sprites, labels, player values and the recorded host requests.
 * Player, manager and records outlive a single popup, so the looping tests set or clear them and
 * remove the old popup or change the screen between rounds.
 */
#include "core/GameSettings.h"
#include "core/bridge/HostBridge.h"
#include "engine/director/TransitionScene.h"
#include "engine/nodes/Label.h"
#include "popups/GameoverPopupFixture.h"

namespace {

using Popup = GameoverPopup;

class GameoverPopupVersusTest : public GameoverPopupFixture {
protected:
    // A win of 1 is a victory, -1 a defeat and 0 a draw. Mode, outcome and the enemy-left flag are
    // written before openAlone, because the popup picks its images, sounds and retry button from
    // them while it is being built.
    GameoverPopup* openVersus(int win, bool enemyLeft, int myLife = 120, int enemyLife = 0)
    {
        manager()->setGameMode(GameScene::kModeMulti);
        manager()->setWin(win);
        manager()->setEnemyLeft(enemyLeft);
        return openAlone<VersusResults>(myLife, enemyLife);
    }
    // Finds the button anew on each call, so a test never holds on to one across a frame that may
    // change it. A null popup gives null instead of a crash.
    Button* retryButton(const GameoverPopup* popup) const
    {
        return popup ? buttonWithTag(popup->getContentLayer(), Popup::TAG_RETRY) : nullptr;
    }
};

TEST_F(GameoverPopupVersusTest, OutcomeDecidesImageSoundMarksAndGold)
{
    constexpr const char* kWin = "res/ingame/3multi/win.webp";
    constexpr const char* kLose = "res/ingame/3multi/lose.webp";
    // One outcome with all it should cause. Null marks mean that neither player gets a win or lose
    // mark, which is the draw.
    struct Case {
        int win;
        const char *banner, *ownMark, *enemyMark;
        SoundType sound;
        int gold;
    };
    const Case cases[] = {
        {1, kWin, kWin, kLose, SOUND_WIN, 20},
        {-1, kLose, kLose, kWin, SOUND_LOSE, 0},
        {0, "res/ingame/3multi/draw.webp", nullptr, nullptr, SOUND_LOSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        // Back to 100 in each round, so the reward shows as a plain difference: 120 after a win,
        // 100 after a loss or a draw.
        player()->setGold(100);
        // The sound list is compared as a whole below, so it must hold nothing but what opening
        // this popup plays.
        clearSounds();
        GameoverPopup* popup = openVersus(c.win, false);
        const eng::Node* content = popup->getContentLayer();
        EXPECT_EQ(sounds, std::vector<SoundType>{c.sound});
        EXPECT_EQ(player()->getGold(), 100 + c.gold);
        EXPECT_EQ(popup->getRewardCoins(), c.gold);
        // The number's place depends on its width: the two digits of 20 start at 408, the single 0
        // at 421.
        EXPECT_EQ(numberAt(content, {c.gold ? 408.f : 421.f, 535}), std::to_string(c.gold)) << "the coin line";

        // Counts sprites matching image, place and scale together. The path alone would not do:
        // after a win the same win image serves as the banner at scale 1 and as the player's own
        // mark at 0.27.
        const auto at = [content](const char* image, eng::Vec2 where, float scale) {
            return findAll<eng::Sprite>(content,
                                        [&](const eng::Sprite& s) {
                                            return s.getImagePath() == image && s.getPosition() == where &&
                                                   s.getScaleX() == scale;
                                        })
                .size();
        };
        EXPECT_EQ(at(c.banner, {360, 840}, 1), 1u);
        // Counted by scale alone, so a mark with a wrong image or in a wrong place is noticed too,
        // and a draw has to show none.
        const size_t marks =
            findAll<eng::Sprite>(content, [](const eng::Sprite& s) { return s.getScaleX() == 0.27f; }).size();
        EXPECT_EQ(marks, c.ownMark ? 2u : 0u);
        if (c.ownMark) {
            EXPECT_EQ(at(c.ownMark, {175, 755}, 0.27f), 1u);
            EXPECT_EQ(at(c.enemyMark, {545, 755}, 0.27f), 1u);
        }
        EXPECT_EQ(buttonWithTag(content, Popup::TAG_REWARD_VIDEO), nullptr);
        EXPECT_EQ(buttonWithTag(content, Popup::TAG_SHARE), nullptr);
        EXPECT_EQ(buttonWithTag(content, Popup::TAG_MENU)->getPosition(), eng::Vec2(230, 360));
        EXPECT_EQ(retryButton(popup)->getPosition(), eng::Vec2(490, 360));
        popup->removeFromParent();
    }
}

// Both players' flags, the names (the own one from the texts) and the lives they ended with.
TEST_F(GameoverPopupVersusTest, FlagsFollowTheCountryCodesWithNamesAndFinalLivesBelow)
{
    // Set before opening, since the code becomes part of the flag's file name as the popup is
    // built: KR gives res/flag_middle/KR.webp. The test sets no code for the opponent, whose flag
    // is expected under "none".
    host.texts[HostText::National] = "KR";
    manager()->setEnemyName("Rival");
    GameoverPopup* popup = openVersus(1, false, 183, 0);
    const eng::Node* content = popup->getContentLayer();
    const std::vector<eng::Sprite*> own = spritesOf(content, "res/flag_middle/KR.webp");
    const std::vector<eng::Sprite*> enemy = spritesOf(content, "res/flag_middle/none.webp");
    ASSERT_EQ(own.size(), 1u);
    ASSERT_EQ(enemy.size(), 1u) << "\"none\" goes into the file name like any code";
    EXPECT_EQ(own[0]->getPosition(), eng::Vec2(175, 695));
    EXPECT_EQ(enemy[0]->getPosition(), eng::Vec2(545, 695));
    EXPECT_FLOAT_EQ(own[0]->getScaleX(), 1.45f);
    // Text and position are collected in tree order and compared as one list, so an extra label, a
    // missing one or a changed order fails as well as a wrong text.
    std::vector<std::pair<std::string, eng::Vec2>> labels;
    for (const eng::Label* label : findAll<eng::Label>(content))
        labels.emplace_back(label->getString(), label->getPosition());
    const std::vector<std::pair<std::string, eng::Vec2>> expected{
        {"ME", {175, 640}}, {"LIFE 183", {175, 603}}, {"Rival", {545, 640}}, {"LIFE 0", {545, 603}}};
    EXPECT_EQ(labels, expected);
}

TEST_F(GameoverPopupVersusTest, RematchIsAskedOnceThenTheLeavingOpponentTurnsItIntoOneMatchSearch)
{
    GameoverPopup* popup = openVersus(-1, false);
    EXPECT_EQ(imageOf(retryButton(popup)), "res/ingame/result_retry.webp");
    EXPECT_FALSE(modeOf<VersusResults>(popup).isEnemyLeftShown());
    // Only the first tap may send. The button then waits for the opponent's answer, so the other
    // two taps must add no request.
    for (int tap = 0; tap < 3; ++tap) press(popup, Popup::TAG_RETRY);
    ASSERT_EQ(sentCount(MSG_MULTI_REMATCH), 1);
    EXPECT_EQ(host.withCode(MSG_MULTI_REMATCH)[0].bytes.size(), 16u) << "the player info record";
    EXPECT_EQ(retryButton(popup)->getNormal()->getOpacity(), Button::kPressedOpacity) << "shown waiting";
    // Gives the per-frame step several chances to run. With the opponent still present it must not
    // swap the image.
    advance(0.2f);
    EXPECT_EQ(imageOf(retryButton(popup)), "res/ingame/result_retry.webp") << "still waiting";

    // The flag changes while the popup is already open, so the per-frame step has to pick it up.
    // One frame must be enough.
    manager()->setEnemyLeft(true);
    advance(kFrame);
    EXPECT_TRUE(modeOf<VersusResults>(popup).isEnemyLeftShown());
    EXPECT_EQ(imageOf(retryButton(popup)), "res/ingame/result_multi.webp");
    // The wait for the rematch must not block this press: the swapped button accepts taps again
    // and sends a search, while the rematch count stays at 1.
    press(popup, Popup::TAG_RETRY);
    ASSERT_EQ(sentCount(MSG_MULTI_QUICK), 1);
    EXPECT_EQ(host.withCode(MSG_MULTI_QUICK)[0].bytes.size(), 16u);
    EXPECT_EQ(sentCount(MSG_MULTI_REMATCH), 1);
    EXPECT_NE(popup->getParent(), nullptr) << "the popup stays until the host starts the match";
}

TEST_F(GameoverPopupVersusTest, OpponentGoneBeforeTheScreenGetsTheMatchSearchForGood)
{
    GameoverPopup* popup = openVersus(0, true);
    EXPECT_TRUE(modeOf<VersusResults>(popup).isEnemyLeftShown());
    EXPECT_EQ(imageOf(retryButton(popup)), "res/ingame/result_multi.webp");
    // The name marks this very node. If the per-frame step rebuilt the button's image, the new
    // node would lack the name and the check after the wait would fail.
    retryButton(popup)->getNormal()->setName("built");
    advance(0.2f);
    EXPECT_EQ(retryButton(popup)->getNormal()->getName(), "built") << "the per-frame step leaves it alone";
    press(popup, Popup::TAG_RETRY);
    press(popup, Popup::TAG_RETRY);
    EXPECT_EQ(sentCount(MSG_MULTI_QUICK), 2) << "each tap searches";
    EXPECT_EQ(sentCount(MSG_MULTI_REMATCH), 0);
}

// Each match's results count it once: a win or a loss, in the saved profile; a draw neither. The
// win count reports the versus achievements and the third leaderboard.
TEST_F(GameoverPopupVersusTest, ResultsCountTheMatchOnceAndSaveIt)
{
    struct Case {
        int win;
        int wins, losses;
    };
    // Resets the settings in its destructor, so they are put back even when a failed ASSERT
    // returns from the test early.
    const struct SettingsGo {
        ~SettingsGo() { GameSettings::reset(); }
    } settingsGo;
    // The third leaderboard gets the name "versus", by which the submissions are picked out below.
    ASSERT_TRUE(GameSettings::getInstance()->loadText(
        R"({"achievements": ["", "", "", "", "", "", "", "", "", "", "", "", "", ""],
        "leaderboards": ["stages", "classic", "versus"], "store_package": ""})"));
    // Each round starts from 3 wins and 2 losses: a win makes 4 and 2, a loss 3 and 3, and a draw
    // leaves 3 and 2.
    for (const Case c : {Case{1, 4, 2}, Case{-1, 3, 3}, Case{0, 3, 2}}) {
        SCOPED_TRACE(c.win);
        player()->setWinCount(3);
        player()->setLoseCount(2);
        host.requests.clear();
        GameoverPopup* popup = openVersus(c.win, false);
        // Using the view button and letting time pass must not count the match a second time.
        press(popup, Popup::TAG_VIEW);
        press(popup, Popup::TAG_VIEW);
        advance(0.5f);
        EXPECT_EQ(player()->getWinCount(), c.wins);
        EXPECT_EQ(player()->getLoseCount(), c.losses);
        // A separate object loaded from storage shows that the new counts were saved and not just
        // changed in memory.
        PlayerInfo saved;
        ASSERT_TRUE(saved.load());
        EXPECT_EQ(saved.getWinCount(), c.wins);
        EXPECT_EQ(saved.getLoseCount(), c.losses);
        // Adds 1 for each submission to "versus" that carries the expected win count. After a loss
        // or a draw that count is still 3, so reporting the unchanged number would be caught as
        // well.
        long submitted = 0;
        for (const HostRequest& r : host.withCode(MSG_SUBMIT_SCORE))
            submitted += r.texts[0] == "versus" && r.ints[0] == c.wins;
        EXPECT_EQ(submitted, c.win == 1 ? 1 : 0);
        popup->removeFromParent();
    }
}

TEST_F(GameoverPopupVersusTest, MenuButtonAndBackKeyLeaveTheMatchAndSlideToTheMenu)
{
    // The menu tells the host it is shown as it is built, as the real one does.
    SceneRoutes::setMenuScene([] {
        HostBridge::getInstance()->send(MSG_SCREEN, "MAIN");
        eng::RefPtr<eng::Scene> menu = eng::Scene::create();
        menu->setName("menu");
        return menu;
    });
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "menu button");
        GameoverPopup* popup = openVersus(0, false);
        // Drops what opening the popup sent, so the order check sees only what leaving causes.
        host.requests.clear();
        if (backKey) pressBack();
        else press(popup, Popup::TAG_MENU);
        // Keeps just the two codes of interest, in the order sent. Other requests may come between
        // them without failing the test.
        std::vector<int> order;
        for (const HostRequest& r : host.requests)
            if (r.code == MSG_MULTI_LEAVE || r.code == MSG_SCREEN) order.push_back(r.code);
        EXPECT_EQ(order, (std::vector<int>{MSG_MULTI_LEAVE, MSG_SCREEN})) << "the match is left first";
        // After one frame the slide itself is the running scene. The menu takes its place only
        // when the slide has ended, hence the longer wait that follows.
        advance(kFrame);
        EXPECT_NE(dynamic_cast<eng::TransitionSlideInL*>(director()->getRunningScene()), nullptr);
        advance(0.5f);
        EXPECT_EQ(runningName(), "menu");
        host.requests.clear();
    }
}

} // namespace
