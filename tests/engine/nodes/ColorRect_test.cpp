/*
 * Visits filled rectangles into a RenderQueue and checks where the vertices lie, how a rectangle's
 * own opacity combines with that of its ancestors, and when nothing is queued at all.
 */
#include "engine/nodes/ColorRect.h"
#include <gtest/gtest.h>
#include "engine/render/RenderQueue.h"

using namespace eng;

TEST(ColorRect, DimmerCoversTheScreenInItsColourAndOpacity)
{
    auto dimmer = ColorRect::create(Color4B(0, 0, 0, 204), 720, 1280);
    dimmer->setPosition(360, 640);
    auto parent = Node::create();
    parent->setOpacity(128);
    parent->addChild(dimmer);

    RenderQueue q;
    parent->visit(q, AffineTransform::identity(), 255);
    q.finish();
    ASSERT_EQ(q.batches().size(), 1u);
    EXPECT_EQ(q.batches()[0].state.texture, nullptr);
    const auto& v = q.vertices();
    ASSERT_EQ(v.size(), 6u);
    // The position is the middle of the rectangle: 360 - 720 / 2 = 0 and 360 + 720 / 2 = 720,
    // likewise 0 and 1280 in height.
    EXPECT_FLOAT_EQ(v[0].x, 0);
    EXPECT_FLOAT_EQ(v[0].y, 0);
    EXPECT_FLOAT_EQ(v[5].x, 720);
    EXPECT_FLOAT_EQ(v[5].y, 1280);
    // 204 * 128 / 255 is 102 in whole numbers. The product belongs to the vertices alone; the node
    // keeps its 204.
    EXPECT_EQ(v[0].color, Color4B(0, 0, 0, 204 * 128 / 255));
    EXPECT_EQ(dimmer->getOpacity(), 204);
}

TEST(ColorRect, FullyTransparentOrEmptyDrawsNothing)
{
    // One has alpha 0, the other no width.
    const RefPtr<ColorRect> cases[] = {ColorRect::create(Color4B(0, 0, 0, 0), 720, 1280),
                                       ColorRect::create(Color4B(9, 9, 9, 255), 0, 10)};
    for (const auto& r : cases) {
        RenderQueue q;
        r->visit(q, AffineTransform::identity(), 255);
        EXPECT_EQ(q.commandCount(), 0u);
    }
}

TEST(ColorRect, OwnOpacityTintsOnlyTheFillChildrenSeeTheAncestors)
{
    auto parent = Node::create();
    parent->setOpacity(128);
    auto catcher = ColorRect::create(Color4B(0, 0, 0, 0), 720, 1280);
    parent->addChild(catcher);
    catcher->addChild(ColorRect::create(Color4B(255, 255, 255, 255), 10, 10));

    RenderQueue q;
    parent->visit(q, AffineTransform::identity(), 255);
    q.finish();
    ASSERT_EQ(q.vertices().size(), 6u) << "the clear fill draws nothing, its child does";
    // The parent's 128 reaches the white child undiminished; multiplied by the catcher's 0 it
    // would vanish.
    EXPECT_EQ(q.vertices()[0].color.a, 128);
    EXPECT_EQ(catcher->getOpacity(), 0) << "drawing must not change the opacity";
}
