/*
 * Runs a guest signup against a real NATS server. A trust chain defines a player and a guest role
 * and supplies the server's configuration; a service connection answers signups through the desk
 * and tickets with a fixed reply. The guest sends a new key's signup request, the reply is stored
 * as a credentials file, and a second connection made from that file acts as the player. Both
 * connections also try a subject outside their role and must be refused.
 */
#include <gtest/gtest.h>
#include <ctime>
#include <fstream>
#include <mutex>
#include "NatsServer.h"
#include "TestClient.h"
#include "host/desktop/net/PeerKey.h"
#include "host/desktop/net/VersusCredentials.h"
#include "service/identity/SignupDesk.h"
#include "service/identity/TrustChain.h"

using identity::NKey;
using identity::NKeyKind;

namespace {

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

identity::UserRole role(const std::string& name, std::vector<std::string> pub, std::vector<std::string> sub,
                        bool bearer)
{
    identity::UserRole r;
    r.name = name;
    r.publish.allow = std::move(pub);
    r.subscribe.allow = std::move(sub);
    r.bearer = bearer;
    return r;
}

// The id the player's subjects are built from. It must be computed just as the desk computes it,
// or the player would be refused on its own subjects.
std::string idOf(const NKey& key) { return PeerKey::idOf({key.publicKey().begin(), key.publicKey().end()}); }

// The service's side: signups answered by the desk, tickets answered "ok".
struct Service {
    identity::SignupDesk desk;
    // Guards the desk, since the NATS client runs the handlers on its own threads.
    std::mutex lock;
    // A plain callback for the C library, so the Service arrives through the closure pointer. The
    // lock covers the desk's answer and not the publishing. The handler owns the message and has
    // to destroy it.
    static void onSignup(natsConnection* nc, natsSubscription*, natsMsg* msg, void* self)
    {
        auto* s = static_cast<Service*>(self);
        std::string reply;
        {
            const std::lock_guard<std::mutex> hold(s->lock);
            reply =
                s->desk.answer(std::string(natsMsg_GetData(msg), static_cast<std::size_t>(natsMsg_GetDataLength(msg))),
                               now(), static_cast<double>(now()));
        }
        natsConnection_PublishString(nc, natsMsg_GetReply(msg), reply.c_str());
        natsMsg_Destroy(msg);
    }
    static void onTicket(natsConnection* nc, natsSubscription*, natsMsg* msg, void*)
    {
        natsConnection_PublishString(nc, natsMsg_GetReply(msg), "ok");
        natsMsg_Destroy(msg);
    }
};

} // namespace

