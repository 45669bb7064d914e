// The bridge's dispatch tables: what each host answer does to the profile and the shared state,
// and what the game sends back.
#include "core/bridge/HostBridge.h"
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/PlayerInfo.h"
#include "core/RecordingHost.h"
#include "core/bridge/GameSceneFactory.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "support/ProfileSandbox.h"

namespace {

// Mode numbers as setGameMode takes them; gameStart leaves the game in mode 4.
constexpr int kStage = 1, kVersus = 4;

class HostBridgeTest : public ::testing::Test {
protected:
    // Runs while host and sandbox still exist, so the bridge goes before the host it may point to.
    // Clearing the factory matters too: one test registers a lambda that holds a reference to its
    // own local variable.
    void TearDown() override
    {
        GameSceneFactory::setFactory(nullptr);
        GameSettings::reset();
        HostBridge::removeInstance();
        eng::Director::destroyInstance();
    }

    HostBridge* bridge() { return HostBridge::getInstance(); }
    GameManager* game() { return GameManager::getInstance(); }
    PlayerInfo* player() { return PlayerInfo::getInstance(); }

    ProfileSandbox sandbox;
    RecordingHost host;
};

TEST_F(HostBridgeTest, VersusResultsApplyOnlyInVersusMode)
{
    // A win of 1 means this player won, -1 that the rival did. MSG_MULTI_WIN gives -1 and
    // MSG_MULTI_LOSE gives 1, so these two codes speak of the other player's result. Outside mode
    // 4, and for the unknown code 99, both values stay at their defaults.
    struct Case {
        int mode, code, win;
        bool finish;
    };
    const Case cases[] = {
        {kVersus, MSG_MULTI_VICTORY, 1, true},
        {kStage, MSG_MULTI_VICTORY, 0, false},
        {kVersus, MSG_MULTI_WIN, -1, true},
        {kStage, MSG_MULTI_WIN, 0, false},
        {kVersus, MSG_MULTI_LOSE, 1, true},
        {2, MSG_MULTI_LOSE, 0, false},
        {kVersus, MSG_MULTI_ENEMY_LEFT, 1, true},
        {kStage, MSG_MULTI_ENEMY_LEFT, 0, false},
        {kVersus, 99, 0, false},
    };
    for (const Case& c : cases) {
        // Without the reset, a row that expects 0 and false would still see the win and finish
        // flag of the row before it.
        GameManager::reset();
        game()->setGameMode(c.mode);
        bridge()->receive(c.code);
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " code " + std::to_string(c.code));
        EXPECT_EQ(game()->getWin(), c.win);
        EXPECT_EQ(game()->isGameFinish(), c.finish);
    }
}

// Complements the table above: in stage mode a leaving enemy ends nothing, yet the flag itself is
// still set.
TEST_F(HostBridgeTest, EnemyLeftFlagFollowsTheHostInEveryMode)
{
    game()->setGameMode(kStage);
    bridge()->receive(MSG_MULTI_ENEMY_BACK);
    EXPECT_FALSE(game()->isEnemyLeft());
    bridge()->receive(MSG_MULTI_ENEMY_LEFT);
    EXPECT_TRUE(game()->isEnemyLeft());
}

TEST_F(HostBridgeTest, PlainAnswersSetTheirFlags)
{
    bridge()->receive(MSG_MULTI_READY);
    EXPECT_TRUE(game()->isReadyForStart());
    bridge()->receive(MSG_AD_REWARD_READY);
    EXPECT_TRUE(game()->isRewardAdReady());
    // Loaded before the sign-in because the scores reported there need the leaderboard ids from
    // the settings. The two raw strings join into one JSON text.
    ASSERT_TRUE(GameSettings::getInstance()->loadText(
        R"({"achievements": ["a1","a2","a3","a4","a5","a6","a7","a8","a9","a10","a11","a12","a13","a14"],)"
        R"( "leaderboards": ["b1", "b2", "b3"], "store_package": "pkg"})"));
    bridge()->receive(MSG_SIGN_IN);
    EXPECT_TRUE(game()->isSignin());
    EXPECT_FALSE(host.withCode(MSG_SUBMIT_SCORE).empty()) << "sign-in reports the leaderboard values";
    bridge()->receive(MSG_SIGN_OUT);
    EXPECT_FALSE(game()->isSignin());
    bridge()->receive(MSG_AD_REWARD_DONE);
    // Compares the total, not the change, so it relies on the sandbox profile starting with no
    // gold and on no earlier answer here crediting some.
    EXPECT_EQ(player()->getGold(), 10);
}

