/*
 * Checks how a scroll view holds its offset in bounds, follows a finger, glides after a flick,
 * springs back and clips its content. The tests send touches through the Director's event
 * dispatcher and then run the main loop at 60 frames a second, since gliding and springing back
 * take place over frames. SetUp puts the view into the running scene for this. The vertical offset
 * grows as the content moves up.
 */
#include "engine/nodes/ScrollView.h"
#include <gtest/gtest.h>
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderQueue.h"

using namespace eng;

namespace {

// Draws a 10 x 10 quad at its own origin, enough to see which batch and clip rectangle a node's
// drawing gets.
class SolidBox : public Node {
public:
    void draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity) override
    {
        addSolidQuad(queue, world, Rect(0, 0, 10, 10), Color4B(Color3B::RED, opacity), 0);
    }
};

// A 100 x 100 view at (50, 50) over 300 units of content: offsets run from -200 (top) to 0.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        view = ScrollView::create(Size(100, 100));
        view->setPosition(50, 50);
        view->setInnerContainerSize(Size(100, 300));
        scene->addChild(view);
    }
    void TearDown() override
    {
        // The fixture's members outlive TearDown, so the nodes are let go here, before the
        // Director they ran under is destroyed.
        view = nullptr;
        scene = nullptr;
        Director::destroyInstance();
    }

    static EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(1.0f / 60);
    }
    // Moves the finger by dy in `steps` frames; `hold` still frames before lifting it.
    void drag(Vec2 from, float dy, int steps, int hold)
    {
        events()->dispatchTouchBegan(0, from);
        for (int i = 1; i <= steps; ++i) {
            // The position is reckoned from the start and not from the last step, so the finger
            // ends exactly dy away.
            events()->dispatchTouchMoved(0, from + Vec2(0, dy * static_cast<float>(i) / static_cast<float>(steps)));
            frames(1);
        }
        frames(hold);
        events()->dispatchTouchEnded(0, from + Vec2(0, dy));
    }
    float offset() const { return view->getContentOffset().y; }

    RefPtr<Scene> scene;
    RefPtr<ScrollView> view;
};

} // namespace

TEST_F(ScrollViewTest, StartsAtTheTopAndHoldsSetOffsetsInBounds)
{
    EXPECT_FLOAT_EQ(offset(), -200);
    struct Case {
        float requested, held;
    };
    // The bounds are 100 - 300 = -200 and 0, so 50 is held at 0 and -900 at -200.
    for (const Case& c : {Case{-120, -120}, Case{50, 0}, Case{-900, -200}}) {
        view->setContentOffset(Vec2(0, c.requested));
        EXPECT_FLOAT_EQ(offset(), c.held) << c.requested;
    }
    view->scrollToTop();
    EXPECT_FLOAT_EQ(offset(), -200);

    // Content shorter than the view stays pinned to its top.
    view->setInnerContainerSize(Size(100, 40));
    view->setContentOffset(Vec2(0, -500));
    // The top of the content meets the top of the view: 100 - 40 = 60.
    EXPECT_FLOAT_EQ(offset(), 60);
}

TEST_F(ScrollViewTest, SlowDragMovesContentWithTheFinger)
{
    drag(Vec2(100, 80), 50, 10, 30);
    frames(60);
    // The 30 still frames before lifting leave no speed to glide with, so the content moves by the
    // finger's 50 and no more.
    EXPECT_FLOAT_EQ(offset(), -150);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, FlickGlidesOnAndStopsInsideTheBounds)
{
    drag(Vec2(100, 60), 40, 2, 0);
    const float atRelease = offset();
    frames(10);
    EXPECT_GT(offset(), atRelease + 5);
    frames(300);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_GE(offset(), view->getMinOffsetY());
    EXPECT_LE(offset(), view->getMaxOffsetY());
}

TEST_F(ScrollViewTest, PulledPastAnEndItResistsAndSpringsBack)
{
    // From the top, the finger goes down 60: past the end the content follows at half speed.
    drag(Vec2(100, 140), -60, 6, 20);
    EXPECT_LT(offset(), -200);
    // At half speed the offset ends near -230, while -260 would mean no resistance at all.
    EXPECT_GT(offset(), -260);
    frames(120);
    EXPECT_FLOAT_EQ(offset(), -200);

    view->scrollToBottom();
    drag(Vec2(100, 60), 80, 8, 20);
    EXPECT_GT(offset(), 0);
    frames(120);
    EXPECT_FLOAT_EQ(offset(), 0);
}

TEST_F(ScrollViewTest, IgnoresTouchesOutsideTheViewAndWhenDisabled)
{
    // This touch is left of the view, which spans 50 to 150; the drag after disabling starts
    // inside it.
    drag(Vec2(20, 80), 50, 5, 10);
    EXPECT_FLOAT_EQ(offset(), -200);
    view->setTouchEnabled(false);
    drag(Vec2(100, 80), 50, 5, 10);
    EXPECT_FLOAT_EQ(offset(), -200);
}

TEST_F(ScrollViewTest, ClipsItsContentOnly)
{
    view->addChild(makeInitialized<SolidBox>());
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 1u);
    scene->addChild(makeInitialized<SolidBox>());
    RenderQueue queue;
    scene->visit(queue, AffineTransform::identity(), 255);
    queue.finish();
    ASSERT_EQ(queue.batches().size(), 2u);
    // The view was added first, so batch 0 holds its box. The scissor is an index into
    // scissorRects, and -1 means no clipping.
    const int clip = queue.batches()[0].state.scissor;
    ASSERT_GE(clip, 0);
    EXPECT_EQ(queue.scissorRects()[static_cast<size_t>(clip)], Rect(50, 50, 100, 100));
    EXPECT_EQ(queue.batches()[1].state.scissor, -1);
}
