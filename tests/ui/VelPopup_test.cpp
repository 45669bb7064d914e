/*
 * Opens popups in popup containers above a screen layer and checks who gets touches and the back
 * key. A popup claims touches even where it has no button, and the key goes to the popup with the
 * lowest rank. That rank comes from a static counter which a popup lowers when it opens and raises
 * when it leaves. The screen's button covers the whole area, so a touch that slips past a popup
 * shows up in log as "below".
 */
#include "ui/VelPopup.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/EngineFixture.h"
#include "ui/ButtonTestUtil.h"
#include "ui/RecordingLayer.h"
#include "ui/VelLayer.h"

namespace {

using TestLayer = RecordingLayer<VelLayer>;
using TestPopup = RecordingLayer<VelPopup>;

class VelPopupTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A value left behind by a failed test would shift the ranks expected here.
        VelPopup::resetPopupGravity();
        step();
        screen = TestLayer::create();
        screen->addButton(addTestButton(screen, "below", {0, 0, 720, 1280}, 0, log));
        scene->addChild(screen);
    }
    void TearDown() override
    {
        screen = nullptr;
        EngineFixture::TearDown();
        // Read after the base teardown, so that popups still open at the end of a test are counted
        // too.
        EXPECT_EQ(VelPopup::getPopupGravity(), 0) << "every popup gave its key rank back";
    }
    static eng::EventDispatcher* events() { return director()->getEventDispatcher(); }
    static void tap(eng::Vec2 at)
    {
        events()->dispatchTouchBegan(0, at);
        events()->dispatchTouchEnded(0, at);
    }
    TestPopup* openPopup(eng::Node* container)
    {
        auto popup = TestPopup::create();
        container->addChild(popup);
        // The container now holds the popup; the plain pointer is good until the popup is removed.
        return popup;
    }

    eng::RefPtr<TestLayer> screen;
    std::vector<std::string> log;
};

TEST_F(VelPopupTest, ClaimsAndSwallowsEveryTouch)
{
    TestPopup* popup = openPopup(screen->getPopupContainer());
    ProbeListeners probe;
    tap({10, 10});
    EXPECT_EQ(popup->touchEnds, 1) << "an empty spot of the popup is claimed";
    EXPECT_EQ(screen->touchEnds, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(probe.touchBegans, 0);
}

TEST_F(VelPopupTest, CancelKeepsThePressForTheNextTouch)
{
    TestPopup* popup = openPopup(screen->getPopupContainer());
    Button* ok = addTestButton(popup, "ok", {100, 100, 50, 50}, 0, log);
    popup->addButton(ok);

    events()->dispatchTouchBegan(0, {120, 120});
    // Unlike a VelLayer, the popup does not treat this as a lift, so ok remains the pressed
    // button.
    events()->dispatchTouchCancelled(0, {120, 120});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(popup->isTouchProcessing());
    EXPECT_EQ(ok->getNormal()->getOpacity(), 130) << "still shown pressed";

    events()->dispatchTouchBegan(1, {600, 600});
    EXPECT_EQ(ok->getNormal()->getOpacity(), 130) << "the held button is the next touch's candidate";
    // Touch 1 began on an empty spot but took over the held press, so sliding onto ok and lifting
    // there fires it.
    events()->dispatchTouchMoved(1, {110, 110});
    events()->dispatchTouchEnded(1, {110, 110});
    EXPECT_EQ(log, std::vector<std::string>{"ok"});
}

TEST_F(VelPopupTest, BackKeyGoesToTheMostRecentRegisteredPopup)
{
    TestPopup* first = openPopup(screen->getPopupContainer());
    TestPopup* second = openPopup(screen->getPopupContainer());
    // Two popups lower the counter from 0 to -1 and then to -2. The lower priority is served
    // first, so second gets the key.
    EXPECT_EQ(VelPopup::getPopupGravity(), -2);

    events()->dispatchKeyReleased(eng::KeyCode::BACK);
    EXPECT_EQ(second->calls.size(), 1u);
    EXPECT_TRUE(first->calls.empty());

    // Called by hand, so the popup is still in the tree when it gives up its rank and its key.
    second->onExitTransitionDidStart();
    EXPECT_EQ(VelPopup::getPopupGravity(), -1);
    events()->dispatchKeyReleased(eng::KeyCode::BACK);
    EXPECT_EQ(second->calls.size(), 1u) << "an exiting popup gets no key";
    ASSERT_EQ(first->calls.size(), 1u);
    EXPECT_EQ(first->calls[0].second, TAG_BTN::BACK);

    // Leaving the tree must notice that the rank is already returned; a second return would make
    // it 0 while first is still open.
    second->removeFromParent();
    EXPECT_EQ(VelPopup::getPopupGravity(), -1) << "an exit gives the rank back once";
    first->removeFromParent();
    events()->dispatchKeyReleased(eng::KeyCode::BACK);
    EXPECT_EQ(screen->calls.size(), 1u) << "with no popup open the screen gets it";
}

TEST_F(VelPopupTest, PopupOpenedInsideAPopupGetsTheKeyFirst)
{
    TestPopup* outer = openPopup(screen->getPopupContainer());
    // Nesting makes no difference to the ranking: inner was opened last and so has the lower rank.
    TestPopup* inner = openPopup(outer->getPopupContainer());
    events()->dispatchKeyReleased(eng::KeyCode::BACK);
    EXPECT_EQ(inner->calls.size(), 1u);
    EXPECT_TRUE(outer->calls.empty());
    EXPECT_TRUE(screen->calls.empty());
}

TEST_F(VelPopupTest, CatcherInThePopupContainerTakesTouchesOverThePopupButtons)
{
    TestPopup* popup = openPopup(screen->getPopupContainer());
    popup->addButton(addTestButton(popup, "own", {100, 100, 50, 50}, 5, log));
    // The container's order of 100 puts the catcher above "own", despite local order 0 against 5.
    popup->addButton(addTestButton(popup->getPopupContainer(), "catcher", {0, 0, 720, 1280}, 0, log));
    tap({120, 120});
    EXPECT_EQ(log, std::vector<std::string>{"catcher"});
}

TEST_F(VelPopupTest, ButtonMayCloseItsPopup)
{
    eng::RefPtr<TestPopup> popup = TestPopup::create();
    auto close = eng::Node::create();
    close->setContentSize({50, 50});
    auto closeButton = Button::create(close, [](Button* b) { b->getParent()->removeFromParent(); });
    popup->addChild(closeButton);
    popup->addButton(closeButton);
    screen->getPopupContainer()->addChild(popup);
    // With both references dropped, the tree is what keeps popup and button alive, so the tap can
    // destroy them from within the button's own callback. The touch handling must hold what it
    // still uses until it returns.
    popup = nullptr;
    closeButton = nullptr;

    tap({10, 10});
    EXPECT_EQ(screen->getPopupContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(VelPopup::getPopupGravity(), 0);
    // The same spot as before, now with nothing above the screen's button.
    tap({10, 10});
    EXPECT_EQ(log, std::vector<std::string>{"below"}) << "the screen gets touches again";
}

} // namespace
