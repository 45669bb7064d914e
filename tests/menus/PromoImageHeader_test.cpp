/*
 * Checks that readPromoImageSize reads width and height from an image's leading bytes, and gives
 * an empty result for data that holds no complete, recognised header. The inputs are one real PNG
 * and headers that merely declare a size, so sizes far too large to decode can be tried. The first
 * test compares sizes, the second feeds in broken or foreign data.
 */
#include "menus/PromoImageHeader.h"
#include <gtest/gtest.h>
#include "menus/PromoArt.h"
#include "support/DeclaredImages.h"

namespace {

TEST(PromoImageHeader, SizesComeFromTheHeaderAlone)
{
    struct Case {
        const char* name;
        std::string bytes;
        long width, height;
    };
    const std::string real = promo_art::poster(72, 128, 0);
    // The big sizes sit at the limits of their formats: lossless WebP stores a side minus one in
    // 14 bits, so 16384 is its largest, and extended WebP does the same in 24 bits.
    const Case cases[] = {
        {"real PNG", real, 72, 128},
        {"PNG declaring 30000 x 30000", declared_images::png(30000, 30000), 30000, 30000},
        {"PNG declaring 2^31 - 1", declared_images::png(0x7FFFFFFF, 1), 0x7FFFFFFF, 1},
        {"lossless WebP 16384 x 16384", declared_images::webpLossless(16384, 16384), 16384, 16384},
        {"lossless WebP 1 x 2", declared_images::webpLossless(1, 2), 1, 2},
        {"extended WebP 2^24 x 3", declared_images::webpExtended(1 << 24, 3), 1 << 24, 3},
    };
    for (const Case& c : cases) {
        const std::optional<PromoImageSize> size = readPromoImageSize(c.bytes);
        // Has to be an ASSERT, because the next lines dereference the optional.
        ASSERT_TRUE(size) << c.name;
        EXPECT_EQ(size->width, c.width) << c.name;
        EXPECT_EQ(size->height, c.height) << c.name;
    }
}

TEST(PromoImageHeader, AnythingElseHasNoSize)
{
    std::string wrongChunk = declared_images::png(10, 10);
    // A PNG has 8 signature bytes and a 4-byte length before the first chunk's type, so offset 12
    // turns IHDR into IDAT and leaves the size bytes intact.
    wrongChunk.replace(12, 4, "IDAT");
    // The length 20 is passed because the text contains zero bytes, at which a plain C string
    // would end.
    std::string badStartCode("RIFF\x20\x00\x00\x00WEBPVP8 \x10\x00\x00\x00", 20);
    badStartCode += std::string(14, '\0');
    // A PNG's height ends at byte 23 counted from zero, so a cut to 23 bytes loses just its last
    // byte.
    const std::string cases[] = {
        "",
        "not an image at all, just some text",
        declared_images::png(10, 10).substr(0, 23),
        wrongChunk,
        declared_images::webpLossless(8, 8).substr(0, 29),
        badStartCode,
        std::string("RIFF\x20\x00\x00\x00WAVEfmt ", 16) + std::string(30, '\0'),
    };
    for (const std::string& bytes : cases) EXPECT_FALSE(readPromoImageSize(bytes)) << bytes.size() << " bytes";
}

} // namespace
