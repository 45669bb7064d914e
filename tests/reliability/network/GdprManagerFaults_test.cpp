// The launch IP check against a consent server that resets, trickles or redirects elsewhere:
// every such check counts as inside the EU, and nothing stored changes.
#include <gtest/gtest.h>

#include "FaultServer.h"
#include "WritableSnapshot.h"
#include "consent/ConsentFixture.h"

namespace {

using Fault = FaultServer::Fault;

class GdprManagerFaultsTest : public ConsentTest {
protected:
    void SetUp() override
    {
        ConsentTest::SetUp();
        dir.write("player", "the player's profile");
    }
    // A launch on a device without a country, its check sent to `server`.
    GdprManager& launchUnknown(const std::string& server)
    {
        EXPECT_TRUE(ConsentServer::setOverride(server));
        device.country = "";
        GdprManager::purgeGdprManager();
        GdprManager& gdpr = *GdprManager::getInstance();
        EXPECT_TRUE(gdpr.checkGdprOn());
        return gdpr;
    }
    WritableSnapshot snapshot() const { return WritableSnapshot::take(dir.path(), dir.path() + "store.sqlite"); }
    static void expectInside(const GdprManager& gdpr)
    {
        EXPECT_FALSE(gdpr.isIpCheckPending());
        EXPECT_TRUE(gdpr.isShowConsent());
        EXPECT_TRUE(gdpr.isGdprApplied());
        EXPECT_TRUE(storedCheckOn());
    }
};

TEST_F(GdprManagerFaultsTest, BrokenAnswersCountAsInsideAndStoreNothing)
{
    const struct {
        const char* name;
        Fault fault;
        std::string body;
    } cases[] = {
        {"reset before the answer", Fault::ResetBeforeReply, "N"},
        {"reset halfway through", Fault::ResetMidBody, "NNNNNNNN"},
        {"redirect to a file", Fault::Redirect, "file:///etc/hostname"},
        {"redirect to another scheme", Fault::Redirect, "ftp://127.0.0.1/GdprServer/euip.aspx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FaultServer server(c.fault, c.body);
        GdprManager& gdpr = launchUnknown(server.origin());
        const WritableSnapshot before = snapshot();
        waitForHttp();
        EXPECT_EQ(server.requests(), 1);
        expectInside(gdpr);
        EXPECT_TRUE(snapshot() == before);
    }
}

TEST_F(GdprManagerFaultsTest, ATrickledNoDoesNotHoldTheLaunchPastItsTimeOut)
{
    FaultServer server(Fault::Trickle, "NNNNNNNN");
    GdprManager& gdpr = launchUnknown(server.origin());
    const WritableSnapshot before = snapshot();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.requests() == 0 && std::chrono::steady_clock::now() < deadline) step(1, 0);
    ASSERT_EQ(server.requests(), 1);
    // 3.05 s of engine time in frames that never wait for the trickle.
    step(183);
    EXPECT_TRUE(gdpr.isIpCheckTimedOut());
    expectInside(gdpr);
    EXPECT_LT(server.bodyBytesSent(), 8);
    EXPECT_TRUE(snapshot() == before);
    GdprManager::purgeGdprManager();
    EXPECT_EQ(eng::HttpClient::getInstance()->pendingCount(), 0u);
}

} // namespace
