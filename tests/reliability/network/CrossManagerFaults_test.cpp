// The cross-promotion feed against a server that resets or trickles: the queue the player has
// and everything stored stay as they were, and no frame waits for the feed.
#include <gtest/gtest.h>
#include <json/json.h>

#include "PromoFaultFixture.h"
#include "core/bridge/PromoEntryPoints.h"
#include "engine/io/BackgroundJobs.h"
#include "menus/PromoArt.h"
#include "menus/PromoImageCache.h"
#include "support/DeclaredImages.h"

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

// Seven images declaring 30000 x 30000 and one 16384 x 16384 WebP beside a good poster: the
// frames go on while they arrive, only the poster is kept, and a feed arriving again asks for none
// of the refused images a second time.
TEST_F(CrossManagerFaultsTest, ImagesDeclaringHugeSizesAreRefusedOnceWithoutHoldingFrames)
{
    Json::Value root;
    std::vector<std::string> hostile;
    const auto add = [&](const std::string& package, const std::string& bytes, const char* ext) {
        Json::Value e;
        e["AOS_PACKAGE"] = package;
        e["IMG_720"] = server.url("/cross/" + package);
        e["ALLOW_CONTRY_CODE"] = "empty";
        e["DENY_CONTRY_CODE"] = "empty";
        root["PACKAGE"].append(e);
        server.serve("/cross/" + package + ext, bytes);
    };
    for (int i = 0; i < 7; ++i) {
        hostile.push_back("com.huge" + std::to_string(i));
        add(hostile.back(), declared_images::png(30000, 30000, 4096), ".png");
    }
    add("com.good", promo_art::poster(72, 128, 0), ".png");
    server.serve("/feed", Json::writeString(Json::StreamWriterBuilder(), root));
    for (int arrival = 0; arrival < 2; ++arrival) {
        setFeed(server.url("/feed"));
        // The frame loop alone carries the feed, the downloads and their checks.
        for (int frame = 0;
             frame < 600 && (pendingRequests() > 0 || eng::BackgroundJobs::getInstance()->pendingCount() > 0);
             ++frame) {
            EXPECT_EQ(framesRun(1), 1u);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(settle());
    }
    EXPECT_TRUE(PromoImageCache::isCached(server.url("/cross/com.good.png")));
    for (const std::string& p : hostile) {
        EXPECT_FALSE(PromoImageCache::isCached(server.url("/cross/" + p + ".png"))) << p;
        EXPECT_EQ(server.hits("/cross/" + p + ".png"), 1) << p;
    }

    const std::string webp = server.url("/cross/com.wide.webp");
    server.serve("/cross/com.wide.webp", declared_images::webpLossless(16384, 16384));
    std::string saved = "unset";
    PromoImageCache::download(webp, [&](const std::string&, const std::string& p) { saved = p; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(saved, "");
    EXPECT_TRUE(PromoImageCache::isRefused(webp));
}

} // namespace
