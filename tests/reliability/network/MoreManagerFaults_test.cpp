// The more-games document and its images against a server that resets or trickles: the screen
// never becomes ready on a broken reply, nothing is cached from one, and no frame waits.
#include <gtest/gtest.h>

#include <filesystem>

#include "PromoFaultFixture.h"
#include "core/bridge/PromoEntryPoints.h"
#include "menus/MoreTestDocument.h"
#include "menus/PromoImageCache.h"

namespace {

namespace fs = std::filesystem;

// Combines the fixture's well-behaved `server` with a FaultServer that takes over either the
// document or a single image.
class MoreManagerFaultsTest : public PromoFaultFixture {
protected:
    static void deliver(const std::string& url)
    {
        PromoEntryPoints::NativeMoreSet("AOS_PACKAGE", "png", "kr", "com.me", url, 1, 0);
    }
    // Every cached image still loads: a broken download left nothing behind.
    void expectOnlyWholeImagesCached() const
    {
        // With the error code, a missing cache folder yields an empty loop instead of an
        // exception, so having cached nothing also passes.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir.path() + "promo", ec)) {
            EXPECT_TRUE(PromoImageCache::loads(e.path().string())) << e.path();
        }
    }
    static MoreManager* manager() { return MoreManager::getInstance(); }

    MoreTestDocument doc;
};

// Each fault is tried twice: first on the document itself, then on one image of a document that
// arrives whole.
TEST_F(MoreManagerFaultsTest, AResetDocumentOrImageLeavesTheScreenNotReady)
{
    for (Fault fault : {Fault::ResetBeforeReply, Fault::ResetMidBody}) {
        SCOPED_TRACE(static_cast<int>(fault));
        {
            const WritableSnapshot before = snapshot();
            FaultServer bad(fault, MoreTestDocument::text(doc.build(server)));
            deliver(bad.url("/more/doc"));
            // Settling comes first, since "not ready" proves nothing while the download is still
            // running.
            ASSERT_TRUE(settle());
            EXPECT_FALSE(manager()->isViewReady());
            EXPECT_TRUE(snapshot() == before) << "a broken document cached something";
        }
        FaultServer badImage(fault, promo_art::icon(3, 150));
        Json::Value root = doc.build(server);
        // Only entry 3 points at the faulty server; the other images come from the good one, so
        // this image alone can keep the screen from being ready.
        root["PACKAGE"][3]["IMG_URL"] = badImage.url("/more/app3");
        doc.serveImages(server);
        server.serve("/more/doc", MoreTestDocument::text(root));
        deliver(server.url("/more/doc"));
        ASSERT_TRUE(settle());
        // Exactly one request shows that the broken image was fetched, and not asked for again
        // before things settled.
        EXPECT_EQ(badImage.requests(), 1);
        EXPECT_FALSE(manager()->isViewReady());
        expectOnlyWholeImagesCached();
        // Clears the manager and the cached images, so the second fault cannot start with files
        // left by the first.
        MoreManager::reset();
        fs::remove_all(dir.path() + "promo");
    }
}

TEST_F(MoreManagerFaultsTest, ATricklingImageHoldsNoFrameAndIsNeverCachedHalfWay)
{
    // At a byte a second the icon needs as many seconds as it has bytes, so it stays incomplete
    // throughout the test.
    FaultServer slow(Fault::Trickle, promo_art::icon(5, 150));
    Json::Value root = doc.build(server);
    root["PACKAGE"][5]["IMG_URL"] = slow.url("/more/app5");
    doc.serveImages(server);
    server.serve("/more/doc", MoreTestDocument::text(root));
    deliver(server.url("/more/doc"));
    // The frames are counted only once the slow server has read the image request, so they run
    // while its reply is in progress.
    ASSERT_TRUE(framesUntilRequests(slow, 1));
    EXPECT_EQ(framesRun(300), 300u);
    // The trickled image must still be in flight; without this, the checks below could pass on a
    // request that had already failed.
    EXPECT_GT(pendingRequests(), 0u);
    EXPECT_FALSE(manager()->isViewReady());
    EXPECT_FALSE(PromoImageCache::isCached(slow.url("/more/app5.png")));
    expectOnlyWholeImagesCached();
}

} // namespace
