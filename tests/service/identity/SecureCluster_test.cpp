/*
 * Brings up three TLS servers that share one trust chain and one certificate folder, then lets a
 * service and a player each try to create the same replicated bucket. Credentials travel as files,
 * as TestClient expects, and each party enters through a different server. The order matters:
 * certificates and chain come first, then all servers, then the clients, and the servers stop
 * before the certificates are deleted.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>
#include "NatsServer.h"
#include "TestClient.h"
#include "service/identity/Credentials.h"
#include "service/identity/TrustChain.h"
#include "service/identity/UserIssuer.h"
#include "support/LoopbackPorts.h"

using identity::NKey;
using identity::NKeyKind;

namespace {

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Tries to make a three-replica bucket; the status of the last try (a new cluster elects its
// JetStream leader a while after it answers its health check).
natsStatus makeBucket(natsConnection* nc, int tries)
{
    jsCtx* js = nullptr;
    natsStatus s = natsConnection_JetStream(&js, nc, nullptr);
    for (int i = 0; s == NATS_OK && i < tries; ++i) {
        kvConfig cfg;
        kvConfig_Init(&cfg);
        cfg.Bucket = "lobby";
        // Three copies need three servers with JetStream, which is why the test below starts that
        // many.
        cfg.Replicas = 3;
        kvStore* kv = nullptr;
        s = js_CreateKeyValue(&kv, js, &cfg);
        kvStore_Destroy(kv);
        if (s == NATS_OK || s == NATS_NOT_PERMITTED) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    jsCtx_Destroy(js);
    return s;
}

} // namespace

// The deployment's shape: three servers in operator mode, routes and clients over TLS, JetStream
// replicated. The service makes the replicated bucket; a player cannot.
TEST(SecureCluster, TheServiceKeepsReplicatedStateAndPlayersCannotTouchIt)
{
    std::string pattern = std::string(TESS_BUILD_DIR) + "/cluster-certs-XXXXXX";
    const std::string certs = mkdtemp(pattern.data());
    ASSERT_EQ(std::system(("bash " + std::string(TESS_SOURCE_DIR) + "/scripts/make_certs.sh " + certs).c_str()), 0);
    identity::TrustChain chain(now());
    identity::UserRole player;
    player.name = "player";
    // The server fills {{name()}} from the name in the user's token. For "p1" this allows v.p1.>
    // and _INBOX.p1.>, so the player's client below has to use the inbox prefix _INBOX.p1 to hear
    // its replies.
    player.publish.allow = player.subscribe.allow = {"v.{{name()}}.>", "_INBOX.{{name()}}.>"};
    // The role has to be in the chain before the configurations are made from it, or the servers
    // would not know the key that signs the player's token.
    chain.addRole(player);

    // Used twice in each configuration: at the top level for clients and inside the cluster
    // section for routes.
    const std::string tls = "tls {\n  cert_file: \"" + certs + "/server.pem\"\n  key_file: \"" + certs +
                            "/server-key.pem\"\n  ca_file: \"" + certs + "/ca.pem\"\n  timeout: 10\n}\n";
    // All three route ports are picked before any server starts, since each configuration lists
    // the whole set.
    const std::vector<int> routes = freeLoopbackPorts(3);
    std::vector<std::unique_ptr<NatsServer>> servers;
    for (int i = 0; i < 3; ++i) {
        std::string config = chain.serverConfig(now()) + "server_name: s" + std::to_string(i) + "\n" + tls +
                             "cluster {\n  name: tess\n  listen: 127.0.0.1:" + std::to_string(routes[i]) + "\n  " +
                             tls + "  routes: [\n";
        for (const int port : routes) config += "    nats-route://127.0.0.1:" + std::to_string(port) + "\n";
        // The scheme only changes what url() returns; TLS itself comes from the text above.
        servers.push_back(std::make_unique<NatsServer>(config + "  ]\n}\n", "tls"));
    }
    // Waiting starts only after all three are running, because a JetStream cluster needs a
    // majority of its members to elect a leader.
    for (const auto& s : servers) ASSERT_TRUE(s->waitHealthy());

    // The files go into the first server's folder and disappear with it, so they must be read
    // before the servers are cleared.
    const auto write = [&](const std::string& name, const identity::Credentials& creds) {
        const std::string path = servers[0]->dir() + "/" + name + ".creds";
        std::ofstream(path) << creds.format();
        return path;
    };
    const NKey serviceKey = NKey::generate(NKeyKind::User), playerKey = NKey::generate(NKeyKind::User);
    // The issuer signs with the role's key, while the second argument names the account that key
    // belongs to.
    const identity::UserIssuer players(*NKey::parseSeed(chain.roleKey("player").seedText(), NKeyKind::Account),
                                       chain.account().publicText());
    // The service's token is signed by the account key itself and is tied to no role, so the
    // player's subject limits do not apply to it.
    const auto service = TestClient::connect(
        servers[1]->url(), {.credsFile = write("service", {identity::UserIssuer::issueUnscoped(
                                                               chain.account(), serviceKey.publicText(), "s", now(), 0),
                                                           serviceKey.seedText()}),
                            .caFile = certs + "/ca.pem",
                            .inboxPrefix = ""});
    const auto asPlayer = TestClient::connect(
        servers[2]->url(),
        {.credsFile = write("player", {players.issue(playerKey.publicText(), "p1", now(), 0), playerKey.seedText()}),
         .caFile = certs + "/ca.pem",
         .inboxPrefix = "_INBOX.p1"});
    ASSERT_EQ(service->status, NATS_OK) << service->error;
    ASSERT_EQ(asPlayer->status, NATS_OK) << asPlayer->error;

    EXPECT_EQ(makeBucket(service->nc, 240), NATS_OK);
    EXPECT_NE(makeBucket(asPlayer->nc, 1), NATS_OK);
    // Tells a permissions refusal from a request that only timed out.
    EXPECT_TRUE(asPlayer->refused());
    // Stops the servers first, as their configurations point at the certificate files removed
    // next.
    servers.clear();
    std::error_code ignored;
    std::filesystem::remove_all(certs, ignored);
}
