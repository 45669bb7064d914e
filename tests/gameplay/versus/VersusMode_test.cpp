/*
 * Runs a versus match from the player's side and checks the clock, both lives, the numbers drawn,
 * the attacks sent and the ways a match ends. The player's drops leave as records through the
 * recording host; what the opponent, host or referee does comes in through NativeEntryPoints and
 * is taken up when a frame runs. Tests therefore step single frames between a cause and its
 * effect. A win or loss is reported to the host about a second after the game over shows, and a
 * draw isn't reported.
 */
#include "gameplay/versus/VersusMode.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/bridge/NativeEntryPoints.h"
#include "engine/nodes/Label.h"
#include "gameplay/versus/VersusFixture.h"

namespace {

class VersusModeTest : public VersusFixture {};

// The five bytes a peer would send for a drop: type 3, then the gain with its highest byte first.
std::vector<std::uint8_t> record(std::int32_t gain)
{
    const auto bytes = MULTI_DATA::make(3, gain).toBytes();
    return {bytes.begin(), bytes.end()};
}

// Looks at direct children only and returns the first sprite with that image path, or null.
const eng::Sprite* spriteShowing(const eng::Node* parent, const std::string& image)
{
    for (const auto& child : parent->getChildren()) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
        if (sprite && sprite->getImagePath() == image) return sprite;
    }
    return nullptr;
}

TEST_F(VersusModeTest, OnlyAVersusGameGetsThePart)
{
    // Overrides the mode from SetUp(). It has to come before open(), because the parts are chosen
    // while the scene is built.
    GameManager::getInstance()->setGameMode(GameScene::kModeClassic);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(versus(), nullptr);
    EXPECT_EQ(startPopup(), nullptr);
}

// Every word from the text tables: the own name and the word over each life.
TEST_F(VersusModeTest, DisplayShowsClockFlagsNamesAndLives)
{
    host.texts[HostText::National] = "KR";
    GameManager::getInstance()->setEnemyNational("JP");
    GameManager::getInstance()->setEnemyName("Kenji");
    // The images are written before open(), which builds the display from them.
    writeBlankImage(dir, "res/ingame/3multi/multi_time.webp", 200, 80);
    for (const char* flag : {"res/flag_middle/KR.webp", "res/flag_middle/JP.webp"}) writeBlankImage(dir, flag, 60, 40);
    ASSERT_NE(open(), nullptr);
    const VersusHud& hud = versus()->hud();

    const eng::Node* frame = hud.getTimeGauge()->getParent();
    EXPECT_EQ(frame->getParent(), game);
    EXPECT_EQ(frame->getPosition(), eng::Vec2(360, 1085));
    EXPECT_EQ(hud.getTimeGauge()->getPosition(), eng::Vec2(33, 40));
    EXPECT_TRUE(hud.getTimeGauge()->isReverseDirection());
    EXPECT_EQ(hud.getTimeGauge()->getPercentage(), 100);
    EXPECT_EQ(hud.getTimeNumber()->getPosition(), eng::Vec2(120, 40));
    EXPECT_EQ(hud.getTimeNumber()->getText(), "60");

    const eng::Node* top = game->getTopUi();
    EXPECT_EQ(hud.getMyLifeNumber()->getParent(), top);
    EXPECT_EQ(hud.getMyLifeNumber()->getPosition(), eng::Vec2(190, 975));
    EXPECT_EQ(hud.getEnemyLifeNumber()->getPosition(), eng::Vec2(530, 975));
    EXPECT_FLOAT_EQ(hud.getEnemyLifeNumber()->getScaleX(), 0.64f);
    EXPECT_EQ(hud.getMyLifeNumber()->getText(), "300");
    EXPECT_EQ(hud.getEnemyLifeNumber()->getText(), "300");

    const eng::Sprite* mine = spriteShowing(top, "res/flag_middle/KR.webp");
    const eng::Sprite* theirs = spriteShowing(top, "res/flag_middle/JP.webp");
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(mine->getPosition(), eng::Vec2(70, 975));
    EXPECT_EQ(theirs->getPosition(), eng::Vec2(650, 975));
    // Labels are gathered in child order, so the comparison also fixes their order and fails on
    // any extra label among the top children.
    std::vector<std::pair<std::string, eng::Vec2>> labels;
    for (const auto& child : top->getChildren())
        if (const auto* label = dynamic_cast<const eng::Label*>(child.get()))
            labels.emplace_back(label->getString(), label->getPosition());
    const std::vector<std::pair<std::string, eng::Vec2>> expected{
        {"ICH", {165, 915}}, {"LEBEN", {190, 1013}}, {"Kenji", {555, 915}}, {"LEBEN", {530, 1013}}};
    EXPECT_EQ(labels, expected);
}

