// What identities and TLS cost a link: one nats-server on loopback, first open (no TLS, no
// accounts), then in operator mode with a scoped player role and TLS with a CA of its own.
//   BM_Connect/secure:N    a connection made and closed (TLS handshake, the signed nonce)
//   BM_RoundTrip/secure:N  a 64-byte request from one player's subject answered by another client
// The cost of security is the ratio secure:1 / secure:0 of each. Run: build/bench/bench_secure_link_bench
// (needs nats-server and openssl on the PATH).
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include "NatsServer.h"
#include "TestClient.h"
#include "service/identity/Credentials.h"
#include "service/identity/TrustChain.h"
#include "service/identity/UserIssuer.h"

using namespace identity;

namespace {

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// One server and the credentials of two players, the secure way or the open way.
struct Setup {
    std::string certs;
    std::unique_ptr<TrustChain> chain;
    std::unique_ptr<NatsServer> server;
    std::string askerCreds, answererCreds, asker;

    explicit Setup(bool secure)
    {
        std::string config;
        if (secure) {
            certs = std::string(TESS_BUILD_DIR) + "/bench-certs";
            const std::string cmd = "bash " + std::string(TESS_SOURCE_DIR) + "/scripts/make_certs.sh " + certs;
            if (std::system(cmd.c_str()) != 0) throw std::runtime_error("make_certs.sh failed");
            chain = std::make_unique<TrustChain>(now());
            UserRole player;
            player.name = "player";
            player.publish.allow = {"p.{{subject()}}.>", "_INBOX.{{subject()}}.>"};
            player.subscribe.allow = {"p.{{subject()}}.>", "_INBOX.{{subject()}}.>"};
            chain->addRole(player);
            config = chain->serverConfig(now()) + "tls {\n  cert_file: \"" + certs + "/server.pem\"\n  key_file: \"" +
                     certs + "/server-key.pem\"\n  timeout: 10\n}\n";
        }
        server = std::make_unique<NatsServer>(config, secure ? "tls" : "nats");
        if (!server->waitHealthy()) throw std::runtime_error("nats-server did not come up");
        const NKey a = NKey::generate(NKeyKind::User), b = NKey::generate(NKeyKind::User);
        asker = a.publicText();
        if (secure) {
            const UserIssuer issuer(*NKey::parseSeed(chain->roleKey("player").seedText(), NKeyKind::Account),
                                    chain->account().publicText());
            askerCreds = write("asker", {issuer.issue(a.publicText(), "a", now(), 0), a.seedText()});
            // The answerer is the service: an account user without a role.
            answererCreds = write(
                "answerer", {UserIssuer::issueUnscoped(chain->account(), b.publicText(), "b", now(), 0), b.seedText()});
        }
    }

    std::string write(const std::string& name, const Credentials& creds) const
    {
        const std::string path = server->dir() + "/" + name + ".creds";
        std::ofstream(path) << creds.format();
        return path;
    }

    std::unique_ptr<TestClient> connect(const std::string& creds, const std::string& inbox) const
    {
        return TestClient::connect(
            server->url(),
            {.credsFile = creds, .caFile = certs.empty() ? "" : certs + "/ca.pem", .inboxPrefix = "_INBOX." + inbox});
    }
};

void onRequest(natsConnection* nc, natsSubscription*, natsMsg* msg, void*)
{
    natsConnection_Publish(nc, natsMsg_GetReply(msg), natsMsg_GetData(msg), natsMsg_GetDataLength(msg));
    natsMsg_Destroy(msg);
}

void BM_Connect(benchmark::State& state)
{
    const Setup setup(state.range(0) == 1);
    for (auto _ : state) {
        const auto c = setup.connect(setup.askerCreds, setup.asker);
        if (c->status != NATS_OK) state.SkipWithError(c->error.c_str());
    }
}

void BM_RoundTrip(benchmark::State& state)
{
    const Setup setup(state.range(0) == 1);
    const auto asker = setup.connect(setup.askerCreds, setup.asker);
    const auto answerer = setup.connect(setup.answererCreds, "service");
    if (asker->status != NATS_OK || answerer->status != NATS_OK) {
        state.SkipWithError("cannot connect");
        return;
    }
    const std::string subject = "p." + setup.asker + ".ask";
    natsSubscription* sub = nullptr;
    natsConnection_Subscribe(&sub, answerer->nc, subject.c_str(), onRequest, nullptr);
    natsConnection_Flush(answerer->nc);
    const std::string body(64, 'x');
    for (auto _ : state) {
        natsMsg* reply = nullptr;
        if (natsConnection_Request(&reply, asker->nc, subject.c_str(), body.data(), static_cast<int>(body.size()),
                                   5000) != NATS_OK)
            state.SkipWithError("no reply");
        natsMsg_Destroy(reply);
    }
    natsSubscription_Destroy(sub);
}

} // namespace

BENCHMARK(BM_Connect)->ArgName("secure")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundTrip)->ArgName("secure")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
