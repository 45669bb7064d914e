/*
 * Checks image decoding, the sharing of textures by file, and which cached textures survive a
 * purge. Image files are written to the fixture's temp directory and mostly asked for by relative
 * name; the decode count or the recorded uploads then show whether an answer came from the cache
 * or from the file. Tests that install a backend keep it on their own stack, so they reset the
 * cache and clear the backend before returning, ahead of the fixture's TearDown.
 */
#include "engine/render/TextureCache.h"
#include <gtest/gtest.h>
#include <vector>
#include "engine/nodes/TestImages.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderContext.h"

using namespace eng;

namespace {

// A 2 x 2 lossless WebP: red, green / blue, white at alpha 128.
const unsigned char kWebp2x2[] = {0x52, 0x49, 0x46, 0x46, 0x30, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50,
                                  0x38, 0x4c, 0x23, 0x00, 0x00, 0x00, 0x2f, 0x01, 0x40, 0x00, 0x10, 0x1f, 0x20, 0x10,
                                  0x48, 0xde, 0x1f, 0x3a, 0x8d, 0xf9, 0x17, 0x10, 0x14, 0xfc, 0x1f, 0x9d, 0x80, 0xa0,
                                  0xe8, 0xba, 0xe5, 0x22, 0x66, 0x0f, 0xc2, 0x0d, 0x18, 0x22, 0xfa, 0x1f, 0x02, 0x00};
// Alpha 128 beside full white tells straight from premultiplied colour: premultiplied, the last
// pixel would read 128, 128, 128, 128.
const std::vector<uint8_t> kPixels2x2 = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

// Keeps the pixels each texture was made from.
class RecordingBackend : public NullBackend {
public:
    RefPtr<Texture2D> createTexture(const uint8_t* rgba, int width, int height) override
    {
        // Copies width * height * 4 bytes, 16 for the 2 x 2 image, so a test can compare them
        // after the call has returned.
        uploads.emplace_back(rgba, rgba + static_cast<size_t>(width * height * 4));
        return NullBackend::createTexture(rgba, width, height);
    }
    std::vector<std::vector<uint8_t>> uploads;
};

class TextureCacheTest : public ImageDirTest {};

} // namespace

TEST_F(TextureCacheTest, DecodesPngAndWebpToStraightRgba)
{
    ASSERT_TRUE(writePng(dir.path() + "p.png", 2, 2, kPixels2x2));
    const std::string png = FileUtils::getInstance()->getDataFromFile("p.png");
    const std::string webp(reinterpret_cast<const char*>(kWebp2x2), sizeof kWebp2x2);
    // Both images are lossless, so the pixels must match exactly, with no tolerance.
    for (const std::string* bytes : {&png, &webp}) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(TextureCache::decodeImage(*bytes, rgba, w, h));
        EXPECT_EQ(w, 2);
        EXPECT_EQ(h, 2);
        EXPECT_EQ(rgba, kPixels2x2);
    }
}

TEST_F(TextureCacheTest, BadBytesDoNotDecode)
{
    // The comma operator writes the file before it is read back, which lets png stay const.
    const std::string png =
        (writeBlankPng(dir.path() + "p.png", 4, 4), FileUtils::getInstance()->getDataFromFile("p.png"));
    // The first 8 bytes of a PNG are just its signature, so a check of the signature alone would
    // accept that case.
    const std::string cases[] = {"", "not an image at all", png.substr(0, png.size() / 2), png.substr(0, 8),
                                 std::string(reinterpret_cast<const char*>(kWebp2x2), 20),
                                 // A whole header, its picture cut short.
                                 std::string(reinterpret_cast<const char*>(kWebp2x2), sizeof kWebp2x2 - 8)};
    for (const std::string& bytes : cases) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_FALSE(TextureCache::decodeImage(bytes, rgba, w, h)) << bytes.size() << " bytes";
    }
}

TEST_F(TextureCacheTest, UploadsDecodedPixelsOncePerFile)
{
    RecordingBackend backend;
    RenderContext::setBackend(&backend);
    dir.write("w.webp", std::string(reinterpret_cast<const char*>(kWebp2x2), sizeof kWebp2x2));
    TextureCache* cache = TextureCache::getInstance();
    {
        RefPtr<Texture2D> a = cache->addImage("w.webp");
        ASSERT_TRUE(a);
        EXPECT_EQ(cache->addImage(dir.path() + "w.webp"), a) << "relative and full names are one file";
        EXPECT_EQ(cache->getTextureForKey("w.webp"), a.get());
        ASSERT_EQ(backend.uploads.size(), 1u);
        EXPECT_EQ(backend.uploads[0], kPixels2x2);
        EXPECT_EQ(a->getPath(), "w.webp");
    }
    // The block above ended the life of a, so the test holds no reference to the texture here.
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(cache->getTextureForKey("w.webp"), nullptr);
    EXPECT_TRUE(cache->addImage("w.webp"));
    EXPECT_EQ(backend.uploads.size(), 2u) << "after removal the file is decoded again";
    TextureCache::reset();
    RenderContext::setBackend(nullptr);
}

