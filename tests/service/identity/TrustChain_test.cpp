/*
 * Puts the trust chain before a real nats-server and checks what the server lets each kind of user
 * do. The suite shares one chain and one server; tests keep apart by generating new user keys. A
 * connection is made by issuing a token, writing it with its seed to a credentials file and
 * handing that to TestClient. Changes to the chain reach the running server only when its
 * configuration is made again and reloaded.
 */
#include "service/identity/TrustChain.h"
#include <gtest/gtest.h>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <nats/nats.h>
#include <thread>
#include "NatsServer.h"
#include "TestClient.h"
#include "service/identity/Credentials.h"
#include "service/identity/UserIssuer.h"

using identity::Credentials;
using identity::NKey;
using identity::NKeyKind;
using identity::TrustChain;
using identity::UserIssuer;

namespace {

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

identity::UserRole playerRole()
{
    identity::UserRole role;
    role.name = "player";
    // The server replaces {{subject()}} with the token's subject, the user's public key, so one
    // role gives every player a separate branch under tess.p.
    role.publish.allow = {"tess.p.{{subject()}}.>"};
    role.subscribe.allow = {"tess.p.{{subject()}}.>", "_INBOX.{{subject()}}.>"};
    // A deny beats an allow in NATS, so these stay closed even if the allow lists grow. $KV.>
    // needs its own entry because bucket entries are written by publishing there, not through the
    // JetStream API.
    role.publish.deny = role.subscribe.deny = {"$JS.API.>", "$KV.>"};
    role.maxPayload = 4096;
    return role;
}

class TrustChainTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        chain = std::make_unique<TrustChain>(now());
        // Must come before serverConfig, which can only describe the roles the chain has by then.
        chain->addRole(playerRole());
        server = std::make_unique<NatsServer>(chain->serverConfig(now()));
        ASSERT_TRUE(server->waitHealthy());
    }
    static void TearDownTestSuite()
    {
        // The server goes first and the client library last, after the tests have dropped their
        // connections.
        server.reset();
        chain.reset();
        nats_Close();
    }

    static UserIssuer players()
    {
        return UserIssuer(*NKey::parseSeed(chain->roleKey("player").seedText(), NKeyKind::Account),
                          chain->account().publicText());
    }

    // Connects with the credentials written to a file, as the game does.
    static std::unique_ptr<TestClient> connect(const Credentials& creds, const std::string& inboxOf)
    {
        // Numbers the files user1.creds, user2.creds and so on across the whole suite, so no
        // connection overwrites another's credentials. They vanish with the server's folder.
        static int files = 0;
        const std::string path = server->dir() + "/user" + std::to_string(++files) + ".creds";
        std::ofstream(path) << creds.format();
        return TestClient::connect(server->url(),
                                   {.credsFile = path, .caFile = "", .inboxPrefix = "_INBOX." + inboxOf});
    }

    // An expiry of 0 stands for a token that does not expire. The key's public text doubles as the
    // inbox name, since the role allows replies only under _INBOX followed by that text.
    static std::unique_ptr<TestClient> connectPlayer(const NKey& key, std::int64_t expires = 0)
    {
        return connect({players().issue(key.publicText(), "player", now(), expires), key.seedText()}, key.publicText());
    }

    // Signed by the account key directly and without a role, so neither the player's allow lists
    // nor its denials apply.
    static std::unique_ptr<TestClient> connectService(const NKey& key)
    {
        const std::string jwt = UserIssuer::issueUnscoped(chain->account(), key.publicText(), "service", now(), 0);
        return connect({jwt, key.seedText()}, "service");
    }

    static inline std::unique_ptr<TrustChain> chain;
    static inline std::unique_ptr<NatsServer> server;
};

std::string subjectOf(const NKey& key, const std::string& rest) { return "tess.p." + key.publicText() + "." + rest; }

// False covers a timeout as well as an error; callers who expect a refusal also ask refused().
bool reachesJetStream(natsConnection* nc, int waitMs)
{
    natsMsg* reply = nullptr;
    const natsStatus s = natsConnection_RequestString(&reply, nc, "$JS.API.INFO", "", waitMs);
    natsMsg_Destroy(reply);
    return s == NATS_OK;
}

} // namespace

