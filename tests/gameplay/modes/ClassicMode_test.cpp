/*
 * Plays classic games through the fixture and checks the top bar, the new-best cheer, the coins
 * and the change of block level. Starting gold and best score go into the player profile before
 * the game starts; a test then moves the score with setScore and drops a block or asks for a deal,
 * and checks what followed. A drop that clears nothing adds one point here, so 28 and 99999 are
 * set just short of the values under test.
 */
#include "gameplay/modes/ClassicMode.h"
#include "gameplay/modes/StageMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "core/StringUtil.h"
#include "engine/nodes/Label.h"

#include "gameplay/modes/ModesFixture.h"

namespace {

class ClassicModeTest : public ModesFixture {
protected:
    void SetUp() override
    {
        ModesFixture::SetUp();
        // Level 2 from 30 points on: it also deals the 2 x 2 square.
        writeFile("res/data/Classic_Data.csv", "score|level\n0|1\n30|2\n30|9\n");
        // The two lists differ in 641 alone, so finding 641 among the dealt shapes shows that
        // level 2 is in force.
        writeFile("res/data/BlockLv_Data.csv",
                  "level|excluded\n1|131,132,243,246,247,391,421,422,533,534,641,644,645,742,753,851,852\n"
                  "2|131,132,243,246,247,391,421,422,533,534,644,645,742,753,851,852\n");
    }

    // Row 0 full but for (0, 0), its first `coins` blocks with a coin; a single cell completes it
    // and the coins fly to the counter.
    void clearRowWithCoins(int coins)
    {
        for (int x = 1; x < 8; ++x) {
            // For coins = 2 the coins lie in columns 1 and 2. Column 0 stays open and gets none,
            // so a row holds 7 at most.
            game->board().at(x, 0).setBlock(100);
            game->board().at(x, 0).gold = x <= coins;
        }
        game->refreshBoard();
        dragTo(0, 0, 0);
        // A second of game time lets the coins land before a test reads the counter.
        advance(1.0f);
    }

    // Needs a block in each of the three slots, as right after a deal, because each one is
    // dereferenced.
    int goldPieces() const
    {
        int n = 0;
        for (int slot = 0; slot < 3; ++slot) n += game->getCandidate(slot)->isGold() ? 1 : 0;
        return n;
    }
};

TEST_F(ClassicModeTest, TopBarShowsTheGoldTheScoreLargeAndTheBestSmallUnderItsLabel)
{
    PlayerInfo::getInstance()->setClassicBest(12345);
    PlayerInfo::getInstance()->setGold(1100);
    ASSERT_NE(startClassic(), nullptr);
    ClassicMode* classic = part<ClassicMode>();
    ASSERT_NE(classic, nullptr);
    struct Expect {
        SpriteNumber* number;
        std::string text;
        eng::Vec2 at;
        int align;
        float scale;
    };
    for (const Expect& e : {Expect{classic->getCoinNumber(), "1,100", {75, 1062}, SpriteNumber::CENTER, 0.3f},
                            Expect{classic->getBestNumber(), "12,345", {555, 1070}, SpriteNumber::CENTER, 0.36f},
                            Expect{classic->getScoreNumber(), "0", {300, 1085}, SpriteNumber::CENTER, 0.9f}}) {
        SCOPED_TRACE(e.text);
        ASSERT_NE(e.number, nullptr);
        EXPECT_EQ(e.number->getParent(), game->getTopUi());
        EXPECT_EQ(e.number->getText(), e.text);
        EXPECT_EQ(e.number->getPosition(), e.at);
        EXPECT_EQ(e.number->getAlign(), e.align);
        EXPECT_FLOAT_EQ(e.number->getScaleX(), e.scale);
    }
    const eng::Label* label = classic->getBestLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), StringUtil::getInstance()->getText("SCORE_BEST"));
    EXPECT_GT(label->getPositionY(), classic->getBestNumber()->getPositionY()) << "the label is over the best";
    EXPECT_EQ(part<StageMode>(), nullptr);

    // The best shown follows a better score; passing it is cheered once.
    EXPECT_EQ(game->getChildByName(ClassicMode::kNewBestName), nullptr);
    // The drop makes this 12001, still under the best of 12345. The next one lifts 99999 to
    // 100000, past it, so score and best must then show the same text.
    game->setScore(12000);
    dragTo(0, 0, 0);
    EXPECT_EQ(classic->getBestNumber()->getText(), "12,345") << "not passed yet";
    game->setScore(99999);
    dragTo(1, 2, 2);
    EXPECT_EQ(classic->getScoreNumber()->getText(), "100,000");
    EXPECT_EQ(classic->getBestNumber()->getText(), "100,000");
    EXPECT_NE(game->getChildByName(ClassicMode::kNewBestName), nullptr);
    advance(2.0f);
    EXPECT_EQ(game->getChildByName(ClassicMode::kNewBestName), nullptr) << "the word goes by itself";
    dragTo(2, 3, 3);
    EXPECT_EQ(game->getChildByName(ClassicMode::kNewBestName), nullptr) << "only the first time";
}

