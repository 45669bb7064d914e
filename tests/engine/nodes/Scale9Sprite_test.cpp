/*
 * Checks that a nine-slice sprite keeps its corners at image size while the middle stretches to
 * fill the node. The size tests draw a sprite into a queue and compare the distinct x and y values
 * of its vertices, which are the slice borders. They set the anchor to the bottom-left corner so
 * that these values are plain node coordinates.
 */
#include "engine/nodes/Scale9Sprite.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include "TestImages.h"

using namespace eng;

namespace {

class Scale9SpriteTest : public ImageDirTest {
protected:
    // Distinct x (or y) coordinates of the drawn vertices, sorted.
    static std::vector<float> lines(const RenderQueue& q, bool xAxis)
    {
        // The set sorts and merges equal values. It compares exactly, so slices that share an edge
        // must give the very same float.
        std::set<float> s;
        for (const Vertex& v : q.vertices()) s.insert(xAxis ? v.x : v.y);
        return {s.begin(), s.end()};
    }
};

} // namespace

TEST_F(Scale9SpriteTest, StretchesOnlyTheMiddleWithDefaultThirds)
{
    auto s = Scale9Sprite::create(image("panel.png", 30, 60));
    EXPECT_EQ(s->getOriginalSize(), Size(30, 60));
    // The insets name the stretched middle: the centre third of 30 x 60 starts at (10, 20) and
    // measures 10 x 20.
    EXPECT_EQ(s->getCapInsets(), Rect(10, 20, 10, 20));
    s->setPreferredSize(Size(300, 100));
    s->setAnchorPoint({0, 0});
    RenderQueue q;
    drawn(s, q);
    ASSERT_EQ(q.batches().size(), 1u) << "nine slices must go in one batch";
    EXPECT_EQ(q.vertices().size(), 9u * 6u);
    EXPECT_EQ(lines(q, true), (std::vector<float>{0, 10, 290, 300}));
    EXPECT_EQ(lines(q, false), (std::vector<float>{0, 20, 80, 100}));
}

TEST_F(Scale9SpriteTest, GivenInsetsMapCornersToTheImageCorners)
{
    auto s = Scale9Sprite::create(image("panel.png", 40, 40), Rect(5, 10, 20, 20));
    s->setContentSize(Size(100, 100));
    s->setAnchorPoint({0, 0});
    RenderQueue q;
    drawn(s, q);
    ASSERT_EQ(q.vertices().size(), 54u);
    // Texture coordinates back in image pixels (the image sits somewhere on an atlas page).
    const auto pageW = static_cast<float>(s->getTexture()->getPixelsWide());
    const auto pageH = static_cast<float>(s->getTexture()->getPixelsHigh());
    const Vec2 origin = s->getTextureRect().origin;
    const auto imageX = [&](const Vertex& x) { return x.u * pageW - origin.x; };
    const auto imageY = [&](const Vertex& x) { return x.v * pageH - origin.y; };
    // The node's top-left corner shows the image's top-left corner.
    const auto& v = q.vertices();
    const auto topLeft = std::find_if(v.begin(), v.end(), [](const Vertex& x) { return x.x == 0 && x.y == 100; });
    ASSERT_NE(topLeft, v.end());
    EXPECT_NEAR(imageX(*topLeft), 0, 1e-3);
    EXPECT_NEAR(imageY(*topLeft), 0, 1e-3);
    // The inner corner of the top-left slice: 5 px in, 10 px down in the image.
    const auto inner = std::find_if(v.begin(), v.end(), [](const Vertex& x) { return x.x == 5 && x.y == 90; });
    // Up to four slices meet at this point, and each should show the same image pixel there.
    ASSERT_NE(inner, v.end());
    EXPECT_NEAR(imageX(*inner), 5, 1e-3);
    EXPECT_NEAR(imageY(*inner), 10, 1e-3);
    // The bottom inset is 40 - 30 = 10 px and the right one 40 - 25 = 15 px.
    EXPECT_EQ(lines(q, true), (std::vector<float>{0, 5, 85, 100}));
    // Y values rise from the bottom, so 10 is the bottom inset and 90 is 100 less the top one.
    EXPECT_EQ(lines(q, false), (std::vector<float>{0, 10, 90, 100}));
}

TEST_F(Scale9SpriteTest, TooSmallSizeShrinksTheCornersEvenly)
{
    auto s = Scale9Sprite::create(image("panel.png", 30, 30));
    s->setContentSize(Size(15, 30));
    s->setAnchorPoint({0, 0});
    RenderQueue q;
    drawn(s, q);
    // The two caps need 10 + 10 = 20 but have 15, so both shrink by 0.75 to 7.5.
    EXPECT_EQ(lines(q, true), (std::vector<float>{0, 7.5f, 15}));
    EXPECT_EQ(q.vertices().size(), 6u * 6u) << "the empty middle column is skipped";
}

TEST_F(Scale9SpriteTest, MissingImageDrawsNothing)
{
    auto s = Scale9Sprite::create("missing.webp");
    ASSERT_TRUE(s);
    // With a real size set, an empty queue cannot be put down to an empty node.
    s->setPreferredSize(Size(580, 400));
    RenderQueue q;
    EXPECT_EQ(drawn(s, q).commandCount(), 0u);
}