// A guest with the deployment's shared guest credentials asks for its own, keeps them and
// plays with them; as a guest it can do nothing else.
TEST(GuestSignup, AGuestSignsUpThenSpeaksOnlyAsItself)
{
    identity::TrustChain chain(now());
    // The server fills in name() from the user's token, so a player named X may publish below
    // v.svc.X and listen on v.to.X and its own inbox.
    chain.addRole(role("player", {"v.svc.{{name()}}.>"}, {"v.to.{{name()}}", "_INBOX.{{name()}}.>"}, false));
    // The guest may publish to the signup subject alone. Its inbox pattern has to fit the inbox
    // prefix the guest connects with, or the reply could not reach it.
    chain.addRole(role("guest", {"v.signup"}, {"_INBOX_guest.>"}, true));
    NatsServer server(chain.serverConfig(now()));
    ASSERT_TRUE(server.waitHealthy());
    // Makes an issuer that signs with the role's own key on behalf of the account, which is how
    // the server knows whose permissions apply.
    const auto issuerOf = [&](const std::string& name) {
        return identity::UserIssuer(*NKey::parseSeed(chain.roleKey(name).seedText(), NKeyKind::Account),
                                    chain.account().publicText());
    };
    const auto write = [&](const std::string& name, const identity::Credentials& creds) {
        const std::string path = server.dir() + "/" + name + ".creds";
        std::ofstream(path) << creds.format();
        return path;
    };

    const NKey serviceKey = NKey::generate(NKeyKind::User), guestKey = NKey::generate(NKeyKind::User);
    // Signed by the account itself and not by a role key, so no role limits the service to its
    // subjects.
    const std::string serviceCreds = write(
        "service", {identity::UserIssuer::issueUnscoped(chain.account(), serviceKey.publicText(), "svc", now(), 0),
                    serviceKey.seedText()});
    const std::string guestCreds =
        write("guest", {issuerOf("guest").issue(guestKey.publicText(), "guest", now(), 0), guestKey.seedText()});
    Service service{identity::SignupDesk(issuerOf("player"),
                                         [](const auto& key) {
                                             return PeerKey::idOf({key.begin(), key.end()});
                                         },
                                         {}),
                    {}};
    const auto svc = TestClient::connect(server.url(), {.credsFile = serviceCreds, .caFile = "", .inboxPrefix = ""});
    ASSERT_EQ(svc->status, NATS_OK) << svc->error;
    natsSubscription *signups = nullptr, *tickets = nullptr;
    natsConnection_Subscribe(&signups, svc->nc, "v.signup", Service::onSignup, &service);
    natsConnection_Subscribe(&tickets, svc->nc, "v.svc.*.ticket", Service::onTicket, nullptr);
    // Waits until the server has handled both subscriptions; without it the guest's request could
    // arrive before anyone listens.
    natsConnection_Flush(svc->nc);

    const NKey player = NKey::generate(NKeyKind::User);
    const VersusCredentials kept(server.dir() + "/versus.creds");
    {
        const auto guest =
            TestClient::connect(server.url(), {.credsFile = guestCreds, .caFile = "", .inboxPrefix = "_INBOX_guest"});
        ASSERT_EQ(guest->status, NATS_OK) << guest->error;
        natsMsg* reply = nullptr;
        ASSERT_EQ(natsConnection_RequestString(&reply, guest->nc, "v.signup",
                                               VersusCredentials::signupRequest(player).c_str(), 30000),
                  NATS_OK);
        // No value means success: the reply was accepted and the credentials are in the file that
        // the player connects with below.
        EXPECT_EQ(kept.acceptSignupReply(natsMsg_GetData(reply), player, now()), std::nullopt);
        natsMsg_Destroy(reply);
        // The service listens on this subject for any id and would answer, so a failure here comes
        // from the guest's permissions. The wait is short because no reply is expected, and
        // refused() tells a permission error from a mere timeout.
        EXPECT_NE(
            natsConnection_RequestString(&reply, guest->nc, ("v.svc." + idOf(player) + ".ticket").c_str(), "t", 500),
            NATS_OK);
        EXPECT_TRUE(guest->refused()) << "a guest may only sign up";
    }

    // Connects with the file just stored. The inbox prefix must contain the player's id, as the
    // role lets it listen nowhere else for replies.
    const auto asPlayer = TestClient::connect(
        server.url(), {.credsFile = kept.path(), .caFile = "", .inboxPrefix = "_INBOX." + idOf(player)});
    ASSERT_EQ(asPlayer->status, NATS_OK) << asPlayer->error;
    natsMsg* reply = nullptr;
    ASSERT_EQ(
        natsConnection_RequestString(&reply, asPlayer->nc, ("v.svc." + idOf(player) + ".ticket").c_str(), "t", 30000),
        NATS_OK);
    EXPECT_STREQ(natsMsg_GetData(reply), "ok");
    natsMsg_Destroy(reply);
    // A fresh key gives an id that is not the player's. The service would answer this subject too,
    // so the role is what stops the request.
    const std::string someoneElse = idOf(NKey::generate(NKeyKind::User));
    EXPECT_NE(
        natsConnection_RequestString(&reply, asPlayer->nc, ("v.svc." + someoneElse + ".ticket").c_str(), "t", 500),
        NATS_OK);
    EXPECT_TRUE(asPlayer->refused());
    natsSubscription_Destroy(signups);
    natsSubscription_Destroy(tickets);
}
