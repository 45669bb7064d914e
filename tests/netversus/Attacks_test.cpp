#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include "NetSpy.h"
#include "SecureVersus.h"
#include "core/bridge/Message.h"
#include "host/desktop/net/PeerKey.h"
#include "host/desktop/net/RecordSeal.h"
#include "host/desktop/net/ServiceSubjects.h"
#include "host/desktop/net/ServiceWire.h"
#include "host/desktop/net/VersusCredentials.h"
#include "host/desktop/net/WireRecord.h"
#include "service/identity/NKey.h"

using identity::NKey;
using identity::NKeyKind;

namespace {

const std::string kPrefix = NetSettings{}.subjectPrefix;

// Waits until `holds` is true; the two minutes only guard a hang.
bool eventually(const std::function<bool()>& holds)
{
    for (int tries = 0; tries < 1200; ++tries) {
        if (holds()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

} // namespace

class Attacks : public SecureVersus {
protected:
    // A third client signed in with credentials of its own role; its id in `id`.
    std::unique_ptr<NetSpy> intruder(const std::string& credentials, const std::string& inboxName)
    {
        NatsLink::Options options;
        options.servers = cluster.urlList();
        options.caFile = ids().caFile();
        options.credentialsFile = credentials;
        options.inboxPrefix = "_INBOX." + inboxName;
        return std::make_unique<NetSpy>(options);
    }
    // A signed-in player of its own: its credentials and id.
    std::unique_ptr<NetSpy> mallory(std::string& id)
    {
        identity::Credentials made;
        const std::string path = ids().newPlayer(0, &made);
        const NKey key = *NKey::parseSeed(made.seed, NKeyKind::User);
        id = PeerKey::idOf({key.publicKey().begin(), key.publicKey().end()});
        return intruder(path, id);
    }
};

// A signed-in player tries what the open cluster allowed: reading everything, speaking as
// another player, into another's match or inbox, and removing the service's log. The servers
// refuse each and tell it so; it receives nothing; the match of the others goes on to its end.
TEST_F(Attacks, APlayerCanNeitherReadNorForgeNorTouchTheServicesState)
{
    TestPlayer a(player("Ana")), b(player("Bo"));
    pair(a, b);
    ready(a, b);
    ASSERT_TRUE(b.waitFor(records(1)));
    const std::string match = TestPlayer::matchId(a.events());
    std::string id;
    const auto m = mallory(id);
    const PeerKey stranger;

    Ticket stolen;
    stolen.key = stranger.publicKey();
    WireRecord forged;
    forged.kind = WireRecord::Data;
    forged.seq = 2;
    forged.payload = attack(200);
    NatsLink& link = m->link();
    const std::string toA = recordSubject(kPrefix, a.session().id(), match),
                      inboxB = playerInbox(kPrefix, b.session().id());
    const struct {
        std::function<void()> attempt;
        std::string refusal;
    } attempts[] = {
        {[&] { link.subscribe(">"); }, "Subscription to \">\""},
        {[&] { link.subscribe(inboxB); }, "Subscription to \"" + inboxB},
        {[&] { link.request(ticketSubject(kPrefix, a.session().id()), stolen.encode(), 1); },
         "Publish to \"" + ticketSubject(kPrefix, a.session().id())},
        {[&] { link.publish(toA, RecordSeal::seal(stranger, match, forged.encode())); }, "Publish to \"" + toA},
        {[&] {
             link.publish(inboxB, {1, 2, 3});
         },
         "Publish to \"" + inboxB},
        {[&] { link.request("$JS.API.STREAM.DELETE.TESSAROO_VERSUS_LOG", {}, 1); },
         "Publish to \"$JS.API.STREAM.DELETE"},
        {[&] { link.request("$KV.lobby.x", {}, 1); }, "Publish to \"$KV.lobby.x"},
    };
    // One at a time: the library tells the servers' last error, so each waits for its own.
    for (const auto& at : attempts) {
        const std::size_t before = m->refusals().size();
        at.attempt();
        link.flush();
        ASSERT_TRUE(eventually([&] { return m->refusals().size() > before; })) << at.refusal;
        EXPECT_NE(m->refusals().back().find("Permissions Violation for " + at.refusal), std::string::npos)
            << m->refusals().back();
    }

    a.session().relay(MSG_MULTI_DATA, attack(200));
    a.session().relay(MSG_MULTI_DATA, attack(200));
    EXPECT_EQ(agreedResult(a, b), 1) << "the log and the match outlived the attempts";
    EXPECT_EQ(received(b), (std::vector<std::pair<int, Bytes>>{
                               {MSG_MULTI_READY, {}}, {MSG_MULTI_DATA, attack(200)}, {MSG_MULTI_DATA, attack(200)}}));
    EXPECT_TRUE(m->messages().empty()) << "the intruder heard " << m->messages().front().subject;
}

// Requests beyond any game's pace are refused per identity: a flood of tickets in one's own
// name and sign-ups for one key. A match of others goes on meanwhile.
TEST_F(Attacks, FloodsOfTicketsAndSignUpsAreHeldToTheirRate)
{
    TestPlayer a(player("Ana")), b(player("Bo"));
    pair(a, b);
    ready(a, b);
    identity::Credentials made;
    const std::string path = ids().newPlayer(0, &made);
    const NKey key = *NKey::parseSeed(made.seed, NKeyKind::User);
    const std::string id = PeerKey::idOf({key.publicKey().begin(), key.publicKey().end()});
    const auto m = intruder(path, id);
    Ticket own;
    own.key = {key.publicKey().begin(), key.publicKey().end()};
    int refused = 0;
    constexpr int kTickets = 100;
    for (int i = 0; i < kTickets; ++i) {
        own.search = static_cast<std::uint32_t>(i + 1);
        const auto reply = m->link().request(ticketSubject(kPrefix, id), own.encode(), 10);
        refused += reply && *reply == std::vector<std::uint8_t>{0};
    }
    // Each of the two service copies takes a burst of 10, then 2 a second.
    EXPECT_GE(refused, kTickets / 4);

    const auto g = intruder(ids().guestCredentials(), "guest");
    const NKey guestKey = NKey::generate(NKeyKind::User);
    const std::string request = VersusCredentials::signupRequest(guestKey);
    int tokens = 0, tooMany = 0;
    constexpr int kSignUps = 12;
    for (int i = 0; i < kSignUps; ++i) {
        const auto reply = g->link().request(signupSubject(kPrefix), {request.begin(), request.end()}, 10);
        const std::string text = reply ? std::string(reply->begin(), reply->end()) : "";
        tokens += text.find("\"jwt\"") != std::string::npos;
        tooMany += text.find("too many requests") != std::string::npos;
    }
    // Three a key at each copy, then one a minute.
    EXPECT_GE(tokens, 3);
    EXPECT_GE(tooMany, kSignUps / 2);
    EXPECT_EQ(tokens + tooMany, kSignUps);

    send(a, {{MSG_MULTI_DATA, attack(200)}, {MSG_MULTI_DATA, attack(200)}});
    EXPECT_EQ(agreedResult(a, b), 1);
}
