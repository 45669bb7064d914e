/*
 * Visits small node trees into a RenderQueue and reads which scissor rectangle each batch got. A
 * batch stores an index into scissorRects(), or -1 for none, and the batches are read after
 * finish().
 */
#include "engine/nodes/ClippingRectangleNode.h"
#include <gtest/gtest.h>
#include "engine/nodes/ColorRect.h"
#include "engine/render/RenderQueue.h"

using namespace eng;

namespace {

RefPtr<ColorRect> box() { return ColorRect::create(Color4B(255, 255, 255, 255), 10, 10); }

} // namespace

TEST(ClippingRectangleNode, ChildrenDrawInsideTheWorldRectangleSiblingsDoNot)
{
    auto root = Node::create();
    auto clip = ClippingRectangleNode::create(Rect(10, 20, 100, 50));
    clip->setPosition(200, 300);
    clip->setScale(2);
    root->addChild(clip);
    clip->addChild(box());
    root->addChild(box());

    RenderQueue q;
    root->visit(q, AffineTransform::identity(), 255);
    q.finish();
    ASSERT_EQ(q.batches().size(), 2u);
    ASSERT_EQ(q.batches()[0].state.scissor, 0);
    // Scale and position turn the local rectangle into world units: 200 + 2 * 10 = 220, 300 + 2 *
    // 20 = 340, and the size doubles to 200 by 100.
    EXPECT_EQ(q.scissorRects()[0], Rect(220, 340, 200, 100));
    EXPECT_EQ(q.batches()[1].state.scissor, -1);
}

TEST(ClippingRectangleNode, NestedRegionsIntersectAndDisabledClipsNothing)
{
    auto outer = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
    auto inner = ClippingRectangleNode::create(Rect(50, 50, 100, 100));
    outer->addChild(inner);
    inner->addChild(box());
    RenderQueue q;
    outer->visit(q, AffineTransform::identity(), 255);
    q.finish();
    ASSERT_EQ(q.batches().size(), 1u);
    // 0 to 100 and 50 to 150 overlap from 50 to 100 on both axes.
    EXPECT_EQ(q.scissorRects()[static_cast<size_t>(q.batches()[0].state.scissor)], Rect(50, 50, 50, 50));

    outer->setClippingEnabled(false);
    inner->setClippingEnabled(false);
    // Emptied first, so that the batch of the first visit is not counted again.
    q.clear();
    outer->visit(q, AffineTransform::identity(), 255);
    q.finish();
    ASSERT_EQ(q.batches().size(), 1u);
    EXPECT_EQ(q.batches()[0].state.scissor, -1);
}
