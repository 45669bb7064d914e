/*
 * Runs the certificate script for real and starts nats-server with what it made, to see that TLS
 * admits holders of the right CA and turns others away. The configuration text of a certificate
 * folder is pasted into the server's settings, once for clients and once more inside the cluster
 * section for routes. Checks that depend on the servers finding each other poll the monitoring
 * port or the log rather than trust a fixed delay.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nats/nats.h>
#include <thread>
#include "NatsServer.h"
#include "TestClient.h"
#include "support/LoopbackPorts.h"

namespace {

// A fresh CA and server certificate made by the script, in a folder removed afterwards.
struct Certs {
    std::string dir;
    Certs()
    {
        // mkdtemp overwrites the six X's in place, so afterwards the pattern is the real folder
        // name.
        std::string pattern = std::string(TESS_BUILD_DIR) + "/certs-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the certificate folder");
        dir = pattern;
        const std::string cmd = "bash " + std::string(TESS_SOURCE_DIR) + "/scripts/make_certs.sh " + dir;
        if (std::system(cmd.c_str()) != 0) throw std::runtime_error("make_certs.sh failed");
    }
    ~Certs()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string ca() const { return dir + "/ca.pem"; }
    // The text closes its own braces and ends with a newline, so it can stand at the top level or
    // inside a cluster section with more text right after it.
    std::string block() const
    {
        return "tls {\n    cert_file: \"" + dir + "/server.pem\"\n    key_file: \"" + dir +
               "/server-key.pem\"\n    ca_file: \"" + ca() + "\"\n    timeout: 10\n  }\n";
    }
};

std::unique_ptr<TestClient> connect(const std::string& url, const std::string& caFile)
{
    return TestClient::connect(url, {.credsFile = "", .caFile = caFile, .inboxPrefix = ""});
}

std::string tlsUrl(const NatsServer& s) { return "tls://127.0.0.1:" + std::to_string(s.clientPort()); }

// Waits until `holds` is true; the two minutes only guard a hang.
template <typename F>
bool eventually(F holds)
{
    // 1200 rounds of 100 ms make 120 seconds, plus whatever the condition itself takes.
    for (int tries = 0; tries < 1200; ++tries) {
        if (holds()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool hasRoutes(const NatsServer& s, int routes)
{
    const std::string want = "\"num_routes\": " + std::to_string(routes);
    return eventually([&] { return s.monitor("/routez").find(want) != std::string::npos; });
}

class MakeCertsTest : public testing::Test {
protected:
    static void TearDownTestSuite() { nats_Close(); }
    // googletest builds a new fixture object for each test, so both CAs are made afresh every time
    // and share no key with one another.
    Certs certs, stranger;
};

} // namespace

TEST_F(MakeCertsTest, ClientsConnectOnlyWithTheServersCa)
{
    NatsServer server(certs.block());
    ASSERT_TRUE(server.waitHealthy());
    const auto good = connect(tlsUrl(server), certs.ca());
    ASSERT_EQ(good->status, NATS_OK) << good->error;
    EXPECT_EQ(natsConnection_Flush(good->nc), NATS_OK);

    const auto wrongCa = connect(tlsUrl(server), stranger.ca());
    EXPECT_NE(wrongCa->status, NATS_OK);
    // The error text is checked as well, so that a server which is merely unreachable does not
    // count as a refusal.
    EXPECT_NE(wrongCa->error.find("SSL handshake error"), std::string::npos) << wrongCa->error;
    const auto plain = connect("nats://127.0.0.1:" + std::to_string(server.clientPort()), "");
    EXPECT_NE(plain->status, NATS_OK) << "a client without TLS got in";
}

TEST_F(MakeCertsTest, RoutesRunOverTlsAndRefuseAServerOfAnotherCa)
{
    const std::vector<int> routes = freeLoopbackPorts(3);
    // With own = 1 the server is called s1 and listens on the second port. All three ports are
    // listed as routes, its own among them, so the text differs between servers only in name, port
    // and certificates.
    const auto cluster = [&](const Certs& c, int own) {
        std::string text = "server_name: s" + std::to_string(own) +
                           "\ncluster {\n  name: tess\n  listen: 127.0.0.1:" + std::to_string(routes[own]) + "\n  " +
                           c.block() + "  routes: [\n";
        for (const int port : routes) text += "    nats-route://127.0.0.1:" + std::to_string(port) + "\n";
        return text + "  ]\n}\n";
    };
    NatsServer a(certs.block() + cluster(certs, 0)), b(certs.block() + cluster(certs, 1));
    NatsServer outsider(stranger.block() + cluster(stranger, 2));
    ASSERT_TRUE(a.waitHealthy());
    ASSERT_TRUE(b.waitHealthy());
    ASSERT_TRUE(hasRoutes(a, 1)) << a.monitor("/routez");
    ASSERT_TRUE(hasRoutes(b, 1)) << b.monitor("/routez");

    const auto onA = connect(tlsUrl(a), certs.ca()), onB = connect(tlsUrl(b), certs.ca());
    ASSERT_EQ(onA->status, NATS_OK) << onA->error;
    ASSERT_EQ(onB->status, NATS_OK) << onB->error;
    natsSubscription* sub = nullptr;
    ASSERT_EQ(natsConnection_SubscribeSync(&sub, onB->nc, "across"), NATS_OK);
    // Once the flush returns, server b knows the subscription; server a still has to learn of it.
    natsConnection_Flush(onB->nc);
    // Interest crosses the route a moment later: publish until it arrives.
    natsMsg* msg = nullptr;
    // Up to 600 waits of 100 ms, about a minute. Several greetings may be sent, but only the first
    // to arrive is read.
    for (int tries = 0; tries < 600 && !msg; ++tries) {
        natsConnection_PublishString(onA->nc, "across", "hello");
        natsSubscription_NextMsg(&msg, sub, 100);
    }
    ASSERT_TRUE(msg);
    EXPECT_STREQ(natsMsg_GetData(msg), "hello");
    natsMsg_Destroy(msg);
    natsSubscription_Destroy(sub);

    // The logged handshake error shows that the outsider did take part in a route attempt, so the
    // zero count below is not just a reading taken too early.
    EXPECT_TRUE(eventually([&] { return outsider.log().find("TLS route handshake error") != std::string::npos; }))
        << outsider.log();
    EXPECT_NE(outsider.monitor("/routez").find("\"num_routes\": 0"), std::string::npos);
    EXPECT_NE(a.monitor("/routez").find("\"num_routes\": 1"), std::string::npos);
}
