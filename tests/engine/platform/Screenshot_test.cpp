/*
 * Renders small scenes through the Director on an offscreen context, saves them with
 * saveScreenshot and reads the PNG back through SDL_image to check single pixels. The fixtures
 * open the window at one pixel per design unit, so image rows follow directly from design heights.
 * Each test lends its backend to the Director singleton by raw pointer and takes it back at its
 * end; TearDown destroys the Director before the backend and window go.
 */
#include "engine/platform/Screenshot.h"
#include <gtest/gtest.h>
#include <SDL_image.h>
#include <filesystem>
#include "engine/director/Director.h"
#include "engine/io/TempDir.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/HeadlessRenderFixture.h"
#include "engine/render/NullBackend.h"
#include "engine/render/QuadBuilder.h"

namespace {

// Fills the top half of the design area with red.
class TopHalf : public eng::Node {
public:
    void draw(eng::RenderQueue& queue, const eng::AffineTransform& world, uint8_t) override
    {
        // The rect runs from y 640 to 1280 with y growing upwards, so it lands in PNG rows 0 to
        // 639.
        eng::addSolidQuad(queue, world, eng::Rect(0, 640, 720, 640), {255, 0, 0, 255}, 0);
    }
};

// Fills the band below the design area with green.
class BelowDesign : public eng::Node {
public:
    void draw(eng::RenderQueue& queue, const eng::AffineTransform& world, uint8_t) override
    {
        eng::addSolidQuad(queue, world, eng::Rect(0, -96, 720, 96), {0, 255, 0, 255}, 0);
    }
};

// The PNG as straight RGBA; null when it cannot be read.
SDL_Surface* loadRgba(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion makes a new surface, so the loaded one is freed here; the caller frees the
    // returned one.
    SDL_FreeSurface(loaded);
    return png;
}

uint32_t pixelOf(SDL_Surface* s, int x, int y)
{
    // Rows are stepped by pitch, the bytes per row, because a surface may pad its rows beyond
    // width times 4.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    uint8_t r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(*reinterpret_cast<const uint32_t*>(row + x * 4), s->format, &r, &g, &b, &a);
    // Packed as 0xRRGGBBAA, so opaque red is 0xff0000ff whatever the byte order of the machine.
    return static_cast<uint32_t>(r << 24 | g << 16 | b << 8 | a);
}

} // namespace

class ScreenshotTest : public HeadlessRenderFixture {
protected:
    void SetUp() override { open(720, 1280); }
    void TearDown() override
    {
        // The Director goes first, while the backend it was given and the GL context still exist.
        eng::Director::destroyInstance();
        HeadlessRenderFixture::TearDown();
    }
    TempDir dir;
};

TEST_F(ScreenshotTest, WritesTheFrameAsAPngTopRowFirst)
{
    auto* director = eng::Director::getInstance();
    director->setRenderBackend(backend.get());
    director->setClearColor({0, 0, 255, 255});
    auto scene = eng::Scene::create();
    scene->addChild(eng::RefPtr<eng::Node>(new TopHalf()));
    director->runWithScene(scene);

    const std::string path = dir.path() + "shot.png";
    ASSERT_TRUE(eng::saveScreenshot(*director, path));
    SDL_Surface* png = loadRgba(path);
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 720);
    EXPECT_EQ(png->h, 1280);
    // Row 10 is near design y 1270, in the red half, and row 1270 is near y 10, where only the
    // clear colour shows. An upside-down image would swap the two.
    EXPECT_EQ(pixelOf(png, 10, 10), 0xff0000ffu);
    EXPECT_EQ(pixelOf(png, 710, 1270), 0x0000ffffu);
    SDL_FreeSurface(png);
    director->setRenderBackend(nullptr);
}

// A window with a 96-unit band below the design area.
class ScreenshotBandTest : public ScreenshotTest {
protected:
    // 1376 is 1280 plus the 96 of the band, which keeps one pixel per unit.
    void SetUp() override { open(720, 1376); }
};

TEST_F(ScreenshotBandTest, TheBandBelowTheDesignAreaShowsOnlyInAWholeFrameShot)
{
    auto* director = eng::Director::getInstance();
    director->setRenderBackend(backend.get());
    director->setBottomBand(96);
    director->setClearColor({0, 0, 255, 255});
    auto scene = eng::Scene::create();
    scene->addChild(eng::RefPtr<eng::Node>(new TopHalf()));
    scene->addChild(eng::RefPtr<eng::Node>(new BelowDesign()));
    director->runWithScene(scene);

    struct Case {
        eng::ShotArea area;
        int height;
        uint32_t lastRow;
    };
    const Case cases[] = {
        {eng::ShotArea::Design, 1280, 0x0000ffffu},     // the design area's bottom row is the scene's
        {eng::ShotArea::WholeFrame, 1376, 0x00ff00ffu}, // the band is under it
    };
    for (const Case& c : cases) {
        const std::string path = dir.path() + std::to_string(c.height) + ".png";
        ASSERT_TRUE(eng::saveScreenshot(*director, path, c.area));
        SDL_Surface* png = loadRgba(path);
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_EQ(png->w, 720);
        EXPECT_EQ(png->h, c.height);
        EXPECT_EQ(pixelOf(png, 10, 10), 0xff0000ffu) << "the top half stays on top";
        EXPECT_EQ(pixelOf(png, 360, 700), 0x0000ffffu) << "design y 580 is below the top half";
        // The last row is 1279 for the design area, just above y 0, and 1375 for the whole frame,
        // just above y -96 and so inside the green band.
        EXPECT_EQ(pixelOf(png, 360, c.height - 1), c.lastRow);
        SDL_FreeSurface(png);
    }
    director->setRenderBackend(nullptr);
}

TEST_F(ScreenshotTest, FailsWithoutPixelsAndWritesNothing)
{
    auto* director = eng::Director::getInstance();
    const std::string path = dir.path() + "none.png";
    EXPECT_FALSE(eng::saveScreenshot(*director, path)); // no backend
    eng::NullBackend nothing;
    // With a backend set, the failure now comes from its having no pixels to read, not from a null
    // pointer.
    director->setRenderBackend(&nothing);
    EXPECT_FALSE(eng::saveScreenshot(*director, path));
    // The backend is a local, so the Director must let go of it before the test returns.
    director->setRenderBackend(nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_FALSE(eng::writePng({1, 2, 3}, 1, 1, path)); // fewer bytes than the size needs
    // Four bytes are enough for one pixel, so what fails here is opening a file in a directory
    // that does not exist.
    EXPECT_FALSE(eng::writePng(std::vector<uint8_t>(4), 1, 1, dir.path() + "missing/dir.png"));
}
