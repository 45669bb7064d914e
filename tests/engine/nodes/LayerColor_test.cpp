/*
 * Checks that a colour layer covers the visible area by default or else a given size, and draws
 * its fill before its children. There is no fixture, so each test destroys the Director singleton
 * itself at its end.
 */
#include "engine/nodes/LayerColor.h"
#include <gtest/gtest.h>
#include "engine/director/Director.h"
#include "engine/nodes/ColorRect.h"
#include "engine/render/RenderQueue.h"

using namespace eng;

TEST(LayerColor, FillsTheScreenFromTheOriginUnderItsChildren)
{
    auto layer = LayerColor::create(Color4B(255, 0, 0, 100));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(layer->getContentSize(), Director::getInstance()->getVisibleSize());
    layer->addChild(ColorRect::create(Color4B(0, 0, 255, 255), 10, 10));

    RenderQueue q;
    layer->visit(q, AffineTransform::identity(), 255);
    q.finish();
    const auto& v = q.vertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color, Color4B(255, 0, 0, 100)) << "the fill must come first";
    // The last of the fill's six vertices is its far corner, at the full visible size.
    EXPECT_FLOAT_EQ(v[5].x, 720);
    EXPECT_FLOAT_EQ(v[5].y, 1280);
    EXPECT_EQ(v[6].color, Color4B(0, 0, 255, 255));
    Director::destroyInstance();
}

TEST(LayerColor, GivenSizeIsKept)
{
    auto layer = LayerColor::create(Color4B(0, 0, 0, 255), 300, 200);
    EXPECT_EQ(layer->getContentSize(), Size(300, 200));
    Director::destroyInstance();
}
