/*
 * Plays matches against VersusBot on a fixed clock and checks what reaches the player's side.
 * Tests call search() to ask for an opponent, hand over the player's messages through relay(), and
 * step frames to let the bot's time pass. Its answers are read from GameManager, and run() empties
 * the attack queue there into arrivals after each frame. A match needs its steps in order: search,
 * the wait until it forms, ready, countdown, play.
 */
#include "host/desktop/VersusBot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/GameManager.h"
#include "core/bridge/HostBridge.h"
#include "core/bridge/Message.h"
#include "support/EngineFixture.h"

namespace {

// A bot on a fresh engine; the game side is GameManager's state, as the bridge leaves it.
class VersusBotTest : public EngineFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    // Tests that play several matches also call this by hand, each time after TearDown(), so it
    // clears the arrivals and the time as well as the engine and game state.
    void SetUp() override
    {
        EngineFixture::SetUp();
        GameManager::reset();
        GameClock::setFixed(1234);
        bot = std::make_unique<VersusBot>();
        arrivals.clear();
        _now = 0;
    }
    // The bot is destroyed first, while the bridge and the game state it works with are still up.
    void TearDown() override
    {
        bot.reset();
        HostBridge::removeInstance();
        GameClock::setFixed(std::nullopt);
        GameManager::reset();
        EngineFixture::TearDown();
    }

    // A body of 16 bytes, "KR" followed by zeros, goes with each code; attack() puts its own
    // record in place of it.
    static HostRequest request(int code)
    {
        HostRequest r;
        r.code = code;
        r.form = HostRequest::Form::Bytes;
        r.bytes.assign(16, 0);
        r.bytes[0] = 'K';
        r.bytes[1] = 'R';
        return r;
    }
    // The record is type 3 followed by the points as a big-endian number: 300 points become 3, 0,
    // 0, 1, 0x2C.
    static HostRequest attack(std::int32_t points)
    {
        HostRequest r = request(MSG_MULTI_DATA);
        const auto bytes = MULTI_DATA::make(3, points).toBytes();
        r.bytes.assign(bytes.begin(), bytes.end());
        return r;
    }

    // Each record the bot sent, with the time it arrived.
    struct Arrival {
        float time;
        std::int32_t points;
        // Times are compared exactly. That works for a replay because both runs add the same frame
        // time the same number of times.
        friend bool operator==(const Arrival&, const Arrival&) = default;
    };
    void run(float seconds)
    {
        // Rounded to whole frames, so 0.05 s is 3 frames and a quotient just under a whole number
        // loses none.
        const int count = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < count; ++i) {
            step();
            // Moved on before the queue is read, so a record carries the time at the end of the
            // frame that sent it.
            _now += kFrame;
            // Reading a record also takes it off the queue, which is what ends this loop.
            while (GameManager::getInstance()->getMultiDataCount() > 0) {
                const MULTI_DATA data = GameManager::getInstance()->getMultiData();
                EXPECT_EQ(data.type, 3);
                arrivals.push_back({_now, data.getValue()});
            }
        }
    }
    // Search, match, ready: the bot's clock starts kCountdown after the return.
    void startMatch()
    {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(bot->search(request(MSG_MULTI_QUICK)));
        // Three frames beyond the search time, so rounding in the summed frame times can't leave
        // the match unformed.
        run(VersusBot::kSearchTime + 0.05f);
        bot->relay(request(MSG_MULTI_READY));
    }

    std::unique_ptr<VersusBot> bot;
    std::vector<Arrival> arrivals;
    // Seconds stepped by run() since SetUp(); the drop times are measured on this scale.
    float _now = 0;
};

// Ready is no search, and a rematch needs an opponent from an earlier match, so a new bot refuses
// both. The two runs then look 0.1 s before and 0.1 s after the search time.
TEST_F(VersusBotTest, ASearchFormsAMatchAfterAShortWait)
{
    EXPECT_FALSE(bot->search(request(MSG_MULTI_READY)));
    EXPECT_FALSE(bot->search(request(MSG_MULTI_REMATCH)));
    ASSERT_TRUE(bot->search(request(MSG_MULTI_QUICK)));
    GameManager* manager = GameManager::getInstance();
    run(VersusBot::kSearchTime - 0.1f);
    EXPECT_EQ(manager->getGameMode(), 0);
    EXPECT_EQ(bot->getState(), VersusBot::State::Forming);

    run(0.2f);
    EXPECT_EQ(bot->getState(), VersusBot::State::Waiting);
    EXPECT_TRUE(manager->isCorrectMode(4));
    EXPECT_EQ(bot->getNational().size(), 2u);
    EXPECT_EQ(manager->getEnemyNational(), bot->getNational());
    EXPECT_EQ(manager->getEnemyName(), bot->getName());
    EXPECT_FALSE(manager->isEnemyLeft());
}

