/*
 * Runs the cross-promotion popup on a queue written straight into the key-value store, with
 * posters cached on disk, and watches which entry it shows and what it leaves behind.
 * CrossPopup::create walks on from the stored index past entries it cannot show and yields null
 * when none is left. The manager keeps the position and the on switch, so tests that set up
 * several queues call restart before writing the next one.
 */
#include "menus/CrossPopup.h"
#include <gtest/gtest.h>
#include "core/bridge/Message.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "menus/PromoArt.h"
#include "menus/PromoFixture.h"
#include "menus/PromoImageCache.h"
#include "menus/PromoScreen.h"
#include "ui/Button.h"

namespace {

struct QueuedImage {
    std::string package;
    bool cached;
    int width = 600, height = 900;
};

class CrossPopupTest : public PromoFixture {
protected:
    void SetUp() override
    {
        PromoFixture::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(std::string(TESS_BUILD_DIR) + "/");
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        scene = nullptr;
        PromoFixture::TearDown();
    }

    // Writes the queue as a feed would have left it; cached entries get a poster on disk.
    void queue(const std::vector<QueuedImage>& images, int index)
    {
        for (std::size_t i = 0; i < images.size(); ++i) {
            const std::string url = server.url("/cross/" + images[i].package + ".png");
            store()->setString("CDN_CROSS_URL" + std::to_string(i), url);
            store()->setString("CDN_CROSS_PACKAGE" + std::to_string(i), images[i].package);
            if (images[i].cached) {
                // Stored under the path the cache derives from the URL, so the popup's own lookup
                // finds it without a download.
                PromoImageCache::store(PromoImageCache::pathFor(url),
                                       promo_art::poster(images[i].width, images[i].height, static_cast<int>(i)));
            }
        }
        store()->setInteger("CDN_CROSS_CNT", static_cast<int>(images.size()));
        store()->setInteger("CDN_CROSS_IDX", index);
        store()->setBool("CDN_CROSS_ON", true);
    }
    CrossPopup* open()
    {
        auto popup = CrossPopup::create();
        if (!popup) return nullptr;
        scene->addChild(popup);
        // The scene's child reference keeps the popup alive from here on, so the pointer holds
        // only while the popup stays attached.
        return popup.get();
    }
    static CrossManager* manager() { return CrossManager::getInstance(); }
    // The index already stands one past the entry on screen: with entry 2 showing it reads 3.
    std::string shownPackage() const { return manager()->getCrossPackage(manager()->getCrossIndex() - 1); }

    eng::RefPtr<eng::Scene> scene;
};

TEST_F(CrossPopupTest, TheLastEntryIsShownThenClosingRemovesThePopupAndSwitchesDownloadsOff)
{
    queue({{"com.a", true}, {"com.b", true}, {"com.c", true}}, 2);
    CrossPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getCurrentImage(), nullptr);
    EXPECT_EQ(manager()->getCrossIndex(), 3);
    EXPECT_FALSE(manager()->getCrossOn());
    EXPECT_EQ(crossHost.calls, std::vector<std::string>{"analytics show_noti_cross"});
    EXPECT_NE(crossHost.lastJson.find("\"com.c\""), std::string::npos);
    EXPECT_EQ(host.withCode(MSG_AD_BANNER_HIDE).size(), 1u);

    // Closing takes the popup out of the scene, which may drop the last other reference; this one
    // keeps it alive for the checks that follow.
    const eng::RefPtr<CrossPopup> keep(popup);
    popup->getCloseButton()->callback();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FALSE(manager()->isCrossCDNEnable());
    EXPECT_EQ(manager()->getCrossCnt(), 0);
    EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BACK});
}

TEST_F(CrossPopupTest, EntriesThatAreMissingOrDoNotLoadAreSkipped)
{
    // Entry a has no file and b an unreadable one, so the walk from 0 ends at c. The index is then
    // 3 of 4, and the switch stays on because d is still to come.
    queue({{"com.a", false}, {"com.b", false}, {"com.c", true}, {"com.d", true}}, 0);
    dir.write("promo/com.b.png", "corrupt");
    CrossPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(shownPackage(), "com.c");
    EXPECT_TRUE(manager()->getCrossOn());

    // Tapping the image opens its store page and moves on to the next one.
    popup->getCurrentImage()->callback();
    EXPECT_EQ(crossHost.calls, (std::vector<std::string>{"analytics show_noti_cross", "market 4 com.c",
                                                         "analytics click_noti_cross", "analytics show_noti_cross"}));
    EXPECT_EQ(shownPackage(), "com.d");
    EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BUTTON});
    // Still four children after the tap, so the earlier image was taken out when the next one came
    // in.
    EXPECT_EQ(popup->getChildrenCount(), 3u + 1u); // dimmer, image, close, popup container
}

