/*
 * Launches the app delegate against fake device settings and checks which screen comes first, what
 * launch sets up and how going to the background acts on the frame loop. Language and country come
 * from two fakes, the agreed terms and the consent check from stored state. The profile and the
 * managers are shared instances, so a test that launches repeatedly has to reset them between
 * runs.
 */
#include "menus/AppDelegate.h"
#include <gtest/gtest.h>
#include "consent/AgreeScene.h"
#include "consent/ConsentFixture.h"
#include "consent/GDPRScene.h"
#include "core/SceneRoutes.h"
#include "menus/IntroScene.h"
#include "menus/MenuFixture.h"
#include "menus/PromoFixture.h"

namespace {

class AppDelegateTest : public MenuFixture {
protected:
    // What the first screen holds: its layer's class.
    std::string launch()
    {
        EXPECT_TRUE(delegate.applicationDidFinishLaunching());
        step();
        const eng::Scene* scene = director()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return "none";
        return scene->getChildren().front()->getDescription();
    }
    static void storeGdprCheck(bool on) { eng::KeyValueStore::getInstance()->setBool(GdprManager::kKeyCheckOn, on); }

    AppDelegate delegate;
    FakeGdprHost device;
    RecordingCrossHost cross;
};

TEST_F(AppDelegateTest, FirstScreenFollowsTermsThenConsentThenIntro)
{
    struct Case {
        const char* language;
        bool useAgree;
        const char* country;
        bool gdprCheck;
        const char* first;
    };
    // Korean, with or without a region and in either case, leads to the terms until they are
    // agreed. After that the stored consent check decides, for ko and en alike: with it on, even
    // an empty country leads to GDPRScene.
    const Case cases[] = {
        {"ko", false, "KR", true, "AgreeScene"},  {"KO-kr", false, "DE", true, "AgreeScene"},
        {"ko", true, "KR", false, "IntroScene"},  {"ko", true, "DE", true, "GDPRScene"},
        {"en", false, "US", false, "IntroScene"}, {"en", false, "", false, "IntroScene"},
        {"en", false, "FR", true, "GDPRScene"},   {"en", false, "", true, "GDPRScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.useAgree << " " << c.country << " " << c.gdprCheck);
        cross.language = c.language;
        device.country = c.country;
        PlayerInfo::reset();
        // Marked after the reset, so that it lands in the new profile instance and not in the
        // discarded one.
        if (c.useAgree) PlayerInfo::getInstance()->setUseAgree();
        storeGdprCheck(c.gdprCheck);
        CrossManager::reset();
        // Purged after the check is stored, so the launch works with a manager made for this case.
        GdprManager::purgeGdprManager();
        eng::HttpClient::reset();
        EXPECT_EQ(launch(), c.first);
    }
}

TEST_F(AppDelegateTest, LaunchSetsTheSurfaceAndLoadsProfileAndRoutes)
{
    // Wrong values on purpose: the checks below can pass only if launch puts its own in place.
    director()->setAnimationInterval(1.0 / 30);
    director()->setDesignResolutionSize(100, 100);
    dir.write("data/player", "\x05garbage");
    storeGdprCheck(false);
    EXPECT_EQ(launch(), "IntroScene") << "a damaged profile still reaches a first screen";
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director()->getWinSize(), eng::Size(720, 1280));
    EXPECT_EQ(PlayerInfo::getInstance()->getPlayCount(), 1) << "a new profile, counted by the intro";
    EXPECT_GE(host.asked[HostText::Language], 1) << "texts of the device language";
    eng::RefPtr<eng::Scene> menuScene = SceneRoutes::createMenuScene();
    ASSERT_TRUE(menuScene);
    EXPECT_STREQ(menuScene->getChildren().front()->getDescription(), "MainScene");
    eng::RefPtr<eng::Scene> introScene = IntroSceneFactory::createIntroScene();
    ASSERT_TRUE(introScene);
    EXPECT_STREQ(introScene->getChildren().front()->getDescription(), "IntroScene");
}

TEST_F(AppDelegateTest, BackgroundStopsTheFrameLoopAndForegroundRestartsIt)
{
    delegate.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    delegate.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
}

} // namespace