// Ready is answered at once; play starts after the countdown with one drop every 1.5 to 4 s,
// each sent as its gain; at 60 s the game ends undecided and nothing is reported.
TEST_F(VersusBotTest, AnswersReadyThenPlaysItsMinuteAndSendsEachGain)
{
    startMatch();
    const float start = _now;
    run(kFrame);
    EXPECT_TRUE(GameManager::getInstance()->isReadyForStart());
    // With the frame already run, this stops about 0.08 s short of the earliest possible first
    // drop, so no attack may have arrived.
    run(VersusBot::kCountdown + VersusBot::kMinThink - 0.1f);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(bot->getState(), VersusBot::State::Playing);

    // The time already played is added to a full match time, so this run goes past the end of the
    // game.
    run(VersusBot::kMatchTime);
    EXPECT_EQ(bot->getState(), VersusBot::State::Finished);
    EXPECT_EQ(bot->getWin(), 0);
    ASSERT_EQ(arrivals.size(), bot->getDrops().size());
    // With at most 4 s between drops, 60 s hold at least 60 / 4 = 15 of them.
    ASSERT_GE(arrivals.size(), 15u);
    // The first drop has none before it, so its gap is measured from the end of the countdown.
    float previous = start + VersusBot::kCountdown;
    std::int32_t total = 0;
    for (size_t i = 0; i < arrivals.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arrivals[i].points, bot->getDrops()[i].gain);
        const float gap = arrivals[i].time - previous;
        // Drops land on frame boundaries, so each limit is widened by one frame.
        EXPECT_GE(gap, VersusBot::kMinThink - kFrame);
        EXPECT_LE(gap, VersusBot::kMaxThink + kFrame);
        EXPECT_LE(arrivals[i].time, start + VersusBot::kCountdown + VersusBot::kMatchTime + kFrame);
        previous = arrivals[i].time;
        total += arrivals[i].points;
    }
    // The bot keeps the player's life by subtracting its own gains from 300, stopping at 0.
    EXPECT_EQ(bot->getEnemyLife(), std::max(0, 300 - total));
    EXPECT_EQ(GameManager::getInstance()->getWin(), 0);
    EXPECT_FALSE(GameManager::getInstance()->isGameFinish());
}

// The bot's result reaches the game a second after its end, as the opponent's results popup
// reports; it leaves a while later.
TEST_F(VersusBotTest, ReportsItsResultThenLeaves)
{
    struct Case {
        const char* name;
        HostRequest fromPlayer;
        int botWin;
        int playerWin;
    };
    // A win for the player is a loss for the bot, so the two results have opposite signs. The
    // attack of 300 takes the bot's whole life and ends the game without a result message from the
    // player.
    for (const Case& c : {Case{"its life gone", attack(300), -1, 1}, Case{"player won", request(MSG_MULTI_WIN), -1, 1},
                          Case{"player lost", request(MSG_MULTI_LOSE), 1, -1}}) {
        SCOPED_TRACE(c.name);
        startMatch();
        run(VersusBot::kCountdown + 0.1f);
        bot->relay(c.fromPlayer);
        EXPECT_EQ(bot->getState(), VersusBot::State::Finished);
        EXPECT_EQ(bot->getWin(), c.botWin);
        const size_t drops = bot->getDrops().size();
        GameManager* manager = GameManager::getInstance();
        // Stops 0.1 s before the report is due; the next run ends 0.1 s after it.
        run(VersusBot::kReportDelay - 0.1f);
        EXPECT_FALSE(manager->isGameFinish());
        run(0.2f);
        EXPECT_TRUE(manager->isGameFinish());
        EXPECT_EQ(manager->getWin(), c.playerWin);
        EXPECT_FALSE(manager->isEnemyLeft());
        run(VersusBot::kStayTime);
        EXPECT_TRUE(manager->isEnemyLeft());
        EXPECT_EQ(bot->getState(), VersusBot::State::Idle);
        // The count taken at the end still holds: a finished bot makes no more drops.
        EXPECT_EQ(bot->getDrops().size(), drops);
        // Each case needs a new bot and clean game state. The framework's own TearDown() matches
        // the last SetUp().
        TearDown();
        SetUp();
    }
}