TEST_F(TrustChainTest, APlayerUsesItsOwnSubjectsOnly)
{
    const NKey a = NKey::generate(NKeyKind::User), b = NKey::generate(NKeyKind::User);
    const auto ca = connectPlayer(a), cb = connectPlayer(b);
    ASSERT_EQ(ca->status, NATS_OK) << ca->error;
    ASSERT_EQ(cb->status, NATS_OK) << cb->error;

    natsSubscription *own = nullptr, *bOwn = nullptr;
    ASSERT_EQ(natsConnection_SubscribeSync(&own, ca->nc, subjectOf(a, ">").c_str()), NATS_OK);
    ASSERT_EQ(natsConnection_SubscribeSync(&bOwn, cb->nc, subjectOf(b, ">").c_str()), NATS_OK);
    // Makes sure b is listening before a publishes to it, or an empty queue would prove nothing.
    ASSERT_EQ(natsConnection_Flush(cb->nc), NATS_OK);
    ASSERT_EQ(natsConnection_PublishString(ca->nc, subjectOf(a, "move").c_str(), "mine"), NATS_OK);
    natsMsg* msg = nullptr;
    ASSERT_EQ(natsSubscription_NextMsg(&msg, own, 10000), NATS_OK);
    EXPECT_STREQ(natsMsg_GetData(msg), "mine");
    natsMsg_Destroy(msg);
    // Nothing has been refused up to here, so the refusal seen below belongs to the forged
    // message.
    EXPECT_FALSE(ca->refused());

    // Speaking as b and listening to b are both refused, and b hears nothing of it.
    ASSERT_EQ(natsConnection_PublishString(ca->nc, subjectOf(b, "move").c_str(), "forged"), NATS_OK);
    // A flush waits for the server's PONG. The server handles one connection's messages in order,
    // so its permissions error arrives before that.
    natsConnection_Flush(ca->nc);
    EXPECT_TRUE(ca->refused());
    // Likewise anything delivered to b would have come in ahead of its PONG, which makes the count
    // of 0 final.
    natsConnection_Flush(cb->nc);
    int pending = -1;
    natsSubscription_GetPending(bOwn, &pending, nullptr);
    EXPECT_EQ(pending, 0);

    natsSubscription* spy = nullptr;
    // One attempt listens to everything, the next to exactly b's branch; neither pattern lies
    // within a's allowance.
    natsConnection_SubscribeSync(&spy, ca->nc, ">");
    natsSubscription* spyB = nullptr;
    natsConnection_SubscribeSync(&spyB, ca->nc, subjectOf(b, ">").c_str());
    natsConnection_Flush(ca->nc);
    natsConnection_PublishString(cb->nc, subjectOf(b, "move").c_str(), "secret");
    // First b's flush gets the message to the server, then a's flush gives any delivery time to
    // arrive. The other way round, a could be checked before the message was even out.
    natsConnection_Flush(cb->nc);
    natsConnection_Flush(ca->nc);
    for (natsSubscription* s : {spy, spyB}) {
        natsSubscription_GetPending(s, &pending, nullptr);
        EXPECT_EQ(pending, 0);
    }
    EXPECT_TRUE(ca->refused());
    for (natsSubscription* s : {own, bOwn, spy, spyB}) natsSubscription_Destroy(s);
}

TEST_F(TrustChainTest, OnlyTheServiceReachesJetStream)
{
    const NKey service = NKey::generate(NKeyKind::User), player = NKey::generate(NKeyKind::User);
    const auto cs = connectService(service), cp = connectPlayer(player);
    ASSERT_EQ(cs->status, NATS_OK) << cs->error;
    ASSERT_EQ(cp->status, NATS_OK) << cp->error;
    // Where an answer is expected the wait is long, to allow for a slow start; where none may come
    // it is short, as it may be spent in full.
    EXPECT_TRUE(reachesJetStream(cs->nc, 30000));
    EXPECT_FALSE(reachesJetStream(cp->nc, 500));
    EXPECT_TRUE(cp->refused());

    natsMsg* msg = nullptr;
    EXPECT_NE(natsConnection_RequestString(&msg, cp->nc, "$KV.lobby.x", "entry", 500), NATS_OK);
    natsMsg_Destroy(msg);
}

