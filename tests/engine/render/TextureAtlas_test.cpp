/*
 * Tests the packing of small images into shared texture pages, from the packer itself through
 * TextureCache to sprites. A backend that mirrors each texture in memory lets tests compare page
 * contents byte by byte, including the padding around each image. The tests at the end use the
 * real renderer to show that this padding keeps neighbours in a page from mixing when sprites are
 * scaled.
 */
#include "engine/render/TextureAtlas.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TestImages.h"
#include "engine/platform/HeadlessRenderFixture.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderContext.h"

using namespace eng;

namespace {

// Mirrors every texture's pixels in memory, updates included.
class PageBackend : public NullBackend {
public:
    struct Page {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    RefPtr<Texture2D> createTexture(const uint8_t* rgba, int width, int height) override
    {
        // The base class makes the texture; this override only adds a copy of the pixels. It reads
        // width * height * 4 bytes, so the pointer must not be null.
        RefPtr<Texture2D> t = NullBackend::createTexture(rgba, width, height);
        pages[t.get()] = {width, height, std::vector<uint8_t>(rgba, rgba + static_cast<size_t>(width) * height * 4)};
        return t;
    }
    // A blank page reads as zeros here; the real one is undefined, and no test samples it.
    RefPtr<Texture2D> createBlankTexture(int width, int height) override
    {
        RefPtr<Texture2D> t = NullBackend::createBlankTexture(width, height);
        pages[t.get()] = {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
        return t;
    }
    void updateTexture(Texture2D& texture, int x, int y, const uint8_t* rgba, int width, int height) override
    {
        // at() throws for a texture this backend did not create, so a stray update fails the test.
        Page& page = pages.at(&texture);
        // Rows are copied one by one because the page is wider than the block, so the block's rows
        // are not contiguous in it. On a page 64 wide, a block at x 3, y 2 starts at byte (2 * 64
        // + 3) * 4 = 524.
        for (int row = 0; row < height; ++row)
            std::memcpy(&page.rgba[(static_cast<size_t>(y + row) * page.width + x) * 4],
                        rgba + static_cast<size_t>(row) * width * 4, static_cast<size_t>(width) * 4);
    }
    // Keyed by address without owning the texture. An entry outlives its texture, and a new
    // texture at the same address replaces it.
    std::map<const Texture2D*, Page> pages;
};

// Every pixel distinct: (x, y, serial, 255).
std::vector<uint8_t> gradient(int w, int h, uint8_t serial)
{
    // The serial tells one image from another. Coordinates times 10 stay distinct in 8 bits up to
    // 25; the largest image made here is 6 high.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {uint8_t(x * 10), uint8_t(y * 10), serial, 255});
    return rgba;
}

std::vector<uint8_t> filled(int w, int h, Color4B c)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return rgba;
}

class TextureAtlasTest : public ImageDirTest {
protected:
    void SetUp() override
    {
        ImageDirTest::SetUp();
        // Set after the base class's setup, so that this backend is the current one when the test
        // body loads images.
        RenderContext::setBackend(&backend);
    }
    void TearDown() override
    {
        // The base class cleans up while this backend is still current; only then is the pointer
        // cleared, before the member is destroyed.
        ImageDirTest::TearDown();
        RenderContext::setBackend(nullptr);
    }
    // Writes the image and returns just its name, so the call can stand inside a load by name.
    std::string png(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba)
    {
        EXPECT_TRUE(writePng(dir.path() + name, w, h, rgba)) << name;
        return name;
    }
    // The page around a region, kPadding further on each side, must be the image with its edges stretched.
    void expectPaddedCopy(const TextureRegion& region, int w, int h, const std::vector<uint8_t>& rgba)
    {
        // The region must lie on a page made through this backend, or at() throws.
        const PageBackend::Page& page = backend.pages.at(region.texture.get());
        const int rx = static_cast<int>(region.rect.getMinX()), ry = static_cast<int>(region.rect.getMinY());
        const int pad = TextureAtlas::kPadding;
        for (int dy = -pad; dy < h + pad; ++dy) {
            for (int dx = -pad; dx < w + pad; ++dx) {
                const size_t at = (static_cast<size_t>(ry + dy) * page.width + rx + dx) * 4;
                // Clamping finds the source pixel for padding too: dx = -1 reads column 0 and dx =
                // w reads column w - 1. Corners clamp both ways and repeat the corner pixel.
                const size_t from = (static_cast<size_t>(std::clamp(dy, 0, h - 1)) * w + std::clamp(dx, 0, w - 1)) * 4;
                ASSERT_TRUE(std::equal(&rgba[from], &rgba[from] + 4, &page.rgba[at])) << dx << "," << dy;
            }
        }
    }

