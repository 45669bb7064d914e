#include "menus/MoreScene.h"
#include <gtest/gtest.h>
#include "core/bridge/Message.h"
#include "core/bridge/PromoEntryPoints.h"
#include "engine/director/TransitionScene.h"
#include "engine/nodes/Sprite.h"
#include "menus/MoreTestDocument.h"
#include "menus/PromoFixture.h"
#include "menus/PromoScreen.h"
#include "ui/Button.h"

namespace {

class MoreSceneTest : public PromoFixture {
protected:
    void TearDown() override
    {
        // The factory outlives a single test, while the lambda set below captures a local counter
        // by reference; clearing it keeps later tests from calling into a dead stack frame.
        MoreScene::setMainMenuFactory(nullptr);
        PromoFixture::TearDown();
    }
    // Has to return void, because the ASSERT_ macros leave the function with a plain return.
    void prepare(bool portrait, std::vector<std::string> installed = {})
    {
        for (const std::string& p : installed) PromoEntryPoints::NativeInstallPackage(p);
        // Document and images are registered before NativeMoreSet passes the address on, so
        // requests made while settle polls find their answers.
        server.serve("/more/doc", MoreTestDocument::text(doc.build(server)));
        doc.serveImages(server);
        PromoEntryPoints::NativeMoreSet("AOS_PACKAGE", "png", "kr", "com.me", server.url("/more/doc"), portrait ? 1 : 0,
                                        0);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(MoreManager::getInstance()->isViewReady());
    }
    static MoreScene* layerOf(eng::Scene* scene)
    {
        // Relies on the layer being the scene's first child; another type there gives null.
        return dynamic_cast<MoreScene*>(scene->getChildren().front().get());
    }

    // The app-icon buttons: each is the only child button of an icon frame.
    static std::vector<Button*> iconButtons(MoreScene* layer)
    {
        std::vector<Button*> out;
        for (const auto& child : layer->getChildren()) {
            for (const auto& grand : child->getChildren()) {
                if (auto* b = dynamic_cast<Button*>(grand.get())) out.push_back(b);
            }
        }
        return out;
    }
    // Searches direct children only, so icons inside their frames are not found here. The point is
    // in layer coordinates, and the first match in child order wins.
    static Button* buttonAt(MoreScene* layer, float x, float y)
    {
        for (const auto& child : layer->getChildren()) {
            auto* b = dynamic_cast<Button*>(child.get());
            if (b && b->getRect().containsPoint({x, y})) return b;
        }
        return nullptr;
    }

