// The terms agreement screen: its text boxes, its own check-box touch handling, and where
// agreeing leads.
#include "consent/AgreeScene.h"
#include <gtest/gtest.h>
#include "ConsentFixture.h"
#include "LoopbackConsentServer.h"
#include "consent/GDPRScene.h"
#include "engine/nodes/Label.h"

namespace {

// Points that hit the two check boxes: the upper is index 0 in isChecked and getCheckBox, the
// lower is index 1. They must move with the screen's layout.
const eng::Vec2 kUpperCheck{360, 690};
const eng::Vec2 kLowerCheck{360, 50};

class AgreeSceneTest : public ConsentTest {
protected:
    // Shows the screen and runs one step so that it is in place before a test touches it. The
    // returned pointer isn't owned: it is good while the director keeps the scene, and null if the
    // first child is of another type.
    AgreeScene* open()
    {
        eng::RefPtr<eng::Scene> scene = AgreeScene::createScene();
        EXPECT_TRUE(scene);
        director()->runWithScene(scene);
        step();
        return dynamic_cast<AgreeScene*>(scene->getChildren().front().get());
    }
    // Collects a box's labels in child order and checks the layout on the way. Each label must
    // start where the one before it ended, from 0 upwards, and the heights must add up to the
    // inner height: labels 20 and 30 high belong at 0 and 20 in a container of 50. The texts
    // therefore come out last paragraph first.
    static std::vector<std::string> textsBottomUp(eng::ScrollView* box)
    {
        std::vector<std::string> out;
        float y = 0;
        for (const auto& child : box->getContainer()->getChildren()) {
            auto* label = dynamic_cast<eng::Label*>(child.get());
            if (!label) continue;
            EXPECT_FLOAT_EQ(label->getPositionY(), y) << label->getString();
            y += label->getContentSize().height;
            out.push_back(label->getString());
        }
        EXPECT_FLOAT_EQ(box->getInnerContainerSize().height, y);
        return out;
    }
    // Null means that some other screen, an empty scene or none is running, so tests can use it to
    // ask whether the consent screen came up.
    static GDPRScene* runningConsentScreen()
    {
        eng::Scene* running = director()->getRunningScene();
        if (!running || running->getChildren().empty()) return nullptr;
        return dynamic_cast<GDPRScene*>(running->getChildren().front().get());
    }
};

TEST_F(AgreeSceneTest, BoxesHoldTheirKeysTopDownAndSkipMissingOnes)
{
    // The document has to be written before open builds the screen. Gaps in the numbering, such as
    // agree_content_1, are passed over, and agree_content_61 lies past the last key used, so
    // "beyond" must not show up.
    dir.write(AgreeScene::kTextFile, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>agree_content_0</key><string>first</string>
<key>agree_content_2</key><string>second</string>
<key>agree_content_60</key><string>last</string>
<key>agree_content_61</key><string>beyond</string>
<key>user_content_7</key><string>notice</string>
<key>user_content_19</key><string>notice end</string>
</dict></plist>)");
    AgreeScene* screen = open();
    EXPECT_EQ(textsBottomUp(screen->getTextBox(0)), (std::vector<std::string>{"last", "second", "first"}));
    EXPECT_EQ(textsBottomUp(screen->getTextBox(1)), (std::vector<std::string>{"notice end", "notice"}));
}

TEST_F(AgreeSceneTest, ShippedTermsFillBothBoxes)
{
    AgreeScene* screen = open();
    const std::vector<std::string> terms = textsBottomUp(screen->getTextBox(0));
    const std::vector<std::string> notice = textsBottomUp(screen->getTextBox(1));
    // 61 paragraphs are keys 0 to 60 and 20 are keys 0 to 19, so a key missing from the shipped
    // document fails here.
    EXPECT_EQ(terms.size(), 61u);
    EXPECT_EQ(notice.size(), 20u);
    // Long enough to scroll, shown from its top.
    eng::ScrollView* box = screen->getTextBox(0);
    EXPECT_GT(box->getInnerContainerSize().height, box->getViewSize().height);
    // The lowest offset shows the top of the text, since the content is laid out from the bottom
    // up.
    EXPECT_FLOAT_EQ(box->getContentOffset().y, box->getMinOffsetY());
}

TEST_F(AgreeSceneTest, MissingDocumentLeavesEmptyBoxes)
{
    // The XML breaks off inside a key. The screen must still open, with nothing in either box.
    dir.write(AgreeScene::kTextFile, "<plist><dict><key>agree_content_0");
    AgreeScene* screen = open();
    EXPECT_TRUE(textsBottomUp(screen->getTextBox(0)).empty());
    EXPECT_TRUE(textsBottomUp(screen->getTextBox(1)).empty());
}

TEST_F(AgreeSceneTest, CheckBoxesToggleAndOneIsNotEnough)
{
    AgreeScene* screen = open();
    tap(kUpperCheck);
    EXPECT_TRUE(screen->isChecked(0));
    // The box's first child is the tick, which has to follow the checked state both ways.
    EXPECT_TRUE(screen->getCheckBox(0)->getChildren().front()->isVisible());
    tap(kUpperCheck);
    EXPECT_FALSE(screen->isChecked(0));
    EXPECT_FALSE(screen->getCheckBox(0)->getChildren().front()->isVisible());
    tap(kLowerCheck);
    step();
    EXPECT_TRUE(screen->isChecked(1));
    EXPECT_FALSE(screen->isChecked(0));
    // With one box ticked nothing is stored, and the same scene is still running.
    EXPECT_FALSE(PlayerInfo::getInstance()->isUseAgree());
    EXPECT_EQ(director()->getRunningScene(), screen->getParent());
}

TEST_F(AgreeSceneTest, BothChecksAgreeAndContinue)
{
    LoopbackConsentServer server;
    const struct {
        const char* country;
        bool consentScreen;
    } cases[] = {{"US", false}, {"DE", true}, {"null", true}};
    // The country decides where agreeing leads: US goes on to the intro, DE and the text "null" to
    // the consent screen. Country and stored flag are set before checkGdprOn runs, and the server
    // override before that.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        ASSERT_TRUE(ConsentServer::setOverride(server.server("/eu")));
        device.country = c.country;
        store().setBool(GdprManager::kKeyCheckOn, true);
        GdprManager::getInstance()->checkGdprOn();
        open();
        tap(kLowerCheck);
        tap(kUpperCheck);
        step();
        EXPECT_TRUE(PlayerInfo::getInstance()->isUseAgree());
        EXPECT_EQ(runningConsentScreen() != nullptr, c.consentScreen);
        EXPECT_EQ(introIsRunning(), !c.consentScreen);
        // These objects outlive a pass of the loop, so they are dropped here; otherwise the next
        // country would start with the agreement already given.
        eng::HttpClient::reset();
        eng::Director::destroyInstance();
        GdprManager::purgeGdprManager();
        PlayerInfo::reset();
    }
}

