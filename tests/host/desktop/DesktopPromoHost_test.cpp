/*
 * Installs the desktop promo host and checks both directions: its settings reach CrossManager and
 * MoreManager through the registered receiver, and calls made through the cross bridge are
 * recorded by the host as text. The managers, stores and engine parts are singletons, so the
 * fixture resets them before and after the test and points their files at a temporary directory.
 */
#include "host/desktop/DesktopPromoHost.h"
#include <gtest/gtest.h>
#include "core/GameSettings.h"
#include "core/bridge/CrossBridge.h"
#include "core/bridge/PromoEntryPoints.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/TempDir.h"
#include "engine/net/HttpClient.h"
#include "menus/CrossManager.h"
#include "menus/MoreManager.h"
#include "menus/PromoManagersReceiver.h"

namespace {

class DesktopPromoHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Earlier suites in this program may have left these behind.
        TearDown();
        eng::FileUtils::getInstance()->setWritablePath(dir.path());
        eng::KeyValueStore::setPath(dir.path() + "store.sqlite");
        // The store package (this app's id) comes from the game settings.
        eng::FileUtils::getInstance()->addSearchPath(std::string(TESS_SOURCE_DIR) + "/resources/");
        registerPromoManagers();
    }
    void TearDown() override
    {
        // The receiver is unhooked before the managers it serves are reset, so no late call can
        // reach them.
        PromoEntryPoints::setReceiver(nullptr);
        MoreManager::reset();
        CrossManager::reset();
        eng::HttpClient::reset();
        eng::Director::destroyInstance();
        eng::KeyValueStore::reset();
        eng::FileUtils::reset();
        GameSettings::reset();
    }
    TempDir dir;
};

TEST_F(DesktopPromoHostTest, SettingsReachTheManagersOnTheNextFrameAndCallsAreRecorded)
{
    DesktopPromoHost host({"ko", "KR", "http://127.0.0.1:9/cross", "http://127.0.0.1:9/more"});
    host.install();
    EXPECT_EQ(CrossBridge::getHost(), &host);
    // Right after install() the language is already known, but the push waits for a frame of the
    // Director.
    EXPECT_FALSE(CrossManager::getInstance()->isCrossKindPush());
    EXPECT_TRUE(CrossManager::getInstance()->isKoreanLanguage());

    eng::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_TRUE(CrossManager::getInstance()->isCrossKindPush());
    EXPECT_EQ(eng::KeyValueStore::getInstance()->getString("CDN_CROSS_OS"), "AOS_PACKAGE");
    EXPECT_EQ(MoreManager::getInstance()->getScreen(), VANTELO_SCREEN_COL);
    EXPECT_EQ(GameSettings::getInstance()->getStorePackage(), "com.vantelo.tessaroo");
    // Both requests are out (to a closed port: they fail, which changes nothing).
    EXPECT_EQ(eng::HttpClient::getInstance()->pendingCount(), 2u);

    cross_goMarketApp(4, "com.x");
    cross_sendAnalytics("show_push_cross", "{}");
    // Each call becomes one line, its kind followed by its arguments, in the order of the calls.
    EXPECT_EQ(host.getCalls(), (std::vector<std::string>{"store 4 com.x", "analytics show_push_cross {}"}));
    host.uninstall();
    EXPECT_EQ(CrossBridge::getHost(), nullptr);
}

} // namespace