    MoreTestDocument doc;
};

TEST_F(MoreSceneTest, NotReadyMeansNoScreen) { EXPECT_EQ(MoreScene::createScene(), nullptr); }

TEST_F(MoreSceneTest, PortraitGridButtonsAndInstalledBadges)
{
    prepare(true, {"COM.VANTELO.APP2", "com.vantelo.app9"});
    auto scene = MoreScene::createScene();
    ASSERT_TRUE(scene);
    MoreScene* layer = layerOf(scene);
    EXPECT_FALSE(CrossManager::getInstance()->isCrossCDNEnable());

    const std::vector<Button*> icons = iconButtons(layer);
    ASSERT_EQ(icons.size(), 12u);
    int badged = 0;
    for (Button* icon : icons) {
        const eng::Rect r = icon->getRect();
        EXPECT_FLOAT_EQ(r.size.width, 150);
        // Hanging from the top centre of a 200 x 200 frame whose corner is on the grid.
        const float frameX = r.getMidX() - 100, frameTop = r.getMaxY();
        const float column = (frameX / 720 - 0.047f) / 0.328f, row = ((frameTop - 200) / 1280 - 0.164f) / 0.179f;
        EXPECT_NEAR(column, std::round(column), 1e-3);
        EXPECT_NEAR(row, std::round(row), 1e-3);
        const bool installed = icon->getNormal()->getOpacity() == 75;
        EXPECT_EQ(icon->getNormal()->getTag(), installed ? 75 : -1);
        if (installed) {
            ++badged;
            EXPECT_EQ(icon->getChildByTag(Button::kKeepOpacityTag) != nullptr, true);
        }
    }
    EXPECT_EQ(badged, 2);

    // Close at the top-right corner, more at the bottom-left margin, play right-aligned.
    Button* close = buttonAt(layer, 715, 1275);
    ASSERT_NE(close, nullptr);
    EXPECT_FLOAT_EQ(close->getRect().getMaxX(), 720);
    Button* more = buttonAt(layer, 720 * 0.047f + 5, 1280 * 0.02f + 5);
    ASSERT_NE(more, nullptr);
    EXPECT_FLOAT_EQ(more->getRect().getMinX(), 720 * 0.047f);
    Button* play = buttonAt(layer, 720 * (1 - 0.047f) - 5, 1280 * 0.02f + 5);
    ASSERT_NE(play, nullptr);
    EXPECT_NEAR(play->getRect().getMaxX(), 720 * (1 - 0.047f), 1e-3);
    EXPECT_NEAR(play->getRect().getMinY(), 1280 * 0.02f, 1e-3);
    EXPECT_EQ(play->getNormal()->getNumberOfRunningActions(), 1u);
}

TEST_F(MoreSceneTest, ButtonsSendTheirRequestsAndLeaveForTheMenu)
{
    prepare(true);
    int menus = 0;
    MoreScene::setMainMenuFactory([&menus] {
        ++menus;
        return eng::Scene::create();
    });
    auto scene = MoreScene::createScene();
    ASSERT_TRUE(scene);
    eng::Director::getInstance()->runWithScene(scene);
    // One frame is run before the messages are counted, so the scene is live when the banner
    // request is checked.
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(host.withCode(MSG_AD_BANNER_HIDE).size(), 1u);
    MoreScene* layer = layerOf(scene);

    buttonAt(layer, 720 * 0.047f + 5, 1280 * 0.02f + 5)->callback();
    EXPECT_EQ(host.withCode(MSG_MORE_GAMES).size(), 1u);
    iconButtons(layer).front()->callback();
    const auto stores = host.withCode(MSG_OPEN_STORE);
    ASSERT_EQ(stores.size(), 1u);
    // rfind with position 0 is a starts-with test; the number of the app is left open.
    EXPECT_EQ(stores[0].texts[0].rfind("com.vantelo.app", 0), 0u);
    EXPECT_EQ(menus, 0);

    // Calls the back handler itself, without a sender. Together with the play button it accounts
    // for the two menus counted below.
    layer->callback_btn(nullptr, TAG_BTN::BACK);
    buttonAt(layer, 720 * (1 - 0.047f) - 5, 1280 * 0.02f + 5)->callback();
    EXPECT_EQ(menus, 2);
    // The order follows the calls above: more, icon, back, play. Only the back action has its own
    // sound.
    EXPECT_EQ(sounds, (std::vector<SoundType>{SOUND_BUTTON, SOUND_BUTTON, SOUND_BACK, SOUND_BUTTON}));
}

class MoreSceneScreenTest : public MoreSceneTest {};

TEST_F(MoreSceneScreenTest, PortraitScreenshot)
{
    PromoScreen screen;
    ASSERT_TRUE(screen.open(720, 1280));
    prepare(true, {"com.vantelo.app4"});
    auto scene = MoreScene::createScene();
    ASSERT_TRUE(scene);
    eng::Director::getInstance()->runWithScene(scene);
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    ASSERT_TRUE(screen.shoot("more_portrait.png"));
}

TEST_F(MoreSceneScreenTest, LandscapeScreenshot)
{
    PromoScreen screen;
    ASSERT_TRUE(screen.open(1280, 720));
    // The portrait flag given to prepare has to agree with the screen size opened above, 1280 x
    // 720 here.
    prepare(false, {"com.vantelo.app1", "com.vantelo.app6"});
    auto scene = MoreScene::createScene();
    ASSERT_TRUE(scene);
    eng::Director::getInstance()->runWithScene(scene);
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    ASSERT_TRUE(screen.shoot("more_landscape.png"));
}

} // namespace
