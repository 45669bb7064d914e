/*
 * Puts a layer with a button on the scene and feeds it touch and key events through the
 * dispatcher. Two results are watched: log, which a button writes when it fires, and the layer's
 * own record of touch ends and key tags. ProbeListeners shows what gets past the layer: touches
 * do, key releases do not.
 */
#include "ui/VelLayer.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/EngineFixture.h"
#include "ui/ButtonTestUtil.h"
#include "ui/RecordingLayer.h"

namespace {

using TestLayer = RecordingLayer<VelLayer>;

class VelLayerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        step();
        layer = TestLayer::create();
        button = addTestButton(layer, "ok", {100, 100, 50, 50}, 0, log);
        // Being a child places the button in the tree; this listing makes the layer consider it
        // for touches.
        layer->addButton(button);
    }
    void TearDown() override
    {
        // Drops the test's reference before the engine is torn down.
        layer = nullptr;
        EngineFixture::TearDown();
    }
    static eng::EventDispatcher* events() { return director()->getEventDispatcher(); }
    static void tap(eng::Vec2 at)
    {
        events()->dispatchTouchBegan(0, at);
        events()->dispatchTouchEnded(0, at);
    }

    eng::RefPtr<TestLayer> layer;
    Button* button = nullptr;
    std::vector<std::string> log;
};

TEST_F(VelLayerTest, ListensOnlyWhileOnScreen)
{
    const size_t before = events()->getListenerCount();
    tap({120, 120});
    EXPECT_TRUE(log.empty()) << "not yet on screen";

    scene->addChild(layer);
    // One listener for touches and one for keys; leaving the screen takes both away again.
    EXPECT_EQ(events()->getListenerCount(), before + 2);
    EXPECT_EQ(layer->getPopupContainer()->getLocalZOrder(), 100);
    tap({120, 120});
    EXPECT_EQ(log.size(), 1u);

    layer->removeFromParent();
    EXPECT_EQ(events()->getListenerCount(), before);
    tap({120, 120});
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(VelLayerTest, ClaimsOnlyTouchesThatPressAButtonAndSwallowsNone)
{
    scene->addChild(layer);
    ProbeListeners probe;
    tap({10, 10});
    EXPECT_EQ(layer->touchEnds, 0) << "a touch that presses nothing is not claimed";
    EXPECT_FALSE(layer->isTouchProcessing());
    tap({120, 120});
    EXPECT_EQ(layer->touchEnds, 1);
    EXPECT_TRUE(layer->isTouchProcessing());
    // One tap missed and one pressed the button, and the probe saw both begin.
    EXPECT_EQ(probe.touchBegans, 2) << "listeners below still see every touch";
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(VelLayerTest, CancelActsAsALift)
{
    scene->addChild(layer);
    events()->dispatchTouchBegan(0, {120, 120});
    // The position decides, as with a normal lift; a VelPopup differs and keeps the press.
    events()->dispatchTouchCancelled(0, {120, 120});
    EXPECT_EQ(log.size(), 1u) << "cancelled over the button: fires";
    events()->dispatchTouchBegan(0, {120, 120});
    events()->dispatchTouchCancelled(0, {10, 10});
    EXPECT_EQ(log.size(), 1u) << "cancelled off the button: does not";
    EXPECT_EQ(button->getNormal()->getOpacity(), 255);
}

TEST_F(VelLayerTest, BackKeyBecomesTheBackTagAndNoKeyGoesFurther)
{
    scene->addChild(layer);
    ProbeListeners probe;
    events()->dispatchKeyPressed(eng::KeyCode::BACK);
    EXPECT_TRUE(layer->calls.empty()) << "only the release counts";
    events()->dispatchKeyReleased(eng::KeyCode::BACK);
    ASSERT_EQ(layer->calls.size(), 1u);
    // No button stands behind a key, so callback_btn gets null here.
    EXPECT_EQ(layer->calls[0].first, nullptr);
    EXPECT_EQ(layer->calls[0].second, TAG_BTN::BACK);
    events()->dispatchKeyReleased(eng::KeyCode::KEY_A);
    EXPECT_EQ(layer->calls.size(), 1u);
    // KEY_A led to no call, yet its release was stopped as well.
    EXPECT_EQ(probe.keyReleases, 0);
}

TEST_F(VelLayerTest, ButtonUnderAHiddenParentNeverFires)
{
    eng::Node* panel = addTestNode(layer, 0);
    layer->addButton(addTestButton(panel, "hidden", {300, 300, 50, 50}, 0, log));
    scene->addChild(layer);
    events()->dispatchTouchBegan(0, {320, 320});
    // The press was claimed while the panel was visible; visibility counts again at the moment of
    // firing.
    panel->setVisible(false);
    events()->dispatchTouchEnded(0, {320, 320});
    EXPECT_TRUE(log.empty()) << "hidden after the press";
    tap({320, 320});
    EXPECT_TRUE(log.empty()) << "hidden before the press";
    // The one end belongs to the first touch; the later tap pressed nothing and so was not
    // claimed.
    EXPECT_EQ(layer->touchEnds, 1);
}

} // namespace