TEST_F(CrossPopupTest, NothingToShowMeansNoPopup)
{
    EXPECT_EQ(CrossPopup::create(), nullptr);
    EXPECT_FALSE(manager()->isCrossCDNEnable());

    restart();
    queue({{"com.a", false}, {"com.b", false}}, 0);
    EXPECT_EQ(CrossPopup::create(), nullptr);
    // A walk that finds nothing turns the switch off, leaves the index at 0 and reports no
    // showing.
    EXPECT_FALSE(manager()->getCrossOn());
    EXPECT_EQ(manager()->getCrossIndex(), 0);
    EXPECT_TRUE(crossHost.calls.empty());

    // An index past the end (a damaged store) ends the same way.
    restart();
    queue({{"com.a", true}}, 7);
    EXPECT_EQ(CrossPopup::create(), nullptr);

    // So does a count no feed can write: the walk stops at the queue's cap.
    for (const int index : {0, INT32_MIN}) {
        restart();
        // Writes no entries, just the index and the switch; its count of 0 is replaced by the huge
        // one below.
        queue({}, index);
        store()->deleteKey("CDN_CROSS_URL0"); // the poster queued above
        store()->setInteger("CDN_CROSS_CNT", 1000000);
        EXPECT_EQ(CrossPopup::create(), nullptr) << index;
        EXPECT_FALSE(manager()->getCrossOn());
    }
}

TEST_F(CrossPopupTest, ImagesFitTheScreenUnlessFromThePushFeedAndCloseSitsOnTheTopRightCorner)
{
    // For kind 1 the poster is scaled to the 720 by 1280 screen: a width of 360 doubles to 720,
    // one of 1440 halves to 720. Kind 0 keeps its 600 by 900.
    const struct {
        int kind;
        int width, height;
        float scale;
    } cases[] = {{1, 360, 640, 2.0f}, {1, 1440, 1280, 0.5f}, {0, 600, 900, 1.0f}};
    for (const auto& c : cases) {
        restart();
        manager()->setCrossKind("AOS_PACKAGE", "png", "IMG", c.kind, "com.me", "", 1);
        queue({{"com.a", true, c.width, c.height}}, 0);
        // The cases store their posters under the same path, so a texture left from the case
        // before would give the old size.
        eng::TextureCache::reset();
        auto popup = CrossPopup::create();
        ASSERT_TRUE(popup);
        Button* image = popup->getCurrentImage();
        const eng::Rect box = image->getRect();
        EXPECT_FLOAT_EQ(box.size.width, static_cast<float>(c.width) * c.scale);
        EXPECT_FLOAT_EQ(box.getMidX(), 360);
        EXPECT_FLOAT_EQ(box.getMidY(), 640);
        const eng::Rect close = popup->getCloseButton()->getRect();
        ASSERT_GT(close.size.width, 0) << "res/etc/cross_close.webp not built";
        EXPECT_FLOAT_EQ(close.getMaxX(), box.getMaxX());
        EXPECT_FLOAT_EQ(close.getMaxY(), box.getMaxY());
        EXPECT_GT(popup->getCloseButton()->getLocalZOrder(), image->getLocalZOrder());
    }
}

// Gives the screenshot a suite name of its own, by which it can be selected or left out.
class CrossPopupScreenTest : public CrossPopupTest {};

TEST_F(CrossPopupScreenTest, Screenshot)
{
    PromoScreen screen;
    ASSERT_TRUE(screen.open(720, 1280));
    eng::Director::getInstance()->runWithScene(scene);
    auto menu = eng::Sprite::create(std::string(TESS_BUILD_DIR) + "/res/ingame/bg.webp");
    menu->setPosition(360, 640);
    // The order of -1 puts the background beneath the popup, which is added without one.
    scene->addChild(menu, -1);
    manager()->setCrossKind("AOS_PACKAGE", "png", "IMG", 0, "com.me", "", 1);
    queue({{"com.a", true, 540, 860}}, 0);
    ASSERT_NE(open(), nullptr);
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    ASSERT_TRUE(screen.shoot("cross_popup.png"));
}

} // namespace
