// The cross-promotion feed against a server that resets or trickles: the queue the player has
// and everything stored stay as they were, and no frame waits for the feed.
#include <gtest/gtest.h>
#include <json/json.h>

#include "PromoFaultFixture.h"
#include "menus/PromoArt.h"
#include "core/bridge/PromoEntryPoints.h"

namespace {

class CrossManagerFaultsTest : public PromoFaultFixture {
protected:
    // A good push feed of two packages, delivered and settled.
    void deliverGoodFeed()
    {
        Json::Value root;
        for (const char* p : {"com.a", "com.b"}) {
            Json::Value e;
            e["AOS_PACKAGE"] = p;
            e["IMG_720"] = server.url(std::string("/cross/") + p);
            e["ALLOW_CONTRY_CODE"] = "empty";
            e["DENY_CONTRY_CODE"] = "empty";
            root["PACKAGE"].append(e);
            server.serve(std::string("/cross/") + p + ".png", promo_art::poster(72, 128, 0));
        }
        server.serve("/feed", Json::writeString(Json::StreamWriterBuilder(), root));
        setFeed(server.url("/feed"));
        ASSERT_TRUE(settle());
        ASSERT_EQ(queue(), (std::vector<std::string>{"com.a", "com.b"}));
    }
    static void setFeed(const std::string& url)
    {
        PromoEntryPoints::NativeCrossSet("AOS_PACKAGE", "png", "IMG_720", 0, "com.me", url, 1);
    }
    static std::vector<std::string> queue()
    {
        std::vector<std::string> out;
        CrossManager* m = CrossManager::getInstance();
        for (int i = 0; i < m->getCrossCnt(); ++i) out.push_back(m->getCrossPackage(i));
        return out;
    }
};

TEST_F(CrossManagerFaultsTest, AResetFeedChangesNothing)
{
    deliverGoodFeed();
    const WritableSnapshot before = snapshot();
    for (Fault fault : {Fault::ResetBeforeReply, Fault::ResetMidBody}) {
        SCOPED_TRACE(static_cast<int>(fault));
        FaultServer bad(fault, R"({"PACKAGE": [{"AOS_PACKAGE": "com.z", "IMG_720": "x"}]})");
        setFeed(bad.url("/feed"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(bad.requests(), 1);
        EXPECT_EQ(queue(), (std::vector<std::string>{"com.a", "com.b"}));
        EXPECT_TRUE(CrossManager::getInstance()->getCrossOn());
        EXPECT_TRUE(snapshot() == before);
    }
}

TEST_F(CrossManagerFaultsTest, ATricklingFeedHoldsNoFrameAndChangesNothingWhenItBreaksOff)
{
    deliverGoodFeed();
    const WritableSnapshot before = snapshot();
    {
        FaultServer slow(Fault::Trickle, R"({"PACKAGE": []})");
        setFeed(slow.url("/feed"));
        ASSERT_TRUE(framesUntilRequests(slow, 1));
        EXPECT_EQ(framesRun(300), 300u);
        EXPECT_EQ(pendingRequests(), 1u) << "the feed finished inside the frames";
        EXPECT_EQ(queue(), (std::vector<std::string>{"com.a", "com.b"}));
    }
    // The server went away halfway through the body.
    ASSERT_TRUE(settle());
    EXPECT_EQ(queue(), (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_TRUE(snapshot() == before);
}

} // namespace
