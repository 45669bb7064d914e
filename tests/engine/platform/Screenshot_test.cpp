#include "engine/platform/Screenshot.h"
#include <SDL_image.h>
#include <gtest/gtest.h>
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
        eng::addSolidQuad(queue, world, eng::Rect(0, 640, 720, 640), {255, 0, 0, 255}, 0);
    }
};

uint32_t pixelOf(SDL_Surface* s, int x, int y)
{
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    uint8_t r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(*reinterpret_cast<const uint32_t*>(row + x * 4), s->format, &r, &g, &b, &a);
    return static_cast<uint32_t>(r << 24 | g << 16 | b << 8 | a);
}

} // namespace

class ScreenshotTest : public HeadlessRenderFixture {
protected:
    void SetUp() override { open(720, 1280); }
    void TearDown() override
    {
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
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 720);
    EXPECT_EQ(png->h, 1280);
    EXPECT_EQ(pixelOf(png, 10, 10), 0xff0000ffu);
    EXPECT_EQ(pixelOf(png, 710, 1270), 0x0000ffffu);
    SDL_FreeSurface(png);
    director->setRenderBackend(nullptr);
}

TEST_F(ScreenshotTest, FailsWithoutPixelsAndWritesNothing)
{
    auto* director = eng::Director::getInstance();
    const std::string path = dir.path() + "none.png";
    EXPECT_FALSE(eng::saveScreenshot(*director, path)); // no backend
    eng::NullBackend nothing;
    director->setRenderBackend(&nothing);
    EXPECT_FALSE(eng::saveScreenshot(*director, path));
    director->setRenderBackend(nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_FALSE(eng::writePng({1, 2, 3}, 1, 1, path)); // fewer bytes than the size needs
    EXPECT_FALSE(eng::writePng(std::vector<uint8_t>(4), 1, 1, dir.path() + "missing/dir.png"));
}
