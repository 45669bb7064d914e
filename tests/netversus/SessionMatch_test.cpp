#include "NetSpy.h"
#include "OnlineVersus.h"
#include "core/bridge/Message.h"
#include "host/desktop/net/PeerId.h"
#include "host/desktop/net/PeerKey.h"
#include "host/desktop/net/RecordSeal.h"
#include "host/desktop/net/ServiceSubjects.h"
#include "host/desktop/net/ServiceWire.h"
#include "host/desktop/net/WireRecord.h"

namespace {

const std::vector<std::pair<int, std::vector<std::uint8_t>>> kFromA = {
    {MSG_MULTI_READY, {}},
    {MSG_MULTI_DATA, {3, 0, 0, 0, 9}},
    {MSG_MULTI_DATA, {3, 0, 0, 1, 44}},
    {MSG_MULTI_DATA, {3, 0, 0, 0, 9}},
};
const std::vector<std::pair<int, std::vector<std::uint8_t>>> kFromB = {
    {MSG_MULTI_READY, {}},
    {MSG_MULTI_DATA, {3, 0, 0, 0, 31}},
};

} // namespace

// The service pairs the two, relays their records, ends the match when a's attacks take b's
// life to 0 (9 + 300 + 9) and tells both the one result; asked by both, it makes a rematch in
// which the other moves first; a leave ends that one.
TEST_F(OnlineVersus, TwoPlayersMeetPlayAskForARematchAndOneLeaves)
{
    TestPlayer a(cluster.urlList(), "Ana"), b(cluster.urlList(), "Bo");
    pair(a, b);
    const Event ma = TestPlayer::ofType(a.events(), Event::Type::Matched)[0];
    const Event mb = TestPlayer::ofType(b.events(), Event::Type::Matched)[0];
    EXPECT_NE(ma.first, mb.first) << "exactly one moves first";
    EXPECT_EQ(ma.ownInfo, TestPlayer::info("KR"));
    EXPECT_EQ(ma.enemyInfo, TestPlayer::info("DE"));
    EXPECT_EQ(mb.enemyInfo, TestPlayer::info("KR"));
    EXPECT_EQ(ma.text, "Bo");
    EXPECT_EQ(mb.text, "Ana");
    EXPECT_EQ(TestPlayer::matchId(a.events()), TestPlayer::matchId(b.events()));

    send(b, kFromB);
    ASSERT_TRUE(a.waitFor(records(kFromB.size())));
    send(a, kFromA);
    ASSERT_TRUE(b.waitFor(records(kFromA.size())));
    EXPECT_EQ(received(b), kFromA);
    EXPECT_EQ(received(a), kFromB);
    EXPECT_EQ(agreedResult(a, b), 1) << "a took b's life to 0";

    a.session().rematch(TestPlayer::info("KR"));
    b.session().rematch(TestPlayer::info("DE"));
    ASSERT_TRUE(a.waitFor(matched(2)));
    ASSERT_TRUE(b.waitFor(matched(2)));
    const Event ra = TestPlayer::ofType(a.events(), Event::Type::Matched)[1];
    EXPECT_EQ(ra.first, !ma.first) << "the other player starts the rematch";
    EXPECT_EQ(TestPlayer::ofType(b.events(), Event::Type::Matched)[1].first, !mb.first);
    // The referee's clock, each second.
    ASSERT_TRUE(a.waitFor(has(Event::Type::Clock)));

    b.session().leave();
    ASSERT_TRUE(a.waitFor(has(Event::Type::EnemyLeft)));
    ASSERT_TRUE(
        a.waitFor([](const std::vector<Event>& e) { return TestPlayer::ofType(e, Event::Type::Result).size() == 2; }));
    EXPECT_EQ(results(a).back(), 1) << "the one who stayed wins";
    for (TestPlayer* p : {&a, &b}) EXPECT_EQ(p->session().stats().gaps, 0u);
}

// A player who leaves while searching is never paired: the next two searchers meet each other.
TEST_F(OnlineVersus, ALeaveWhileSearchingCancelsTheTicket)
{
    TestPlayer gone(cluster.urlList(), "Gone");
    gone.session().search(TestPlayer::info("FR"));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    gone.session().relay(MSG_MULTI_LEAVE, {});
    ASSERT_TRUE(gone.waitFor([](const std::vector<Event>& e) { return TestPlayer::noted(e, "stopped searching"); }));

    TestPlayer a(cluster.urlList(), "Ana"), b(cluster.urlList(), "Bo");
    pair(a, b);
    EXPECT_EQ(TestPlayer::matchId(a.events()), TestPlayer::matchId(b.events()));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(TestPlayer::ofType(gone.events(), Event::Type::Matched).empty());
}

// A third client: a ticket in another's name is refused; records on a player's subject that
// its key did not sign, and notices into a player's inbox that are not the service's or carry
// a record the opponent did not sign, never reach the game; the real stream goes on.
TEST_F(OnlineVersus, ForgedAndMalformedRecordsAreDropped)
{
    TestPlayer a(cluster.urlList(), "Ana"), b(cluster.urlList(), "Bo");
    pair(a, b);
    ready(a, b);
    ASSERT_TRUE(b.waitFor(records(1)));
    const std::string match = TestPlayer::matchId(a.events()), prefix = NetSettings{}.subjectPrefix;
    NetSpy spy(cluster.urlList());
    const PeerKey mallory;

    Ticket stolen;
    stolen.key = mallory.publicKey();
    const auto refused = spy.link().request(ticketSubject(prefix, a.session().id()), stolen.encode(), 10);
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, std::vector<std::uint8_t>{0});

    WireRecord forged;
    forged.kind = WireRecord::Data;
    forged.seq = 2;
    forged.payload = attack(200);
    // On a's subject but signed by another key: the service does not relay it.
    spy.link().publish(recordSubject(prefix, a.session().id(), match),
                       RecordSeal::seal(mallory, match, forged.encode()));
    // Straight into b's inbox: damaged, and well formed but not a's signature.
    spy.link().publish(playerInbox(prefix, b.session().id()), {1, 2, 3});
    ServiceNotice n;
    n.type = ServiceNotice::Type::Record;
    n.match = match;
    n.record = RecordSeal::seal(mallory, match, forged.encode());
    spy.link().publish(playerInbox(prefix, b.session().id()), n.encode());
    spy.link().flush();

    a.session().relay(MSG_MULTI_DATA, attack(5));
    ASSERT_TRUE(b.waitFor(records(2)));
    ASSERT_TRUE(b.waitFor([](const std::vector<Event>& e) { return TestPlayer::noted(e, "did not sign"); }));
    EXPECT_EQ(received(b), (std::vector<std::pair<int, Bytes>>{{MSG_MULTI_READY, {}}, {MSG_MULTI_DATA, attack(5)}}));
    EXPECT_TRUE(TestPlayer::noted(b.events(), "not the service's"));
    EXPECT_GE(b.session().stats().dropped, 2u);
}
