/*
 * Plays classic games to their end and checks the results popup, the sounds, the payout and the
 * player's saved state. Most tests go through endClassic or startClassic and then endGame, which
 * hands back the popup whose content layer is searched by tag, position or type. The coin line
 * test skips the game and opens a popup alone from a score and a coin count. The player is shared
 * state that outlives a single game, so the loops close the game before the next pass and set or
 * read gold through player().
 */
#include <climits>
#include <filesystem>
#include "engine/nodes/Label.h"
#include "engine/nodes/SkeletonAnimation.h"
#include "gameplay/suspend/SuspendRecords.h"
#include "popups/GameoverPopupFixture.h"

namespace {

using Popup = GameoverPopup;

class GameoverPopupClassicTest : public GameoverPopupFixture {
protected:
    // Ends a classic game with the score and coins; the stored best and gold are set before.
    GameoverPopup* endClassic(int score, int coins, int best, int gold)
    {
        // The best and the gold are set before the start, the score and coins after it, since
        // those two belong to the running game. Returns null when the game does not start, so
        // callers assert on the result.
        player()->setClassicBest(best);
        player()->setGold(gold);
        if (!startClassic()) return nullptr;
        game->setScore(score);
        game->setEarnedCoins(coins);
        // Drops the sounds made so far, so a later countSound sees just those of the game's end.
        clearSounds();
        return endGame(-1);
    }
};

TEST_F(GameoverPopupClassicTest, PaysTheCoinsAndShowsTheScoreAgainstTheBest)
{
    struct Case {
        int score, coins, best;
        const char *scoreShown, *bestShown, *coinsShown;
    };
    // The first case stays below the best, so 5,000 remains. The second beats it, 9000 against
    // 5000, so the popup must already show the raised best, and zero coins still print a "0".
    for (const Case c : {Case{1234, 7, 5000, "1,234", "5,000", "7"}, Case{9000, 0, 5000, "9,000", "9,000", "0"}}) {
        SCOPED_TRACE(c.score);
        GameoverPopup* popup = endClassic(c.score, c.coins, c.best, 100);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(countSound(SOUND_WIN), 1) << "a classic end always sounds like a win";
        EXPECT_EQ(player()->getGold(), 100 + c.coins);
        EXPECT_EQ(player()->getClassicBest(), std::max(c.score, c.best));
        const eng::Node* content = popup->getContentLayer();
        EXPECT_EQ(numberAt(content, {360, 810}), c.scoreShown);
        EXPECT_EQ(numberAt(content, {560, 720}), c.bestShown);
        // Found by height alone, because the number's x moves with the width of the whole coin
        // line.
        const std::vector<SpriteNumber*> coinLine =
            findAll<SpriteNumber>(content, [](const SpriteNumber& n) { return n.getPositionY() == 535; });
        ASSERT_EQ(coinLine.size(), 1u);
        EXPECT_EQ(coinLine[0]->getText(), c.coinsShown);
        for (const auto& [tag, at] :
             {std::pair{Popup::TAG_MENU, eng::Vec2(160, 360)}, std::pair{Popup::TAG_RETRY, eng::Vec2(560, 360)},
              std::pair{Popup::TAG_SHARE, eng::Vec2(580, 870)}, std::pair{Popup::TAG_VIEW, Popup::kViewButtonAt},
              std::pair{Popup::TAG_REWARD_VIDEO, eng::Vec2(360, 1090)}}) {
            const Button* button = buttonWithTag(content, tag);
            ASSERT_NE(button, nullptr) << tag;
            EXPECT_EQ(button->getPosition(), at) << tag;
        }
        EXPECT_EQ(buttonWithTag(content, Popup::TAG_CONTINUE), nullptr) << "no continue in classic";
        EXPECT_EQ(buttonWithTag(content, Popup::TAG_NEXT), nullptr);
        closeGame();
        // Throws away the player in memory and loads again, so the gold checked next comes from
        // the saved file.
        PlayerInfo::reset();
        ASSERT_TRUE(player()->load());
        EXPECT_EQ(player()->getGold(), 100 + c.coins) << "the payout was saved";
    }
}

TEST_F(GameoverPopupClassicTest, CoinLineIsCentredOnItsWidth)
{
    // Blank art: coin 64 wide, cross 32, each digit or comma 45 at scale 0.6.
    struct Case {
        int coins;
        float coinX, crossX, numberX;
    };
    // Going from "7" to "1,234" adds four glyphs of 45 * 0.6 = 27, which is 108 in width. Centring
    // moves everything left by half of that, 54: the coin from 326 to 272, the cross from 401 to
    // 347, the number from 421 to 367.
    for (const Case c : {Case{7, 326, 401, 421}, Case{1234, 272, 347, 367}}) {
        SCOPED_TRACE(c.coins);
        GameoverPopup* popup = openAlone<ClassicResults>(10, c.coins);
        const eng::Node* content = popup->getContentLayer();
        const std::vector<eng::Sprite*> coin = spritesOf(content, "res/ingame/reward_coin.webp");
        const std::vector<eng::Sprite*> cross = spritesOf(content, "res/ingame/reward_x.webp");
        ASSERT_EQ(coin.size(), 1u);
        ASSERT_EQ(cross.size(), 1u);
        EXPECT_EQ(coin[0]->getPosition(), eng::Vec2(c.coinX, 535));
        EXPECT_EQ(cross[0]->getPosition(), eng::Vec2(c.crossX, 535));
        // numberAt gives "none" unless exactly one number sits at that point, so this checks the
        // place and not the text.
        EXPECT_NE(numberAt(content, {c.numberX, 535}), "none");
        const std::vector<eng::SkeletonAnimation*> spin = findAll<eng::SkeletonAnimation>(content);
        ASSERT_EQ(spin.size(), 1u);
        EXPECT_EQ(spin[0]->getPosition(), coin[0]->getPosition());
        popup->removeFromParent();
    }
}

TEST_F(GameoverPopupClassicTest, RetryStartsANewClassicGameAndMenuLeavesWithoutTheMatchMessage)
{
    player()->setReviewCount(0);
    GameoverPopup* popup = endClassic(50, 0, 0, 0);
    ASSERT_NE(popup, nullptr);
    press(popup->getContentLayer(), Popup::TAG_RETRY);
    advance(0.5f);
    ASSERT_NE(runningGame(), nullptr);
    // Here game still points at the game that ended, so a different pointer means retry built a
    // new screen.
    EXPECT_NE(runningGame(), game);
    EXPECT_TRUE(GameManager::getInstance()->isCorrectMode(GameScene::kModeClassic));
    EXPECT_EQ(sentCount(MSG_AD_INTERSTITIAL), 1);

    // endGame and shownPopup work through game, so it must point at the new screen before that one
    // is ended.
    game = runningGame();
    popup = endGame(-1);
    ASSERT_NE(popup, nullptr);
    press(popup->getContentLayer(), Popup::TAG_MENU);
    advance(0.5f);
    EXPECT_EQ(runningName(), "menu");
    EXPECT_EQ(sentCount(MSG_MULTI_LEAVE), 0);
}

// On a disk that takes no save (here the profile's name is taken by a folder), the suspended game
// is kept, so the game and its payout come back, and the player is told in one line.
TEST_F(GameoverPopupClassicTest, AResultThatCannotBeSavedKeepsTheSuspendedGameAndSaysSo)
{
    // The failing pass has to come last: the folder it puts in the profile's place is not removed
    // again in this test.
    for (const bool saves : {true, false}) {
        SCOPED_TRACE(saves);
        if (!saves) {
            player()->commitSave();
            // The file must go first, as a directory cannot be created under a name that a file
            // holds.
            std::filesystem::remove(PlayerInfo::filePath());
            std::filesystem::create_directory(PlayerInfo::filePath());
        }
        ASSERT_NE(startClassic(), nullptr);
        // Written after the start, so a suspended game exists for the end to delete or keep.
        writeWritable(tess::suspend::kClassicFileName, tess::suspend::encodeClassic(tess::suspend::ClassicRecord{}));
        game->setScore(900);
        game->setEarnedCoins(7);
        GameoverPopup* popup = endGame(-1);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(writableExists(tess::suspend::kClassicFileName), !saves);
        const eng::Node* line = popup->getContentLayer()->getChildByTag(GameoverPopup::kSaveFailedTag);
        EXPECT_EQ(line != nullptr, !saves);
        // With no line the cast gives null and the else branch passes; a node that is not a label
        // fails there.
        if (const auto* label = dynamic_cast<const eng::Label*>(line))
            EXPECT_EQ(label->getString(), StringUtil::getInstance()->getText("SAVE_FAILED"));
        else EXPECT_EQ(line, nullptr) << "the line is a label";
        closeGame();
    }
}

// Whatever a game says it earned, gold stops at the int range.
TEST_F(GameoverPopupClassicTest, ThePayoutSaturatesInsteadOfWrapping)
{
    // Gold starts 3 below the limit, so 7 coins would pass it by 4, and INT_MAX coins tests the
    // largest payout an int can carry.
    for (const int coins : {7, INT_MAX}) {
        SCOPED_TRACE(coins);
        ASSERT_NE(endClassic(900, coins, 5000, INT_MAX - 3), nullptr);
        EXPECT_EQ(player()->getGold(), INT_MAX);
        closeGame();
    }
}

} // namespace