TEST_F(TrustChainTest, CredentialsThatDoNotHoldAreRefused)
{
    const NKey a = NKey::generate(NKeyKind::User), b = NKey::generate(NKeyKind::User);
    const std::string aJwt = players().issue(a.publicText(), "a", now(), 0);
    const NKey stranger = NKey::generate(NKeyKind::Account);
    // The token names the right account but is signed by a key that was never added to the chain.
    const std::string unknownIssuer = UserIssuer(NKey::generate(NKeyKind::Account), chain->account().publicText())
                                          .issue(b.publicText(), "b", now(), 0);
    // The first case fails at the login challenge: the seed signs the server's nonce for b while
    // the token speaks for a. The expired token was issued 120 seconds ago and ran out 60 seconds
    // ago, so only its end date is wrong.
    const struct {
        const char* what;
        Credentials creds;
    } cases[] = {
        {"another player's token with one's own seed", {aJwt, b.seedText()}},
        {"an expired token", {players().issue(b.publicText(), "b", now() - 120, now() - 60), b.seedText()}},
        {"a token from a key the account does not list", {unknownIssuer, b.seedText()}},
        {"a token from another account's key",
         {UserIssuer::issueUnscoped(stranger, b.publicText(), "b", now(), 0), b.seedText()}},
    };
    for (const auto& c : cases) {
        const auto conn = connect(c.creds, "x");
        EXPECT_NE(conn->status, NATS_OK) << c.what;
        // The text shows that the server itself turned the login down, rather than the connection
        // failing for some other reason.
        EXPECT_NE(conn->error.find("Authorization Violation"), std::string::npos) << c.what << ": " << conn->error;
    }
}

TEST_F(TrustChainTest, ARevokedPlayerIsRefusedAndOthersStay)
{
    const NKey revoked = NKey::generate(NKeyKind::User), other = NKey::generate(NKeyKind::User);
    const auto before = connectPlayer(revoked), stays = connectPlayer(other);
    ASSERT_EQ(before->status, NATS_OK) << before->error;
    ASSERT_EQ(stays->status, NATS_OK) << stays->error;

    // A revocation covers tokens issued up to the given time, so the token the player is already
    // connected with falls under it.
    chain->revoke(revoked.publicText(), now());
    // Revoking changed only the chain in memory; the server learns of it from the new
    // configuration.
    server->reload(chain->serverConfig(now()));
    // The reload reaches the connected player: the server drops it.
    for (int tries = 0; tries < 600 && natsConnection_Status(before->nc) == NATS_CONN_STATUS_CONNECTED; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_NE(natsConnection_Status(before->nc), NATS_CONN_STATUS_CONNECTED);

    const auto after = connect({players().issue(revoked.publicText(), "p", now() - 1, 0), revoked.seedText()}, "r");
    EXPECT_NE(after->status, NATS_OK);
    // A completed round trip shows that this player's connection outlived the reload.
    EXPECT_EQ(natsConnection_Flush(stays->nc), NATS_OK);
    // The role still admits newcomers, so the revocation struck one key and not the role.
    EXPECT_EQ(connectPlayer(NKey::generate(NKeyKind::User))->status, NATS_OK);
}

TEST_F(TrustChainTest, APlayersPayloadIsCappedByItsRole)
{
    const NKey big = NKey::generate(NKeyKind::User);
    const auto cb = connectPlayer(big);
    ASSERT_EQ(cb->status, NATS_OK) << cb->error;
    // The two sizes lie on either side of the role's cap of 4096 bytes.
    const std::string fits(4000, 'x'), tooBig(5000, 'x');
    EXPECT_EQ(natsConnection_Publish(cb->nc, subjectOf(big, "r").c_str(), fits.data(), static_cast<int>(fits.size())),
              NATS_OK);
    EXPECT_EQ(natsConnection_Flush(cb->nc), NATS_OK);
    // The server tells the client its role's cap, and the client holds to it.
    EXPECT_EQ(natsConnection_GetMaxPayload(cb->nc), 4096);
    EXPECT_EQ(
        natsConnection_Publish(cb->nc, subjectOf(big, "r").c_str(), tooBig.data(), static_cast<int>(tooBig.size())),
        NATS_MAX_PAYLOAD);
}