// A hit the player takes pops its points beside the own life, which jolts; the pop goes by
// itself. The opponent's falling life pops nothing (the attack flies there instead).
TEST_F(VersusModeTest, EachHitOnTheOwnLifePopsItsPoints)
{
    ASSERT_NE(startMatch(), nullptr);
    const std::vector<std::uint8_t> bytes = record(31);
    NativeEntryPoints::receiveByte(MSG_MULTI_DATA, bytes.data(), 5);
    frames(1);
    const VersusHud& hud = versus()->hud();
    const eng::Node* top = game->getTopUi();
    const auto* hit = dynamic_cast<const eng::Label*>(top->getChildByName(VersusHud::kHitName));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->getString(), "-31");
    EXPECT_GT(hit->getPositionX(), hud.getMyLifeNumber()->getPositionX()) << "beside the own life";
    // 360 is midway between the flags at 70 and 650, so the points stay on the player's own half.
    EXPECT_LT(hit->getPositionX(), 360.0f);
    // Six frames in, the jolt is under way; 0.64 is the scale at rest.
    frames(6);
    EXPECT_GT(hud.getMyLifeNumber()->getScaleX(), 0.64f) << "the number jolts";
    // The pop's lifetime in frames, plus two to spare. After that the label is gone and the number
    // is back at its resting scale.
    frames(static_cast<int>(VersusHud::kHitTime * 60) + 2);
    EXPECT_EQ(top->getChildByName(VersusHud::kHitName), nullptr);
    EXPECT_FLOAT_EQ(hud.getMyLifeNumber()->getScaleX(), 0.64f);

    // Shape 311 is a single cell, enough to lower the opponent's life by 1.
    dropShape(311);
    frames(1);
    EXPECT_LT(versus()->getEnemyLife(), 300);
    EXPECT_EQ(top->getChildByName(VersusHud::kHitName), nullptr);
}

