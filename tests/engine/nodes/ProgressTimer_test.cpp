/*
 * Checks the shape a progress timer cuts from its sprite, in radial and bar form, and how that
 * shape is drawn. The shape tests read buildShape, a list of points in which each group of three
 * forms a triangle, and measure its area or extent. The sprite is 100 x 100, so coordinates read
 * as percentages. Y grows upward, while image rows run downward.
 */
#include "engine/nodes/ProgressTimer.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "engine/render/RenderQueue.h"
#include "engine/render/TextureFactory.h"

using namespace eng;

namespace {

class ProgressTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        texture = createTextureFromPixels(std::vector<uint8_t>(100 * 100 * 4).data(), 100, 100);
        timer = ProgressTimer::create(Sprite::createWithTexture(texture));
        ASSERT_TRUE(timer);
    }
    // Covered area as a fraction of the content.
    float coveredFraction()
    {
        const auto& p = timer->buildShape();
        float area = 0;
        // Half the cross product of two sides is a triangle's area: (50, 50), (50, 100), (100,
        // 100) gives 2500 / 2 = 1250, or 0.125 of the square. Overlapping triangles would count
        // twice.
        for (size_t i = 0; i + 2 < p.size(); i += 3)
            area += std::abs((p[i + 1].x - p[i].x) * (p[i + 2].y - p[i].y) -
                             (p[i + 2].x - p[i].x) * (p[i + 1].y - p[i].y)) /
                    2;
        return area / (100 * 100);
    }
    bool allPoints(bool (*inside)(Vec2))
    {
        // An empty shape passes as well, so callers need a percentage above 0.
        for (const Vec2& p : timer->buildShape())
            if (!inside(p)) return false;
        return true;
    }

    RefPtr<Texture2D> texture;
    RefPtr<ProgressTimer> timer;
};

} // namespace

TEST_F(ProgressTimerTest, RadialCoversItsShareOfASquare)
{
    // These are multiples of 12.5, or 45 degrees, where the share of the turn equals the share of
    // the square. In between the two differ: 22.5 degrees is 6.25 percent of a turn but covers
    // about 5.2 percent of the square.
    const float percents[] = {0, 12.5f, 25, 50, 62.5f, 75, 100};
    for (bool reverse : {false, true}) {
        timer->setReverseDirection(reverse);
        for (float pct : percents) {
            timer->setPercentage(pct);
            EXPECT_NEAR(coveredFraction(), pct / 100, 1e-4) << pct << (reverse ? " reversed" : "");
        }
    }
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveUnlessReversed)
{
    timer->setPercentage(25);
    EXPECT_TRUE(allPoints([](Vec2 p) { return p.x >= 50 - 1e-3f && p.y >= 50 - 1e-3f; }))
        << "first quarter is the top-right";
    timer->setReverseDirection(true);
    EXPECT_TRUE(allPoints([](Vec2 p) { return p.x <= 50 + 1e-3f && p.y >= 50 - 1e-3f; })) << "reversed: the top-left";
}

TEST_F(ProgressTimerTest, PercentageIsClamped)
{
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0);
}

TEST_F(ProgressTimerTest, BarGrowsFromTheMidpointAlongChangingAxes)
{
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        float x0, y0, x1, y1;
    };
    // Along a changing axis the length is the percentage and the start is midpoint x (100 -
    // length): 1 x (100 - 40) = 60 in the second case, 0.5 x (100 - 50) = 25 in the last. An axis
    // with a rate of 0 keeps its full extent.
    const Case cases[] = {
        {{0, 0.5f}, {1, 0}, 40, 0, 0, 40, 100},
        {{1, 0.5f}, {1, 0}, 40, 60, 0, 100, 100},
        {{0.5f, 0}, {0, 1}, 25, 0, 0, 100, 25},
        {{0.5f, 0.5f}, {1, 1}, 50, 25, 25, 75, 75},
    };
    timer->setType(ProgressTimer::Type::Bar);
    for (const Case& c : cases) {
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vec2& p : timer->buildShape()) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        EXPECT_FLOAT_EQ(x0, c.x0) << c.percent;
        EXPECT_FLOAT_EQ(y0, c.y0) << c.percent;
        EXPECT_FLOAT_EQ(x1, c.x1) << c.percent;
        EXPECT_FLOAT_EQ(y1, c.y1) << c.percent;
    }
}

TEST_F(ProgressTimerTest, DrawsTexturedTrianglesWhoseTexCoordsFollowPositions)
{
    timer->setAnchorPoint({0, 0});
    timer->setPosition(10, 20);
    timer->setPercentage(30);
    RenderQueue q;
    timer->visit(q, AffineTransform::identity(), 255);
    q.finish();
    ASSERT_EQ(q.batches().size(), 1u);
    EXPECT_EQ(q.batches()[0].state.texture, texture.get());
    EXPECT_EQ(q.vertices().size() % 3, 0u);
    ASSERT_FALSE(q.vertices().empty());
    for (const Vertex& v : q.vertices()) {
        // Taking off the node's position leaves a place in the 100 x 100 sprite: a vertex at (60,
        // 120) has u = 0.5 and v = 0.
        EXPECT_NEAR(v.u, (v.x - 10) / 100, 1e-5);
        EXPECT_NEAR(v.v, 1 - (v.y - 20) / 100, 1e-5) << "image rows run top-down";
    }

    timer->setPercentage(0);
    // Cleared so that the count below covers only the second visit.
    q.clear();
    timer->visit(q, AffineTransform::identity(), 255);
    EXPECT_EQ(q.commandCount(), 0u);
}