    PageBackend backend;
};

} // namespace

TEST_F(TextureAtlasTest, SmallImagesShareAPageAtTheirRectsWithEdgePadding)
{
    const auto a = gradient(5, 3, 1), b = gradient(4, 6, 2);
    TextureCache* cache = TextureCache::getInstance();
    const TextureRegion ra = cache->addImageRegion(png("a.png", 5, 3, a));
    const TextureRegion rb = cache->addImageRegion(png("b.png", 4, 6, b));
    ASSERT_TRUE(ra.texture);
    // One shared page is what the packing is for; the rects tell the images apart.
    ASSERT_EQ(ra.texture, rb.texture);
    EXPECT_EQ(ra.texture->getPixelsWide(), TextureCache::kAtlasSide);
    EXPECT_EQ(ra.rect.size, Size(5, 3));
    EXPECT_EQ(rb.rect.size, Size(4, 6));
    expectPaddedCopy(ra, 5, 3, a);
    expectPaddedCopy(rb, 4, 6, b);

    // The full path finds the image that was packed under its bare name.
    const TextureRegion again = cache->addImageRegion(dir.path() + "a.png");
    EXPECT_EQ(again.texture, ra.texture);
    EXPECT_EQ(again.rect, ra.rect) << "a second load finds the packed image";
    EXPECT_NE(cache->addImage("a.png"), ra.texture) << "whole-texture callers keep their own texture";
    // A missing file gives a region with no texture.
    EXPECT_FALSE(cache->addImageRegion("missing.png").texture);
}

TEST_F(TextureAtlasTest, ImagesOverTheSizeLimitStayWholeTextures)
{
    const int limit = TextureCache::kMaxPackedSide;
    TextureCache* cache = TextureCache::getInstance();
    // Exactly at the limit an image is still packed; the next two are one pixel over it, one in
    // each direction.
    const TextureRegion edge = cache->addImageRegion(png("edge.png", limit, 1, filled(limit, 1, {1, 2, 3, 255})));
    const TextureRegion wide =
        cache->addImageRegion(png("wide.png", limit + 1, 1, filled(limit + 1, 1, {1, 2, 3, 255})));
    const TextureRegion tall =
        cache->addImageRegion(png("tall.png", 1, limit + 1, filled(1, limit + 1, {1, 2, 3, 255})));
    ASSERT_TRUE(edge.texture && wide.texture && tall.texture);
    EXPECT_EQ(edge.texture->getPixelsWide(), TextureCache::kAtlasSide);
    for (const TextureRegion* r : {&wide, &tall}) {
        EXPECT_NE(r->texture, edge.texture);
        // The region of an unpacked image covers its whole texture, so callers can use both kinds
        // alike.
        EXPECT_EQ(r->rect, Rect(0, 0, static_cast<float>(r->texture->getPixelsWide()),
                                static_cast<float>(r->texture->getPixelsHigh())));
    }
    EXPECT_EQ(wide.texture, cache->addImage("wide.png")) << "an unpacked image is the cached whole texture";
}

TEST_F(TextureAtlasTest, AFullPageOpensAnother)
{
    const int side = TextureCache::kMaxPackedSide;
    // A block takes the image's side plus padding on both sides; the division drops the strip at
    // the end that is too narrow for another.
    const int perRow = TextureCache::kAtlasSide / (side + 2 * TextureAtlas::kPadding);
    const auto pixels = filled(side, side, {9, 9, 9, 255});
    TextureCache* cache = TextureCache::getInstance();
    std::vector<TextureRegion> regions;
    // perRow * perRow images fill one page, and the <= adds one more to overflow it. Each has its
    // own file name, so none is answered from the cache.
    for (int i = 0; i <= perRow * perRow; ++i)
        regions.push_back(cache->addImageRegion(png(std::to_string(i) + ".png", side, side, pixels)));
    for (const TextureRegion& r : regions) ASSERT_TRUE(r.texture);
    // The last but one is the final image that fits, so it must still share the first page.
    EXPECT_EQ(regions.front().texture, regions[regions.size() - 2].texture);
    EXPECT_NE(regions.back().texture, regions.front().texture);
    expectPaddedCopy(regions.back(), side, side, pixels);
}

TEST(TextureAtlasPacking, BlocksNeverOverlapAndStayInsideUntilFull)
{
    std::unique_ptr<TextureAtlas> atlas = TextureAtlas::create(64);
    ASSERT_TRUE(atlas);
    // 20 by 20 pixels are enough for each size tried below, whose maximum is 20 by 18, so one
    // buffer serves all of them.
    const auto pixels = filled(20, 20, {1, 1, 1, 1});
    std::vector<Rect> blocks;
    const int pad = TextureAtlas::kPadding;
    for (int i = 0; i < 100; ++i) {
        // Widths run from 6 to 20 and heights from 6 to 18 in a mixed but repeatable order: 6x6,
        // 13x11, 20x16 and so on.
        const int w = 6 + (i * 7) % 15, h = 6 + (i * 5) % 13;
        std::optional<Rect> r = atlas->add(pixels.data(), w, h);
        // No rect means that the block did not fit, which ends the filling.
        if (!r) break;
        EXPECT_EQ(r->size, Size(static_cast<float>(w), static_cast<float>(h)));
        // add() returns the image's rect alone, so the padding is put back to test the whole space
        // it takes.
        const Rect block(r->getMinX() - pad, r->getMinY() - pad, r->size.width + 2 * pad, r->size.height + 2 * pad);
        EXPECT_GE(block.getMinX(), 0);
        EXPECT_GE(block.getMinY(), 0);
        EXPECT_LE(block.getMaxX(), 64);
        EXPECT_LE(block.getMaxY(), 64);
        // Strict comparisons let blocks share an edge; only a common area counts as overlap.
        for (const Rect& other : blocks)
            EXPECT_FALSE(block.getMinX() < other.getMaxX() && other.getMinX() < block.getMaxX() &&
                         block.getMinY() < other.getMaxY() && other.getMinY() < block.getMaxY())
                << "block " << blocks.size() << " overlaps";
        blocks.push_back(block);
    }
    // Guards against a packer that gives up early, which would pass the checks in the loop with
    // few blocks or none.
    EXPECT_GT(blocks.size(), 4u);
    EXPECT_LT(blocks.size(), 100u) << "a 64 px page must fill up";
    EXPECT_FALSE(atlas->add(pixels.data(), 61, 1)) << "wider than the page with its padding";
}

TEST_F(TextureAtlasTest, SpritesOfPackedImagesDrawInOneBatch)
{
    // Creating a sprite by file name goes through the packing, yet the content size stays the
    // image's and not the page's.
    auto a = Sprite::create(png("a.png", 5, 3, gradient(5, 3, 1)));
    auto b = Sprite::create(png("b.png", 4, 6, gradient(4, 6, 2)));
    EXPECT_EQ(a->getImagePath(), "a.png");
    EXPECT_EQ(b->getContentSize(), Size(4, 6));
    ASSERT_EQ(a->getTexture(), b->getTexture());
    auto root = Node::create();
    root->addChild(a);
    root->addChild(b);
    RenderQueue q;
    EXPECT_EQ(drawn(root, q).batches().size(), 1u);

    // The quad's corners take the rect's texture coordinates.
    const TextureRegion ra = TextureCache::getInstance()->addImageRegion("a.png");
    const float side = static_cast<float>(TextureCache::kAtlasSide);
    // The first quad belongs to the first child, a, and its third vertex is the top-left corner.
    // Texture rows run from the top, so that corner has the smallest v.
    const Vertex& topLeft = q.vertices()[2];
    EXPECT_FLOAT_EQ(topLeft.u, ra.rect.getMinX() / side);
    EXPECT_FLOAT_EQ(topLeft.v, ra.rect.getMinY() / side);
}

namespace {

// Packed images drawn by the real renderer, one design unit per pixel.
class AtlasPixelsTest : public HeadlessRenderFixture {
protected:
    void SetUp() override
    {
        open(720, 1280);
        // The sprites below are created by bare file names, which are looked up in this directory.
        FileUtils::getInstance()->addSearchPath(dir.path(), true);
    }
    void TearDown() override
    {
        // The cache holds textures of the backend, so it is emptied before the base class destroys
        // that backend and its context.
        TextureCache::reset();
        FileUtils::reset();
        HeadlessRenderFixture::TearDown();
    }

