#include <csignal>
#include "OnlineVersus.h"
#include "core/bridge/Message.h"

namespace {

// The port of the server a player said it connected to last.
std::string connectedTo(TestPlayer& p)
{
    std::string url;
    for (const VersusSession::Event& e : TestPlayer::ofType(p.events(), VersusSession::Event::Type::Note))
        if (e.text.rfind("net connected to ", 0) == 0) url = e.text.substr(17);
    return url;
}

} // namespace

// The server both players' records pass through dies mid-match: the clients move to the others
// and the match goes on with every record once, in order.
TEST_F(OnlineVersus, AMatchOutlivesOneServer)
{
    TestPlayer a(cluster.urlList(), "Ana"), b(cluster.urlList(), "Bo");
    pair(a, b);
    send(a, {{MSG_MULTI_READY, {}}, {MSG_MULTI_DATA, attack(1)}});
    ASSERT_TRUE(b.waitFor(records(2)));
    const std::vector<std::string> urls = cluster.urlList();
    const auto server = std::find(urls.begin(), urls.end(), connectedTo(a));
    ASSERT_NE(server, urls.end()) << connectedTo(a);
    cluster.kill(static_cast<int>(server - urls.begin()));

    std::vector<std::pair<int, Bytes>> fromA{{MSG_MULTI_READY, {}}, {MSG_MULTI_DATA, attack(1)}};
    std::vector<std::pair<int, Bytes>> fromB{{MSG_MULTI_READY, {}}};
    for (std::uint8_t gain = 2; gain < 12; ++gain) {
        fromA.emplace_back(MSG_MULTI_DATA, attack(gain));
        fromB.emplace_back(MSG_MULTI_DATA, attack(static_cast<std::uint8_t>(gain * 2)));
    }
    fromA.emplace_back(MSG_MULTI_WIN, Bytes{});
    fromB.emplace_back(MSG_MULTI_LOSE, Bytes{});
    send(a, {fromA.begin() + 2, fromA.end()});
    send(b, fromB);
    ASSERT_TRUE(b.waitFor(records(fromA.size())));
    ASSERT_TRUE(a.waitFor(records(fromB.size())));
    EXPECT_EQ(received(b), fromA);
    EXPECT_EQ(received(a), fromB);
    EXPECT_NE(connectedTo(a), *server) << "a moved to another server";
}

// The whole cluster goes down and comes back (same stores) while both players search.
TEST_F(OnlineVersus, PlayersSearchingThroughAClusterRestartMeetAfterIt)
{
    cluster.stopAll();
    TestPlayer a(cluster.urlList(), "Ana"), b(cluster.urlList(), "Bo");
    a.session().search(TestPlayer::info("KR"));
    b.session().search(TestPlayer::info("DE"));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_TRUE(TestPlayer::ofType(a.events(), Event::Type::Matched).empty());
    cluster.startAll();
    ASSERT_TRUE(cluster.waitHealthy());
    ASSERT_TRUE(a.waitFor(matched()));
    ASSERT_TRUE(b.waitFor(matched()));
    EXPECT_EQ(TestPlayer::matchId(a.events()), TestPlayer::matchId(b.events()));
    b.session().relay(MSG_MULTI_DATA, attack(7));
    ASSERT_TRUE(a.waitFor(records(1)));
    EXPECT_EQ(received(a)[0].second, attack(7));
}

// A player whose server stalls goes silent: the other sees the enemy leave, then come back.
TEST_F(OnlineVersus, AStalledPeerLeavesAndComesBack)
{
    const std::vector<std::string> urls = cluster.urlList();
    TestPlayer a({urls[0]}, "Ana"), b({urls[2]}, "Bo");
    pair(a, b);
    cluster.pause(2);
    const bool left = a.waitFor(has(Event::Type::EnemyLeft));
    cluster.resume(2);
    ASSERT_TRUE(left);
    ASSERT_TRUE(a.waitFor(has(Event::Type::EnemyBack)));
    b.session().relay(MSG_MULTI_DATA, attack(3));
    ASSERT_TRUE(a.waitFor(records(1)));
}
