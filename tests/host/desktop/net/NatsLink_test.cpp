#include "host/desktop/net/NatsLink.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <memory>
#include <nats/nats.h>
#include <thread>
#include "netversus/NatsCluster.h"

namespace {

std::atomic<bool> refuseCompletion{false};

} // namespace

// Stands in for the library's call, so a test can have it refuse (as it may for a subscription
// closed meanwhile); otherwise the library's own answers.
extern "C" natsStatus natsSubscription_SetOnCompleteCB(natsSubscription* sub, natsOnCompleteCB cb, void* closure)
{
    if (refuseCompletion) return NATS_ILLEGAL_STATE;
    using Real = natsStatus (*)(natsSubscription*, natsOnCompleteCB, void*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "natsSubscription_SetOnCompleteCB"));
    return real(sub, cb, closure);
}

namespace {

using namespace std::chrono_literals;

// One real server for the suite, stopped by its PID at the end.
class NatsLinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new NatsCluster(1);
        healthy = server->waitHealthy();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(healthy); }
    void TearDown() override { refuseCompletion = false; }
    static NatsLink::Options options()
    {
        NatsLink::Options o;
        o.servers = server->urlList();
        return o;
    }
    static void waitFor(const std::atomic<bool>& flag)
    {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!flag && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    }

    static NatsCluster* server;
    static bool healthy;
};

NatsCluster* NatsLinkTest::server = nullptr;
bool NatsLinkTest::healthy = false;

// The link goes only once a message handler still inside it has returned, whether or not the
// library took the completion callback that says when its last handler is done.
TEST_F(NatsLinkTest, GoesOnlyAfterAHandlerStillRunning)
{
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "completion refused" : "completion set");
        refuseCompletion = refused;
        std::atomic<bool> started{false}, finished{false};
        auto link = std::make_unique<NatsLink>(
            options(),
            [&](const std::string&, std::vector<std::uint8_t>, const std::string&) {
                started = true;
                std::this_thread::sleep_for(300ms);
                finished = true;
            },
            nullptr);
        ASSERT_TRUE(link->subscribe("house.link"));
        link->flush();
        NatsLink sender(options(), nullptr, nullptr);
        ASSERT_TRUE(sender.publish("house.link", {1}));
        sender.flush();
        waitFor(started);
        ASSERT_TRUE(started);
        link.reset();
        EXPECT_TRUE(finished);
    }
}

// The connection goes only after the closed callback, which follows a disconnect callback that
// is still running when the link is destroyed.
TEST_F(NatsLinkTest, GoesOnlyAfterItsLastConnectionCallback)
{
    std::atomic<bool> finished{false};
    auto link = std::make_unique<NatsLink>(options(), nullptr, [&](bool connected, const std::string&) {
        if (connected) return;
        std::this_thread::sleep_for(300ms);
        finished = true;
    });
    ASSERT_TRUE(link->isConnected());
    link.reset();
    EXPECT_TRUE(finished);
}

} // namespace