// The reply is a 16-byte block that starts with the two country letters, the same place where
// gameStart looks for the enemy's country.
TEST_F(HostBridgeTest, InfoRequestIsAnsweredWithThePlayerInfo)
{
    host.texts[HostText::National] = "KR";
    bridge()->receive(MSG_MULTI_INFO_REQUEST);
    const auto sent = host.withCode(MSG_MULTI_INFO);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form, HostRequest::Form::Bytes);
    ASSERT_EQ(sent[0].bytes.size(), 16u);
    EXPECT_EQ(sent[0].bytes[0], 'K');
    EXPECT_EQ(sent[0].bytes[1], 'R');
}

TEST_F(HostBridgeTest, PurchasesCreditTheirPackAndUnknownIndicesTheSmallest)
{
    const std::pair<int, int> cases[] = {{0, 200},  {1, 500},   {2, 1100}, {3, 3600},
                                         {4, 6500}, {5, 15000}, {6, 200},  {-1, 200}};
    for (const auto& [index, gold] : cases) {
        // Starting from zero makes the total equal to the pack alone.
        player()->setGold(0);
        bridge()->receive(MSG_PURCHASE, index);
        EXPECT_EQ(player()->getGold(), gold) << "index " << index;
    }
    // The last row left 200 gold, so an unchanged 200 shows that the int overload ignored this
    // code.
    bridge()->receive(MSG_PRICES, 1);
    EXPECT_EQ(player()->getGold(), 200) << "an int answer with another code does nothing";

    // Pack 5 adds 15000 where only 5 more fit in an int, so the sum has to be limited before it
    // overflows.
    player()->setGold(INT_MAX - 5);
    bridge()->receive(MSG_PURCHASE, 5);
    EXPECT_EQ(player()->getGold(), INT_MAX) << "gold saturates instead of wrapping";
}

TEST_F(HostBridgeTest, RewardTextIsReadAsLeadingDigits)
{
    // Leading spaces are skipped and reading stops at the first character that is no digit. Text
    // without leading digits, including a minus sign, gives 0, and a number too big for an int
    // gives INT_MAX.
    const std::pair<const char*, int> cases[] = {
        {"300", 300}, {"150 gold", 150}, {"  42", 42}, {"gold", 0}, {"", 0}, {"-50", 0}, {"99999999999", INT_MAX},
    };
    for (const auto& [text, reward] : cases) {
        // Starts from -1 so that an expected 0 proves the answer was written and not just left
        // over.
        player()->setReward(-1);
        bridge()->receive(MSG_OPEN_REWARD, std::string(text));
        EXPECT_EQ(player()->getReward(), reward) << '"' << text << '"';
    }
}