// The counter is the player's gold: it follows the profile (gold spent in the shop during the
// game) and grows with every coin that lands.
TEST_F(ClassicModeTest, TheCoinCounterShowsThePlayersGoldWithTheCoinsCollected)
{
    PlayerInfo::getInstance()->setGold(100);
    ASSERT_NE(startClassic(), nullptr);
    const SpriteNumber* counter = requirePart<ClassicMode>().getCoinNumber();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getText(), "100");
    // No block is dropped before the next check: a single frame must be enough to show the lower
    // gold.
    PlayerInfo::getInstance()->setGold(40);
    advance(kFrame);
    EXPECT_EQ(counter->getText(), "40");
    // The counter adds the coins collected in this game to the profile's gold, 40 + 2 = 42, while
    // the profile itself stays at 40.
    clearRowWithCoins(2);
    EXPECT_EQ(counter->getText(), "42");
    EXPECT_EQ(PlayerInfo::getInstance()->getGold(), 40) << "the coins are paid with the results";
}

// No best yet (a first game) or a resumed game already past it: nothing to cheer.
TEST_F(ClassicModeTest, NoNewBestWithoutABestToBeatOrOnceItWasBeaten)
{
    for (const auto& [best, score] : {std::pair{0, 0}, std::pair{100, 500}}) {
        SCOPED_TRACE(best);
        PlayerInfo::getInstance()->setClassicBest(best);
        ASSERT_NE(startClassic(), nullptr);
        game->setScore(score);
        // Lets the mode see the resumed score first: 500 is already past 100 before the score goes
        // on to 1500, so the later drop passes nothing new.
        part<ClassicMode>()->drawClassicUI(*game);
        game->setScore(score + 1000);
        dragTo(0, 0, 0);
        EXPECT_EQ(game->getChildByName(ClassicMode::kNewBestName), nullptr);
        closeGame();
    }
}

TEST_F(ClassicModeTest, DealsHandOutCoinsAsTheScoreGrows)
{
    ASSERT_NE(startClassic(), nullptr);
    EXPECT_EQ(goldPieces(), 0);
    struct Step {
        int score;
        int gold;
        int coinScore;
    };
    // The steps share one game, so their order matters. One coin falls due per 50 points, at most
    // three a deal, and the coin score marks how far they are paid. At 240 four are due: three go
    // out, leaving it at 150, and the next deal gives the fourth and moves it to 200.
    for (const Step s : {Step{49, 0, 0}, Step{40, 0, 0}, Step{240, 3, 150}, Step{240, 1, 200}, Step{250, 1, 250}}) {
        SCOPED_TRACE(s.score);
        game->setScore(s.score);
        game->createDPBlock(false);
        EXPECT_EQ(goldPieces(), s.gold);
        EXPECT_EQ(game->getCoinScore(), s.coinScore);
    }
}

TEST_F(ClassicModeTest, ClearingCoinSquaresCountsEachCoinOnce)
{
    ASSERT_NE(startClassic(), nullptr);
    clearRowWithCoins(3);
    EXPECT_EQ(game->getEarnedCoins(), 3);
    EXPECT_EQ(requirePart<ClassicMode>().getCoinNumber()->getText(), "3");
    EXPECT_EQ(countSound(SOUND_GOLD), 3);
}

TEST_F(ClassicModeTest, PassingAThresholdChangesTheShapesOfTheNextDeal)
{
    ASSERT_NE(startClassic(), nullptr);
    const auto deals641 = [this] {
        const auto& list = game->dealer().dealList();
        return std::find(list.begin(), list.end(), 641) != list.end();
    };
    EXPECT_EQ(game->getBlockLevel(), 1);
    // The first drop makes 29, still level 1; the second makes exactly 30, which is enough for
    // level 2.
    game->setScore(28);
    dragTo(0, 5, 5);
    EXPECT_EQ(game->getBlockLevel(), 1);
    EXPECT_FALSE(deals641());
    dragTo(1, 6, 6);
    // The first row with threshold 30 decides.
    EXPECT_EQ(game->getBlockLevel(), 2);
    EXPECT_TRUE(deals641());
}

} // namespace