TEST_F(AgreeSceneTest, PressFeedbackAndReleaseOutside)
{
    AgreeScene* screen = open();
    eng::Sprite* box = screen->getCheckBox(0);
    auto* events = director()->getEventDispatcher();
    events->dispatchTouchBegan(0, kUpperCheck);
    EXPECT_EQ(box->getOpacity(), AgreeScene::kPressedOpacity);
    // Sliding off the box ends the pressed look at once, and letting go out there leaves the box
    // unticked.
    events->dispatchTouchMoved(0, {360, 900});
    EXPECT_EQ(box->getOpacity(), 255);
    events->dispatchTouchEnded(0, {360, 900});
    EXPECT_FALSE(screen->isChecked(0));

    // Sliding off doesn't cancel the touch: coming back restores the pressed look and the release
    // counts. The point 100 to the right of the tap point still belongs to the box.
    events->dispatchTouchBegan(0, kUpperCheck);
    events->dispatchTouchMoved(0, {360, 900});
    events->dispatchTouchMoved(0, kUpperCheck + eng::Vec2(100, 0));
    EXPECT_EQ(box->getOpacity(), AgreeScene::kPressedOpacity);
    events->dispatchTouchEnded(0, kUpperCheck + eng::Vec2(100, 0));
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_TRUE(screen->isChecked(0));
}

TEST_F(AgreeSceneTest, ClaimsEveryTouchAndBackEndsTheApp)
{
    open();
    int seenBelow = 0;
    auto probe = eng::EventListenerTouchOneByOne::create();
    // The probe counts the touches that get as far as it and claims none by returning false. A
    // count of 0 shows that the screen took both taps, the one away from the check boxes too.
    probe->onTouchBegan = [&seenBelow](eng::Touch*, eng::Event*) {
        ++seenBelow;
        return false;
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(probe, 1);
    tap({20, 1270});
    tap(kUpperCheck);
    EXPECT_EQ(seenBelow, 0);
    EXPECT_FALSE(director()->isEnding());
    pressBack();
    EXPECT_TRUE(director()->isEnding());
}

} // namespace