TEST_F(HostBridgeTest, TextAnswersReachTheSharedStateAsValidUtf8)
{
    // The price list is one text split at the bar: "$1|$2" gives price 0 and price 1.
    bridge()->receive(MSG_PRICES, std::string("$1|$2"));
    EXPECT_EQ(game()->getPrices(0), "$1");
    EXPECT_EQ(game()->getPrices(1), "$2");
    // FF and C0 can't occur in UTF-8, so each becomes its own U+FFFD, the bytes EF BF BD.
    bridge()->receive(MSG_ENEMY_NAME, std::string("Kim\xFF\xC0"));
    EXPECT_EQ(game()->getEnemyName(), "Kim\xEF\xBF\xBD\xEF\xBF\xBD");
    bridge()->receive(50, std::string("ignored"));
    EXPECT_EQ(game()->getEnemyName(), "Kim\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(HostBridgeTest, CloudLoadOfAnOlderProfileStillRewritesAndUploadsOurs)
{
    player()->setGold(50); // version 1 in memory now
    player()->setGold(60); // version 2
    // Drops whatever the two setGold calls sent, so the single save counted below comes from the
    // cloud answer.
    host.requests.clear();
    // Version 1 is older than the local version 2, so its 5 gold is ignored. The local profile is
    // written again, which raises its version to 3, and that text is uploaded.
    bridge()->receive(MSG_CLOUD_LOAD, std::string(R"({"version": 1, "gold": 5})"));
    EXPECT_EQ(player()->getGold(), 60);
    const auto saves = host.withCode(MSG_CLOUD_SAVE);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_NE(saves[0].texts[0].find("60"), std::string::npos);
    EXPECT_EQ(player()->getVersion(), 3);
}

TEST_F(HostBridgeTest, OnlyWholeAttackRecordsAreQueued)
{
    // Byte 0 is the type, and the next four are the value with the high byte first: 0, 0, 1, 44 is
    // 1 * 256 + 44 = 300. The 99 is a surplus sixth byte, which is accepted and ignored.
    const std::uint8_t record[] = {3, 0, 0, 1, 44, 99};
    // Four calls that must queue nothing: one byte too few, no data, a negative size, and a whole
    // record under another code.
    bridge()->receive(MSG_MULTI_DATA, record, 4);
    bridge()->receive(MSG_MULTI_DATA, nullptr, 5);
    bridge()->receive(MSG_MULTI_DATA, record, -1);
    bridge()->receive(MSG_MULTI_LOSE, record, 5);
    EXPECT_EQ(game()->getMultiDataCount(), 0u);
    bridge()->receive(MSG_MULTI_DATA, record, 6);
    ASSERT_EQ(game()->getMultiDataCount(), 1u);
    const MULTI_DATA data = game()->getMultiData();
    EXPECT_EQ(data.type, 3);
    EXPECT_EQ(data.getValue(), 300);
}

TEST_F(HostBridgeTest, GameStartReadsTheCountryAsTwoLettersOnly)
{
    const std::pair<std::vector<std::uint8_t>, const char*> cases[] = {
        {{'K', 'R', 0, 0}, "KR"}, {{0, 0, 0}, "none"}, {{'.', '.'}, "none"}, {{'K'}, "none"}, {{}, "none"},
    };
    for (const auto& [info, national] : cases) {
        // Queues an attack first, so the zero count below proves that gameStart empties what an
        // earlier match left.
        game()->pushMultiData(MULTI_DATA::make(3, 1));
        // data() of an empty vector need not be null, so null is passed explicitly to cover a host
        // that sends no info.
        bridge()->gameStart(true, nullptr, 0, info.empty() ? nullptr : info.data(), static_cast<int>(info.size()));
        EXPECT_EQ(game()->getEnemyNational(), national);
        EXPECT_TRUE(game()->isCorrectMode(kVersus));
        EXPECT_EQ(game()->getMultiDataCount(), 0u);
    }
}

TEST_F(HostBridgeTest, GameStartOpensTheRegisteredGameScreenOnTheNextFrame)
{
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(eng::Scene::create());
    eng::Scene* made = nullptr;
    // The factory notes the scene it made, so the test can tell both when it ran and which scene
    // it returned.
    GameSceneFactory::setFactory([&made] {
        eng::RefPtr<eng::Scene> scene = eng::Scene::create();
        made = scene.get();
        return scene;
    });
    const std::uint8_t info[16] = {'J', 'P'};
    bridge()->gameStart(false, nullptr, 0, info, 16);
    EXPECT_EQ(made, nullptr) << "not inside the host's call";
    // One second of frames, which leaves time for the change of scene to finish before the running
    // scene is compared.
    for (int frame = 0; frame < 60; ++frame) director->mainLoop(1.0f / 60);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(director->getRunningScene(), made);
}

TEST_F(HostBridgeTest, WithoutAHostRequestsAreDroppedAndTextsEmpty)
{
    HostBridge::getInstance()->setHost(nullptr);
    bridge()->send(MSG_SHARE);
    EXPECT_EQ(bridge()->getLanguage(), "");
    EXPECT_EQ(bridge()->getAppName(), "");
    // The host is attached again before the check, which shows that the earlier request was
    // dropped and not kept for later delivery.
    HostBridge::getInstance()->setHost(&host);
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(HostBridgeTest, ProfileGettersForTheHost)
{
    player()->setWinCount(3);
    player()->setLoseCount(2);
    player()->setLevel(77);
    EXPECT_EQ(bridge()->getWinCount(), 3);
    EXPECT_EQ(bridge()->getLoseCount(), 2);
    EXPECT_EQ(bridge()->getMapLevel(), 77);
    EXPECT_EQ(bridge()->getMode(), 0);
    // An unknown key gives this fixed text instead of an empty one; the language tests search
    // labels for it.
    EXPECT_EQ(bridge()->getStr("NO_SUCH_KEY"), "Text Load Fail");
}

} // namespace