    TempDir dir;
};

} // namespace

TEST_F(AtlasPixelsTest, NeighboursInThePageDoNotBleedWhenScaled)
{
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255);
    ASSERT_TRUE(writePng(dir.path() + "red.png", 4, 4, filled(4, 4, red)));
    ASSERT_TRUE(writePng(dir.path() + "green.png", 4, 4, filled(4, 4, green)));
    // At 1 each texel covers one pixel. At 1.5 pixel centres fall between texels, so filtering at
    // the edges reaches into the padding, where a neighbour's colour would show.
    for (float scale : {1.0f, 1.5f}) {
        auto r = Sprite::create("red.png");
        auto g = Sprite::create("green.png");
        ASSERT_EQ(r->getTexture(), g->getTexture());
        auto root = Node::create();
        for (Sprite* s : {r.get(), g.get()}) {
            // Anchored at the lower left, a sprite covers the pixels up and to the right of its
            // position.
            s->setAnchorPoint({0, 0});
            s->setScale(scale);
            root->addChild(s);
        }
        // The sprites stand 100 units apart on screen, so a mixed colour can only come from the
        // page they share.
        r->setPosition(100, 100);
        g->setPosition(200, 100);
        RenderQueue q;
        root->visit(q, AffineTransform::identity(), 255);
        q.finish();
        // Against black, an edge that faded out would show as a darker colour.
        backend->render(q, Size(720, 1280), Color4B(0, 0, 0, 255));
        // The sprite covers 4 pixels a side at scale 1 and 6 at 1.5, and each one is checked,
        // edges included.
        const int covered = static_cast<int>(4 * scale);
        for (int y = 0; y < covered; ++y) {
            for (int x = 0; x < covered; ++x) {
                // The half aims at pixel centres: x = 0 reads the red sprite at 100.5. px is an
                // offset added to either sprite's left edge, while py is already the full height,
                // since both stand at y 100.
                const float px = static_cast<float>(x) + 0.5f, py = 100.5f + static_cast<float>(y);
                ASSERT_TRUE(colorNear(pixelAt(100 + px, py), red)) << "scale " << scale << " at " << x << "," << y;
                ASSERT_TRUE(colorNear(pixelAt(200 + px, py), green)) << "scale " << scale << " at " << x << "," << y;
            }
        }
    }
}