// The clock counts frame time; the warning plays once, also when one long frame jumps past 5 s.
TEST_F(VersusModeTest, ClockCountsDownAndWarnsOnce)
{
    struct Case {
        const char* name;
        float stutter; // one frame this long right before the 5 s mark (0: steady frames)
    };
    for (const Case c : {Case{"steady", 0}, Case{"stutter", 1.5f}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(startMatch(), nullptr);
        // Drops the sounds of the countdown, so only those of the running match are counted.
        clearSounds();
        play(30);
        EXPECT_NEAR(versus()->getTimeLeft(), 30, 0.05f);
        // The number drops the fraction: 29.98 s left shows as 29.
        EXPECT_EQ(versus()->hud().getTimeNumber()->getNum(), static_cast<int>(versus()->getTimeLeft()));
        EXPECT_NEAR(versus()->hud().getTimeGauge()->getPercentage(), 50, 0.1f);

        // 30 + 24.5 s leave about 5.5 s, just short of the warning.
        play(24.5f);
        EXPECT_GT(versus()->getTimeLeft(), 5);
        EXPECT_EQ(countSound(SOUND_TIME_WARN), 0);
        // The long frame goes from about 5.5 s to 4 s without stopping near 5, so the warning
        // can't depend on seeing an exact value. With steady frames the next second passes the
        // mark, from 5.5 s to 4.5 s.
        if (c.stutter > 0) frames(1, c.stutter);
        play(1);
        EXPECT_LE(versus()->getTimeLeft(), 5);
        EXPECT_EQ(countSound(SOUND_TIME_WARN), 1);
        // More frames below the mark mustn't sound it again.
        play(3);
        EXPECT_EQ(countSound(SOUND_TIME_WARN), 1);
        EXPECT_TRUE(versus()->isWarningPlayed());
        TearDown();
        SetUp();
    }
}

TEST_F(VersusModeTest, TimeOutEndsTheGameAsADrawWithoutAResultMessage)
{
    int resultsShown = 0;
    // Counts how often the results are asked for and gives back an empty node instead of the real
    // popup.
    GameScene::setResultsPopupHook([&](GameScene&) {
        ++resultsShown;
        return eng::Node::create();
    });
    ASSERT_NE(startMatch(), nullptr);
    // 59.9 s and then 0.2 s put the checks on either side of the 60 s limit.
    play(59.9f);
    EXPECT_FALSE(game->isGameOverShown());
    play(0.2f);
    EXPECT_TRUE(game->isGameOverShown());
    EXPECT_FALSE(versus()->isRunning());
    EXPECT_EQ(versus()->hud().getTimeGauge()->getPercentage(), 0);
    EXPECT_EQ(versus()->hud().getTimeNumber()->getText(), "0");
    EXPECT_EQ(GameManager::getInstance()->getWin(), 0);

    // The clock must stand still once the game has ended, while the results popup is still on its
    // way.
    const float stopped = versus()->getTimeLeft();
    play(1.1f);
    EXPECT_EQ(versus()->getTimeLeft(), stopped);
    EXPECT_EQ(resultsShown, 1);
    EXPECT_EQ(sent(MSG_MULTI_WIN) + sent(MSG_MULTI_LOSE), 0u);
}

// Every drop sends its gain as 3 then the big-endian number; the opponent's counter follows a frame later.
TEST_F(VersusModeTest, EveryDropSendsItsGainAsTheAttackRecord)
{
    struct Case {
        const char* name;
        bool twoLines;
        std::vector<std::uint8_t> bytes;
    };
    for (const Case& c : {Case{"one cell", false, {3, 0, 0, 0, 1}}, Case{"row and column", true, {3, 0, 0, 0, 31}}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(startMatch(), nullptr);
        if (c.twoLines) {
            // Fills row and column 0 except their shared corner (0, 0). The single cell dropped
            // there completes both lines, and the gain is 31 instead of 1.
            for (int i = 1; i < 8; ++i) {
                fill(0, i);
                fill(i, 0);
            }
        }
        dropShape(311);
        EXPECT_EQ(attacksSent(), std::vector<std::vector<std::uint8_t>>{c.bytes});
        // Both gains are below 256, so the last byte holds the whole number.
        const int gain = c.bytes[4];
        EXPECT_EQ(versus()->getEnemyLife(), 300 - gain);
        // The life itself falls with the drop, but the number drawn still shows the old value
        // until the next frame.
        EXPECT_EQ(versus()->hud().getEnemyLifeNumber()->getNum(), 300);
        frames(1);
        EXPECT_EQ(versus()->hud().getEnemyLifeNumber()->getNum(), 300 - gain);
        EXPECT_FALSE(game->isGameOverShown());
        TearDown();
        SetUp();
    }
}

// A gain larger than the remaining life stops at 0. The drop only lowers the life; the frame after
// it ends the game, and the win message follows later still.
TEST_F(VersusModeTest, ADropOf489TakesTheOpponentToZeroAndWinsNextFrame)
{
    ASSERT_NE(startMatch(), nullptr);
    // Fills the rest of three rows and three columns, leaving the 3 by 3 corner at (0, 0) open.
    // The nine-cell shape closes all six lines at once.
    for (int a = 0; a < 3; ++a) {
        for (int b = 3; b < 8; ++b) {
            fill(a, b);
            fill(b, a);
        }
    }
    dropShape(nineCellShape());
    // The gain needs two bytes here: 0x01E9 is 256 + 233 = 489.
    EXPECT_EQ(attacksSent().back(), (std::vector<std::uint8_t>{3, 0, 0, 0x01, 0xE9}));
    EXPECT_EQ(versus()->getEnemyLife(), 0);
    EXPECT_FALSE(game->isGameOverShown());
    frames(1);
    EXPECT_TRUE(game->isGameOverShown());
    EXPECT_EQ(GameManager::getInstance()->getWin(), 1);
    EXPECT_EQ(versus()->hud().getEnemyLifeNumber()->getText(), "0");
    EXPECT_EQ(sent(MSG_MULTI_WIN), 0u);
    play(1.1f);
    EXPECT_EQ(sent(MSG_MULTI_WIN), 1u);
    EXPECT_EQ(sent(MSG_MULTI_LOSE), 0u);
}

// Both records are waiting before the first frame, yet each frame applies one, in order of
// arrival: 300 - 10 = 290, then 290 - 20 = 270. The number drawn keeps step with the life.
TEST_F(VersusModeTest, QueuedRecordsAreTakenOneAFrame)
{
    ASSERT_NE(startMatch(), nullptr);
    for (const std::int32_t gain : {10, 20}) {
        const std::vector<std::uint8_t> bytes = record(gain);
        NativeEntryPoints::receiveByte(MSG_MULTI_DATA, bytes.data(), 5);
    }
    frames(1);
    EXPECT_EQ(versus()->getMyLife(), 290);
    EXPECT_EQ(versus()->hud().getMyLifeNumber()->getText(), "290");
    frames(1);
    EXPECT_EQ(versus()->getMyLife(), 270);
    EXPECT_EQ(versus()->hud().getMyLifeNumber()->getText(), "270");
    EXPECT_FALSE(game->isGameOverShown());
}

// A record that could only raise a life, or is of another type, leaves it as it was.
TEST_F(VersusModeTest, RecordsThatWouldRaiseALifeChangeNothing)
{
    ASSERT_NE(startMatch(), nullptr);
    // INT_MIN is the extreme case: 300 minus it doesn't fit in 32 bits. The last two records have
    // a fitting number but a type other than 3.
    for (const MULTI_DATA& data :
         {MULTI_DATA::make(3, -50), MULTI_DATA::make(3, INT_MIN), MULTI_DATA::make(4, 100), MULTI_DATA::make(0, 100)})
        GameManager::getInstance()->pushMultiData(data);
    // Six frames are enough for four records even at one a frame; they must leave the queue
    // although they change nothing.
    frames(6);
    EXPECT_EQ(GameManager::getInstance()->getMultiDataCount(), 0u);
    EXPECT_EQ(versus()->getMyLife(), 300);
    EXPECT_EQ(versus()->hud().getMyLifeNumber()->getText(), "300");
    EXPECT_FALSE(game->isGameOverShown());
}

// A peer's flood of junk ahead of a lethal attack: the attack lands on the next frame.
TEST_F(VersusModeTest, ALethalAttackBehindAFloodOfJunkLandsAtOnce)
{
    ASSERT_NE(startMatch(), nullptr);
    const std::uint8_t junk[5] = {9, 0, 0, 0, 50};
    // At one record a frame, 5000 would take over 83 s, longer than the match. Records of another
    // type therefore mustn't use up a frame's turn.
    for (int i = 0; i < 5000; ++i) NativeEntryPoints::receiveByte(MSG_MULTI_DATA, junk, 5);
    // 0x012C is 300, the whole starting life.
    const std::uint8_t lethal[5] = {3, 0, 0, 1, 0x2C};
    NativeEntryPoints::receiveByte(MSG_MULTI_DATA, lethal, 5);
    frames(1);
    EXPECT_EQ(versus()->getMyLife(), 0);
    EXPECT_TRUE(game->isGameOverShown());
}

// Checks the attack that just reaches 0 and the largest signed 32-bit number. Both must leave the
// life at exactly 0, never below, and end in one loss message.
TEST_F(VersusModeTest, OwnLifeAtZeroLosesAndReportsTheLoss)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    for (const Case& c :
         {Case{"exactly 300", {3, 0, 0, 1, 0x2C}}, Case{"largest number", {3, 0x7F, 0xFF, 0xFF, 0xFF}}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(startMatch(), nullptr);
        NativeEntryPoints::receiveByte(MSG_MULTI_DATA, c.bytes.data(), 5);
        frames(1);
        EXPECT_EQ(versus()->getMyLife(), 0);
        EXPECT_EQ(versus()->hud().getMyLifeNumber()->getText(), "0");
        EXPECT_TRUE(game->isGameOverShown());
        EXPECT_EQ(GameManager::getInstance()->getWin(), -1);
        play(1.1f);
        EXPECT_EQ(sent(MSG_MULTI_LOSE), 1u);
        EXPECT_EQ(sent(MSG_MULTI_WIN), 0u);
        TearDown();
        SetUp();
    }
}

// The host's word on the match ends the game on the next frame and is answered with the result.
TEST_F(VersusModeTest, AResultFromTheHostEndsTheGame)
{
    // The host's code tells how the opponent fared, so the player's result is the reverse: a WIN
    // received counts as -1 and is answered with LOSE. An opponent who left gives the player the
    // win.
    struct Case {
        int code;
        int win;
        int reply;
    };
    for (const Case c : {Case{MSG_MULTI_WIN, -1, MSG_MULTI_LOSE}, Case{MSG_MULTI_LOSE, 1, MSG_MULTI_WIN},
                         Case{MSG_MULTI_ENEMY_LEFT, 1, MSG_MULTI_WIN}}) {
        SCOPED_TRACE(c.code);
        ASSERT_NE(startMatch(), nullptr);
        NativeEntryPoints::receive(c.code);
        frames(1);
        EXPECT_TRUE(game->isGameOverShown());
        // The frame that ends the game also takes back the host's finish flag.
        EXPECT_FALSE(GameManager::getInstance()->isGameFinish());
        EXPECT_EQ(GameManager::getInstance()->getWin(), c.win);
        play(1.1f);
        EXPECT_EQ(sent(c.reply), 1u);
        // The total over both codes shows that the expected reply is the only result sent.
        EXPECT_EQ(sent(MSG_MULTI_WIN) + sent(MSG_MULTI_LOSE), 1u);
        TearDown();
        SetUp();
    }
}

// Against a referee only its result ends the match: its clock sets the game's, a lost link holds
// it under "connection lost, waiting", a life at 0 and the time out leave the game waiting, and its result (a draw
// here) ends the game on the next frame with nothing reported back.
TEST_F(VersusModeTest, AgainstARefereeOnlyItsResultEndsTheMatch)
{
    ASSERT_NE(startMatch(), nullptr);
    // The referee's clock counts tenths of a second: 300 sets 30 s.
    NativeEntryPoints::receiveInt(MSG_MULTI_CLOCK, 300);
    frames(1);
    EXPECT_NEAR(versus()->getTimeLeft(), 30.0f, 0.05f);
    // 1 reports the link lost and 0 reports it back. Two seconds pass in between without the clock
    // moving.
    NativeEntryPoints::receiveInt(MSG_MULTI_LINK, 1);
    play(2);
    EXPECT_NEAR(versus()->getTimeLeft(), 30.0f, 0.05f) << "held while the link is lost";
    EXPECT_TRUE(versus()->linkOverlay().isShown());
    NativeEntryPoints::receiveInt(MSG_MULTI_LINK, 0);
    frames(1);
    EXPECT_FALSE(versus()->linkOverlay().isShown());
    const std::vector<std::uint8_t> lethal{3, 0, 0, 1, 0x2C};
    NativeEntryPoints::receiveByte(MSG_MULTI_DATA, lethal.data(), 5);
    // Longer than the 30 s left, so the life and the time have both run out by now, and either
    // would end a game without a referee.
    play(31);
    EXPECT_EQ(versus()->getMyLife(), 0);
    EXPECT_EQ(versus()->hud().getTimeNumber()->getText(), "0");
    EXPECT_FALSE(game->isGameOverShown()) << "waiting for the referee";
    // 0 is a draw, and it stands although the player's own life is at 0.
    NativeEntryPoints::receiveInt(MSG_MULTI_RESULT, 0);
    frames(1);
    EXPECT_TRUE(game->isGameOverShown());
    EXPECT_EQ(GameManager::getInstance()->getWin(), 0);
    play(1.1f);
    EXPECT_EQ(sent(MSG_MULTI_WIN) + sent(MSG_MULTI_LOSE), 0u);
}

} // namespace
