/*
 * Runs pairs of real versus sessions against a NATS cluster and checks what each side reports as
 * events. One test plays a match, a rematch and an early exit, another leaves a dead lobby entry
 * behind, and the last publishes forged records onto a live match. Messages cross between servers
 * on their own time, so a test waits for an expected event before it compares lists. Record and
 * match counts run over a player's whole life, not per match, so later waits add to earlier
 * totals.
 */
#include "NetSpy.h"
#include "OnlineVersus.h"
#include "core/bridge/Message.h"
#include "host/desktop/net/LobbyEntry.h"
#include "host/desktop/net/MatchSubjects.h"
#include "host/desktop/net/PeerId.h"
#include "host/desktop/net/PeerKey.h"
#include "host/desktop/net/RecordSeal.h"
#include "host/desktop/net/WireRecord.h"

namespace {

// The attack with last byte 9 is sent twice on purpose: equal payloads are separate attacks, so
// both must arrive, in their places.
const std::vector<std::pair<int, std::vector<std::uint8_t>>> kFromA = {
    {MSG_MULTI_READY, {}},
    {MSG_MULTI_DATA, {3, 0, 0, 0, 9}},
    {MSG_MULTI_DATA, {3, 0, 0, 1, 44}},
    {MSG_MULTI_DATA, {3, 0, 0, 0, 9}},
    {MSG_MULTI_WIN, {}},
};
const std::vector<std::pair<int, std::vector<std::uint8_t>>> kFromB = {
    {MSG_MULTI_READY, {}},
    {MSG_MULTI_DATA, {3, 0, 0, 0, 31}},
    {MSG_MULTI_LOSE, {}},
};

} // namespace

TEST_F(OnlineVersus, TwoPlayersMeetPlayAskForARematchAndOneLeaves)
{
    TestPlayer a(cluster.urlList(), "Ana"), b(cluster.urlList(), "Bo");
    pair(a, b);
    // Index 0 needs a Matched event already in the list, so pair must come first.
    const Event ma = TestPlayer::ofType(a.events(), Event::Type::Matched)[0];
    const Event mb = TestPlayer::ofType(b.events(), Event::Type::Matched)[0];
    EXPECT_NE(ma.first, mb.first) << "exactly one moves first";
    EXPECT_EQ(ma.ownInfo, TestPlayer::info("KR"));
    EXPECT_EQ(ma.enemyInfo, TestPlayer::info("DE"));
    EXPECT_EQ(mb.enemyInfo, TestPlayer::info("KR"));
    EXPECT_EQ(ma.text, "Bo");
    EXPECT_EQ(mb.text, "Ana");
    EXPECT_EQ(TestPlayer::matchId(a.events()), TestPlayer::matchId(b.events()));

    send(a, kFromA);
    send(b, kFromB);
    // The counts are awaited first, then the whole lists are compared, so a changed order, a
    // changed byte or a doubled record fails.
    ASSERT_TRUE(b.waitFor(records(kFromA.size())));
    ASSERT_TRUE(a.waitFor(records(kFromB.size())));
    EXPECT_EQ(received(b), kFromA);
    EXPECT_EQ(received(a), kFromB);

    a.session().rematch(TestPlayer::info("KR"));
    b.session().rematch(TestPlayer::info("DE"));
    // The first match's event is still in the list, so the rematch is the second one.
    ASSERT_TRUE(a.waitFor(matched(2)));
    ASSERT_TRUE(b.waitFor(matched(2)));
    const Event ra = TestPlayer::ofType(a.events(), Event::Type::Matched)[1];
    const Event rb = TestPlayer::ofType(b.events(), Event::Type::Matched)[1];
    EXPECT_EQ(ra.first, !ma.first) << "the other player starts the rematch";
    EXPECT_EQ(rb.first, !mb.first);
    EXPECT_EQ(ra.enemyInfo, TestPlayer::info("DE"));
    // Each request counts once: a second rematch needs both to ask again.
    a.session().rematch(TestPlayer::info("KR"));
    // b sends an attack instead of asking again. Its arrival gives a something definite to wait
    // for (3 earlier records + 1 = 4), and by then a must still count two matches.
    b.session().relay(MSG_MULTI_DATA, attack(1));
    ASSERT_TRUE(a.waitFor(records(kFromB.size() + 1)));
    EXPECT_EQ(TestPlayer::ofType(a.events(), Event::Type::Matched).size(), 2u);

    // b leaves while a burst of a's records is still arriving: they are late records of the
    // ended match, not a stranger's, and nothing is dropped or lost on either side.
    const std::size_t before = TestPlayer::ofType(b.events(), Event::Type::Record).size();
    // The burst is long so that b, which leaves after seeing just one more record, still has
    // others on the way.
    for (int i = 0; i < 300; ++i) a.session().relay(MSG_MULTI_DATA, attack(2));
    ASSERT_TRUE(b.waitFor(records(before + 1)));
    b.session().leave();
    ASSERT_TRUE(a.waitFor(has(Event::Type::EnemyLeft)));
    for (TestPlayer* p : {&a, &b}) {
        EXPECT_EQ(p->session().stats().dropped, 0u);
        EXPECT_EQ(p->session().stats().gaps, 0u);
    }
}