TEST_F(TextureCacheTest, UnusedWholeTexturesGoAndHeldOnesOrPackedOnesStay)
{
    NullBackend backend;
    RenderContext::setBackend(&backend);
    ASSERT_TRUE(writeBlankPng(dir.path() + "held.png", 300, 10));
    ASSERT_TRUE(writeBlankPng(dir.path() + "dropped.png", 300, 10));
    ASSERT_TRUE(writeBlankPng(dir.path() + "region.png", 400, 10));
    ASSERT_TRUE(writeBlankPng(dir.path() + "small.png", 8, 8));
    TextureCache* cache = TextureCache::getInstance();
    RefPtr<Texture2D> held = cache->addImage("held.png");
    // The returned reference is dropped at the end of the statement, so the test keeps no hold on
    // this texture; region.png below is left the same way.
    ASSERT_TRUE(cache->addImage("dropped.png"));
    ASSERT_TRUE(cache->addImageRegion("region.png").texture); // too big to pack: a whole texture
    const TextureRegion small = cache->addImageRegion("small.png");
    ASSERT_TRUE(small.texture);
    // Each file has been loaded once by now, so a later rise in the count means a file was read
    // again.
    const size_t decodes = cache->getDecodeCount();

    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("held.png"), held.get());
    EXPECT_EQ(cache->getTextureForKey("dropped.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("region.png"), nullptr);
    EXPECT_EQ(cache->addImage("held.png"), held);
    EXPECT_EQ(cache->addImageRegion("small.png").texture, small.texture) << "the atlas page stays";
    EXPECT_EQ(cache->getDecodeCount(), decodes);
    EXPECT_TRUE(cache->addImageRegion("region.png").texture);
    EXPECT_EQ(cache->getDecodeCount(), decodes + 1) << "a dropped image is read again when asked for";
    // Let go before the reset, so that this texture does not outlive the local backend.
    held = nullptr;
    TextureCache::reset();
    RenderContext::setBackend(nullptr);
}

TEST_F(TextureCacheTest, AnAtlasPageGoesWhenNoSpriteHoldsAnyOfItsImages)
{
    NullBackend backend;
    RenderContext::setBackend(&backend);
    ASSERT_TRUE(writeBlankPng(dir.path() + "a.png", 8, 8));
    ASSERT_TRUE(writeBlankPng(dir.path() + "b.png", 8, 8));
    TextureCache* cache = TextureCache::getInstance();
    // Keeps just the page from a.png; b.png gets no reference of its own and must survive through
    // the page they share.
    RefPtr<Texture2D> page = cache->addImageRegion("a.png").texture;
    ASSERT_TRUE(page);
    ASSERT_EQ(cache->addImageRegion("b.png").texture, page) << "both on one page";

    cache->removeUnusedTextures();
    EXPECT_EQ(cache->addImageRegion("b.png").texture, page) << "a held page keeps every image on it";
    const size_t decodes = cache->getDecodeCount();
    // With the test's last reference gone, the next purge may take the page. Asking for a.png,
    // already loaded once, then costs one more decode.
    page = nullptr;
    cache->removeUnusedTextures();
    ASSERT_TRUE(cache->addImageRegion("a.png").texture);
    EXPECT_EQ(cache->getDecodeCount(), decodes + 1) << "the page went, so its image is read again";
    TextureCache::reset();
    RenderContext::setBackend(nullptr);
}

TEST_F(TextureCacheTest, MissingOrDamagedFilesGiveNullAndAreNotCached)
{
    // Starts with the same four bytes as a real PNG, so the damage shows only past them.
    dir.write("bad.png", "\x89PNG garbage");
    TextureCache* cache = TextureCache::getInstance();
    for (const char* name : {"", "missing.png", "bad.png", "/no/such/dir/x.webp"})
        EXPECT_FALSE(cache->addImage(name)) << name;
    EXPECT_EQ(cache->getTextureCount(), 0u);
}
