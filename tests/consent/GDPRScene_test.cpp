// The consent screen: its buttons, the ad messages it sends, and the loading cover while the IP
// check runs (against the loopback consent server).
#include "consent/GDPRScene.h"
#include <gtest/gtest.h>
#include "ConsentFixture.h"
#include "LoopbackConsentServer.h"
#include "consent/GdprArt.h"
#include "core/bridge/Message.h"

namespace {

const eng::Vec2 kClose = GdprArt::at(GdprArt::kCloseX, GdprArt::kCloseY);
const eng::Vec2 kLearnMore = GdprArt::at(GdprArt::kLearnMoreX, GdprArt::kLearnMoreY);
// This screen has a single agree button in the middle of the row, unlike the popup with its two.
const eng::Vec2 kAgree = GdprArt::at(0.5f, GdprArt::kButtonY);

class GDPRSceneTest : public ConsentTest {
protected:
    // Launch decision for this device, then the consent screen as the running scene.
    GDPRScene* open(const std::string& country, const std::string& serverUrl = {})
    {
        // Country and server have to be in place before checkGdprOn(), which reads the one and may
        // send its check to the other. An empty serverUrl leaves the current server as it is.
        device.country = country;
        if (!serverUrl.empty()) {
            EXPECT_TRUE(ConsentServer::setOverride(serverUrl));
        }
        GdprManager::getInstance()->checkGdprOn();
        eng::RefPtr<eng::Scene> scene = GDPRScene::createScene();
        EXPECT_TRUE(scene);
        director()->runWithScene(scene);
        step();
        // Null if the first child is not the consent screen; otherwise borrowed from the running
        // scene.
        return dynamic_cast<GDPRScene*>(scene->getChildren().front().get());
    }

    LoopbackConsentServer server;
};

TEST_F(GDPRSceneTest, HidesAdsAndShowsTheBoard)
{
    GDPRScene* screen = open("DE");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_EQ(host.requests[0].code, MSG_AD_BANNER_HIDE);
    EXPECT_EQ(host.requests[1].code, MSG_AD_POPUP_HIDE);
    // DE is a known country, so no IP check runs and there is nothing to cover.
    EXPECT_EQ(screen->getLoadingButton(), nullptr);
    EXPECT_EQ(screen->getChildByTag(GDPRScene::kTagAgree)->getPosition(), kAgree);
}

TEST_F(GDPRSceneTest, Buttons)
{
    // Agree stays last: nothing clears the store between rounds, so its stored consent would spoil
    // the agreed column of any row after it.
    const struct {
        const char* name;
        eng::Vec2 at;
        bool back, ends, intro, agreed, opened;
    } cases[] = {
        {"close", kClose, false, true, false, false, false},
        {"back key", {}, true, true, false, false, false},
        {"learn more", kLearnMore, false, false, false, false, true},
        {"agree", kAgree, false, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the learn more button a page to open without relying on the settings.
        ASSERT_TRUE(ConsentServer::setOverride(server.server("")));
        open("FR");
        c.back ? pressBack() : tap(c.at);
        step();
        EXPECT_EQ(director()->isEnding(), c.ends);
        EXPECT_EQ(introIsRunning(), c.intro);
        EXPECT_EQ(storedAgree(), c.agreed);
        // Leaving without an answer keeps the check on, so the next launch puts the question
        // again.
        EXPECT_EQ(storedCheckOn(), !c.agreed);
        EXPECT_EQ(device.opened.size(), c.opened ? 1u : 0u);
        device.opened.clear();
        eng::Director::destroyInstance();
        GdprManager::purgeGdprManager();
    }
}

TEST_F(GDPRSceneTest, LoadingCoverTakesEveryTouchUntilTheCheckAnswers)
{
    GDPRScene* screen = open("null", server.server("/eu"));
    Button* loading = screen->getLoadingButton();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLocalZOrder(), GDPRScene::kLoadingZ);
    EXPECT_EQ(loading->getNormal()->getTag(), GDPRScene::kTagLoading);
    // The spinner is the first child of the cover's sprite. Its angle is kept to show later that
    // it turns.
    const float angle = loading->getNormal()->getChildren().front()->getRotation();
    // Both buttons lie under the cover. If a tap got through, the consent would be stored or the
    // app would be ending below.
    tap(kAgree);
    tap(kClose);
    // Half a second of engine time, well short of the 3 s time-out.
    step(30);
    EXPECT_NE(loading->getNormal()->getChildren().front()->getRotation(), angle);
    EXPECT_FALSE(director()->isEnding());
    EXPECT_FALSE(storedAgree());

    waitForHttp();
    step();
    EXPECT_FALSE(loading->isVisible());
    // The same tap that did nothing before now reaches the button.
    tap(kAgree);
    step();
    EXPECT_TRUE(storedAgree());
    EXPECT_TRUE(introIsRunning());
}

TEST_F(GDPRSceneTest, AnswerFromOutsideGoesStraightToTheIntro)
{
    open("", server.server("/no"));
    waitForHttp();
    // No touch is needed: the "N" answer alone replaces the screen, and the stored result stops
    // later launches from asking.
    step(2);
    EXPECT_TRUE(introIsRunning());
    EXPECT_FALSE(storedCheckOn());
}

TEST_F(GDPRSceneTest, SilentServerUncoversTheConsentAfterThreeSeconds)
{
    SilentListener silent;
    GDPRScene* screen = open("", silent.server());
    // 150 frames are 2.5 s and the cover is still up; 40 more make about 3.2 s, past the limit.
    // The player then has to answer, since silence does not count as outside.
    step(150);
    EXPECT_TRUE(screen->getLoadingButton()->isVisible());
    step(40);
    EXPECT_FALSE(screen->getLoadingButton()->isVisible());
    EXPECT_FALSE(introIsRunning());
}

} // namespace