// A waiting entry nobody renews expires; later searchers meet each other, never its match.
TEST_F(OnlineVersus, AnAbandonedWaitingEntryIsNeverTaken)
{
    // The ghost listens on every subject of its own match, so a greeting from any player would
    // show up in its messages.
    NetSpy ghost(cluster.urlList());
    const std::string ghostMatch = makePeerId();
    ASSERT_TRUE(ghost.link().subscribe(matchWildcard(NetSettings{}.subjectPrefix, ghostMatch)));
    std::uint64_t revision = 0;
    ASSERT_EQ(
        ghost.link().createSlot(LobbyEntry{LobbyEntry::State::Waiting, makePeerId(), ghostMatch}.encode(), revision),
        NatsLink::Result::Ok);
    // The players may start only after the entry has outlived its lifetime; the extra 1.5 seconds
    // is a margin for the expiry to take effect.
    std::this_thread::sleep_for(std::chrono::duration<double>(NetSettings{}.slotTtl + 1.5));

    TestPlayer a(cluster.urlList(), "Ana"), b(cluster.urlList(), "Bo");
    pair(a, b);
    EXPECT_NE(TestPlayer::matchId(a.events()), ghostMatch);
    EXPECT_TRUE(ghost.messages().empty()) << "someone greeted the abandoned entry";
}

// A third client on the match's subjects: its well-formed records, even signed and under the
// opponent's name, and anything malformed never reach the game; the real stream goes on.
TEST_F(OnlineVersus, ForgedAndMalformedRecordsAreDroppedAndLogged)
{
    TestPlayer a(cluster.urlList(), "Ana"), b(cluster.urlList(), "Bo");
    pair(a, b);
    const std::string match = TestPlayer::matchId(a.events());
    const std::string prefix = NetSettings{}.subjectPrefix;
    NetSpy spy(cluster.urlList());
    ASSERT_TRUE(spy.link().subscribe(matchWildcard(prefix, match)));
    spy.link().flush();
    // Interest reaches the other servers of the cluster soon after.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // This record is a probe: b relays nothing, so a Ready seen by the spy gives away the subject
    // a publishes on. It also takes sequence number 1.
    a.session().relay(MSG_MULTI_READY, {});
    ASSERT_TRUE(b.waitFor(records(1)));
    // a's subject, as seen on the wire.
    std::string aSubject;
    // Polls for up to 100 x 100 ms = 10 seconds, since the spy may get the record later than b
    // does.
    for (int i = 0; i < 100 && aSubject.empty(); ++i) {
        for (const NetSpy::Message& m : spy.messages()) {
            std::string why;
            const auto sealed = RecordSeal::split(m.data);
            // The signature is split off first because decode takes the bare record; messages that
            // fail either step are passed over.
            const auto r = sealed ? WireRecord::decode(sealed->body.data(), sealed->body.size(), why) : std::nullopt;
            if (r && r->kind == WireRecord::Ready) aSubject = m.subject;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(aSubject.empty());

    WireRecord forged;
    forged.kind = WireRecord::Data;
    forged.seq = 2;
    forged.payload = attack(200);
    // The same well-formed record goes out under a fresh peer id and under a name that is no peer
    // id, so both kinds of stranger are tried.
    spy.link().publish(matchSubject(prefix, match, makePeerId()), forged.encode());
    spy.link().publish(prefix + ".match." + match + ".intruder", forged.encode());
    // Under a's own name: malformed records, then a's next record signed by another key.
    const Bytes signature(PeerKey::kSignatureSize, 0);
    // The payload comes last, so removing one byte leaves an attack of 4 bytes, the size the note
    // below must mention. The zero signature gives split its full length to take off, so the
    // record itself stays as built.
    Bytes shortAttack = forged.encode();
    shortAttack.pop_back();
    shortAttack.insert(shortAttack.end(), signature.begin(), signature.end());
    spy.link().publish(aSubject, shortAttack);
    Bytes unknownCode{WireRecord::kVersion, 77, 0, 0, 0, 2, 0, 0, 0, 0};
    unknownCode.insert(unknownCode.end(), signature.begin(), signature.end());
    spy.link().publish(aSubject, unknownCode);
    spy.link().flush();

    // This real attack also has number 2. It must still be delivered, so the rejected records may
    // not use up the number.
    a.session().relay(MSG_MULTI_DATA, attack(5));
    ASSERT_TRUE(b.waitFor(records(2)));
    ASSERT_TRUE(b.waitFor([](const std::vector<Event>& e) { return TestPlayer::noted(e, "unknown code 77"); }));
    const PeerKey mallory;
    // After Ready (1) and attack 5 (2), number 3 is the one b expects from a, so subject, order
    // and form all fit and just the signing key is wrong.
    forged.seq = 3;
    spy.link().publish(aSubject, RecordSeal::seal(mallory, match, forged.encode()));
    spy.link().flush();
    ASSERT_TRUE(b.waitFor([](const std::vector<Event>& e) { return TestPlayer::noted(e, "it did not sign"); }));
    // Attack 6 is the real number 3; its arrival shows that the forgery did not take its place.
    a.session().relay(MSG_MULTI_DATA, attack(6));
    ASSERT_TRUE(b.waitFor(records(3)));
    EXPECT_EQ(received(b), (std::vector<std::pair<int, Bytes>>{
                               {MSG_MULTI_READY, {}}, {MSG_MULTI_DATA, attack(5)}, {MSG_MULTI_DATA, attack(6)}}));
    const std::vector<Event> events = b.events();
    EXPECT_TRUE(TestPlayer::noted(events, "not the opponent"));
    EXPECT_TRUE(TestPlayer::noted(events, "net dropped a record outside the match"));
    EXPECT_TRUE(TestPlayer::noted(events, "attack record of 4 bytes"));
    // Two records from strangers, two malformed and one with the wrong signer make 5.
    EXPECT_GE(b.session().stats().dropped, 5u);
}