// Only the first of the three attacks counts: 300 - 40 = 260. The second would lift the life to
// 760.
TEST_F(VersusBotTest, AnAttackThatWouldRaiseItsLifeChangesNothing)
{
    startMatch();
    run(VersusBot::kCountdown + 0.1f);
    bot->relay(attack(40));
    bot->relay(attack(-500));
    HostRequest shortRecord = attack(100);
    // Four bytes cut off the last byte of the number, the one that holds the 100.
    shortRecord.bytes.resize(4);
    bot->relay(shortRecord);
    EXPECT_EQ(bot->getMyLife(), 260);
    EXPECT_EQ(bot->getState(), VersusBot::State::Playing);
}

// Leaving in mid-game sends the bot straight to Idle: it reports no result and doesn't announce
// that it left, even after the match and stay times have passed.
TEST_F(VersusBotTest, APlayerWhoLeavesStopsTheBot)
{
    startMatch();
    run(VersusBot::kCountdown + 5);
    bot->relay(request(MSG_MULTI_LEAVE));
    const size_t sent = arrivals.size();
    run(VersusBot::kMatchTime + VersusBot::kStayTime);
    EXPECT_EQ(arrivals.size(), sent);
    EXPECT_EQ(bot->getState(), VersusBot::State::Idle);
    EXPECT_FALSE(GameManager::getInstance()->isGameFinish());
    EXPECT_FALSE(GameManager::getInstance()->isEnemyLeft());
}

// A search taken back before the match forms: no match, no name, nothing sent later.
TEST_F(VersusBotTest, ALeaveWhileSearchingFormsNoMatch)
{
    ASSERT_TRUE(bot->search(request(MSG_MULTI_QUICK)));
    run(VersusBot::kSearchTime / 2);
    bot->relay(request(MSG_MULTI_LEAVE));
    run(VersusBot::kSearchTime + VersusBot::kMatchTime);
    EXPECT_EQ(bot->getState(), VersusBot::State::Idle);
    EXPECT_EQ(GameManager::getInstance()->getGameMode(), 0);
    EXPECT_TRUE(arrivals.empty());
}

// The bot can be asked again while it lingers after a game. The rematch forms after kRematchTime,
// keeps the opponent's name and country, and clears the old result, which was a win for the bot.
TEST_F(VersusBotTest, ARematchIsTakenWhileTheBotIsStillThere)
{
    startMatch();
    run(VersusBot::kCountdown + 0.1f);
    bot->relay(request(MSG_MULTI_LOSE));
    const std::string name = bot->getName(), national = bot->getNational();
    ASSERT_TRUE(bot->search(request(MSG_MULTI_REMATCH)));
    run(VersusBot::kRematchTime + 0.05f);
    EXPECT_EQ(bot->getState(), VersusBot::State::Waiting);
    EXPECT_EQ(bot->getName(), name);
    EXPECT_EQ(bot->getNational(), national);
    EXPECT_EQ(bot->getWin(), 0);

    // Once it has left, only a new search finds a match.
    bot->relay(request(MSG_MULTI_READY));
    run(VersusBot::kCountdown + 0.1f);
    bot->relay(request(MSG_MULTI_WIN));
    // The stay is counted from the end of the game, so the report delay isn't added here.
    run(VersusBot::kStayTime + 0.1f);
    EXPECT_FALSE(bot->search(request(MSG_MULTI_REMATCH)));
    EXPECT_TRUE(bot->search(request(MSG_MULTI_QUICK)));
}

// The same clock value replays the same opponent, drops and timing; another gives another game.
TEST_F(VersusBotTest, AFixedSeedReplaysTheMatch)
{
    struct Match {
        std::string name, national;
        std::vector<Arrival> arrivals;
    };
    const auto playMatch = [this](std::time_t seed) {
        TearDown();
        SetUp();
        // SetUp() has already built the bot under clock 1234. The seeds can only make a difference
        // because the bot reads the clock later than its construction.
        GameClock::setFixed(seed);
        startMatch();
        run(VersusBot::kCountdown + 30);
        return Match{bot->getName(), bot->getNational(), arrivals};
    };
    const Match first = playMatch(777);
    const Match again = playMatch(777);
    const Match other = playMatch(778);
    // Guards against two empty lists comparing equal.
    ASSERT_GE(first.arrivals.size(), 5u);
    EXPECT_EQ(first.name, again.name);
    EXPECT_EQ(first.national, again.national);
    EXPECT_EQ(first.arrivals, again.arrivals);
    // Only the drops must differ; two seeds may still pick the same name or country.
    EXPECT_NE(first.arrivals, other.arrivals);
}

} // namespace
