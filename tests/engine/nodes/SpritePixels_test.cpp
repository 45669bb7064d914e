/*
 * Draws nodes with the headless backend and compares single pixels of the result with expected
 * colours. `render` collects a node into a fresh queue and paints it over opaque black at 720 x
 * 1280, so an undrawn area reads as black. Pixel rows count upwards from the bottom.
 */
#include <gtest/gtest.h>
#include "TestImages.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/HeadlessRenderFixture.h"

using namespace eng;

namespace {

// Sprites drawn by the real renderer from a decoded 2 x 2 image: red, green on top; blue, white below.
class SpritePixelsTest : public HeadlessRenderFixture {
protected:
    void SetUp() override
    {
        HeadlessRenderFixture::SetUp();
        FileUtils::getInstance()->addSearchPath(dir.path(), true);
        ASSERT_TRUE(writePng(dir.path() + "quads.png", 2, 2,
                             {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}));
    }
    // The caches are emptied before the base class takes down the renderer set up ahead of them.
    void TearDown() override
    {
        TextureCache::reset();
        FileUtils::reset();
        HeadlessRenderFixture::TearDown();
    }
    void render(Node* node)
    {
        RenderQueue q;
        node->visit(q, AffineTransform::identity(), 255);
        q.finish();
        backend->render(q, Size(720, 1280), Color4B(0, 0, 0, 255));
    }

    TempDir dir;
};

} // namespace

TEST_F(SpritePixelsTest, ImageShowsUprightAndTinted)
{
    auto s = Sprite::create("quads.png");
    s->setPosition(360, 640);
    // Samples near the corners, past the texel centres, see unfiltered colours.
    s->setScale(360, 640);
    // Scaled by 360 x 640 about the centre, the 2 x 2 image fills the whole target and each source
    // pixel becomes one quadrant.
    render(s);
    EXPECT_TRUE(colorNear(pixelAt(40, 1240), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(680, 1240), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(40, 40), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(pixelAt(680, 40), Color4B(255, 255, 255, 255)));

    s->setFlippedX(true);
    s->setColor({255, 128, 0});
    s->setOpacity(128);
    // White times the tint is (255, 128, 0). At opacity 128 over black that leaves about (128, 64,
    // 0); the tolerance of 3 absorbs rounding in the blend.
    render(s);
    // Flipped: white now bottom-left, tinted orange, half blended over black.
    EXPECT_TRUE(colorNear(pixelAt(40, 40), Color4B(128, 64, 0, 255), 3));
}

TEST_F(SpritePixelsTest, RadialProgressShowsTheSweptQuarter)
{
    auto s = Sprite::create("quads.png");
    auto timer = ProgressTimer::create(s);
    timer->setPosition(360, 640);
    timer->setScale(360, 640);
    // A quarter of the sweep covers exactly the top-right quadrant, the green one. The neighbours
    // on both sides are sampled to show where it starts and stops.
    timer->setPercentage(25);
    render(timer);
    EXPECT_TRUE(colorNear(pixelAt(680, 1240), Color4B(0, 255, 0, 255))) << "top-right quarter drawn";
    EXPECT_TRUE(colorNear(pixelAt(40, 1240), Color4B(0, 0, 0, 255))) << "top-left not yet";
    EXPECT_TRUE(colorNear(pixelAt(680, 40), Color4B(0, 0, 0, 255))) << "bottom-right not yet";
}
