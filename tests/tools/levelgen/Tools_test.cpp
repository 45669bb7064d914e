// The pieces of the level tools that must be exact: the private lrand48 copy, the square's
// symmetries, the PNG bytes and the generator's reproducibility.

#include "tools/levelgen/Drand48Stream.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/Motifs.h"
#include "tools/levelgen/PngImage.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdlib.h>

namespace tess::levelgen {
namespace {

TEST(Drand48Stream, DrawsWhatLrand48DrawsAfterSrand48)
{
    // srand48 takes only the low 32 bits of its seed, so 0x1234567890 must draw the same numbers
    // as 0x34567890. The negative seed checks the same cut on a sign-extended value.
    for (long seed : {0L, 1L, 1718000000L, -5L, 0x1234567890L}) {
        srand48(seed);
        Drand48Stream stream(seed);
        // Stops at the first difference, since one wrong state would spoil all later draws.
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(stream.next(), lrand48()) << "seed " << seed << " draw " << i;
    }
}

TEST(Motifs, PicturesAreEightByEightInTheKnownAlphabet)
{
    for (const Motif& m : motifLibrary())
        for (std::string_view row : m.rows) {
            EXPECT_EQ(row.size(), 8u) << m.name;
            EXPECT_EQ(row.find_first_not_of(".#*F"), std::string_view::npos) << m.name;
        }
}

TEST(Motifs, SymmetriesFormTheSquaresGroup)
{
    // The picture must have no symmetry of its own, or two transforms would give equal images and
    // the test would fail. Adding a motif ahead of index 5 changes which picture is used here.
    const Picture p = toPicture(motifLibrary()[5]); // asymmetric "stairs"
    std::vector<Picture> images;
    for (int s = 0; s < 8; ++s) images.push_back(transformPicture(p, s));
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b)
            EXPECT_NE(images[static_cast<std::size_t>(a)], images[static_cast<std::size_t>(b)]) << a << " " << b;
    // Transform 3 undoes transform 1, as quarter turns adding up to a full turn do; transform 4
    // undoes itself, as a mirror does.
    EXPECT_EQ(transformPicture(transformPicture(p, 1), 3), p);
    EXPECT_EQ(transformPicture(transformPicture(p, 4), 4), p);
}

TEST(PngImage, EncodesHeaderAndPixels)
{
    // Width and height differ so that swapping them shows, and the changed pixel is the last one
    // of the last row.
    PngImage img(3, 2, {10, 20, 30});
    img.setPixel(2, 1, {200, 100, 50});
    const std::string png = img.encode();
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // Eight signature bytes and a four-byte length come before the chunk type. The header data
    // starts at 16 with big-endian width and height, so their low bytes are at 19 and 23.
    ASSERT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(static_cast<unsigned char>(png[19]), 3u); // width
    EXPECT_EQ(static_cast<unsigned char>(png[23]), 2u); // height
    const std::size_t idat = png.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // A PNG chunk stores its length, high byte first, in the four bytes before its type. All pixel
    // data must be in this one chunk, because uncompress needs the complete stream.
    const auto len = (uint32_t{static_cast<unsigned char>(png[idat - 4])} << 24) |
                     (uint32_t{static_cast<unsigned char>(png[idat - 3])} << 16) |
                     (uint32_t{static_cast<unsigned char>(png[idat - 2])} << 8) |
                     static_cast<unsigned char>(png[idat - 1]);
    // Two rows, each with one filter byte and three pixels of three bytes: 2 * (1 + 9) = 20.
    std::string raw(2 * (1 + 9), '\0');
    uLongf rawSize = static_cast<uLongf>(raw.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                         reinterpret_cast<const Bytef*>(png.data() + idat + 4), len),
              Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    EXPECT_EQ(static_cast<unsigned char>(raw[1]), 10u);
    // Row two starts at 10; skipping its filter byte and two pixels gives 17, the red of pixel (2,
    // 1). Its blue is at 19, the last byte.
    EXPECT_EQ(static_cast<unsigned char>(raw[10 + 1 + 6]), 200u);
    EXPECT_EQ(static_cast<unsigned char>(raw[10 + 1 + 8]), 50u);
    // The type is followed only by a four-byte checksum, so it starts eight bytes from the end.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

TEST(LevelGenerator, SameSeedSameBytes)
{
    GeneratorOptions options;
    options.stages = 24;
    options.quickRuns = 8;
    options.finalRuns = 16;
    // Two threads make the comparison cover scheduling as well: the order in which work finishes
    // must not reach the output.
    options.threads = 2;
    options.seed = 99;
    std::vector<GeneratedStage> report;
    const LevelSet a = generateLevels(options, report);
    const LevelSet b = generateLevels(options, report);
    EXPECT_EQ(a.levels, b.levels);
    EXPECT_EQ(a.stageTable, b.stageTable);
    options.seed = 100;
    // Guards against a generator that ignores its seed, which would pass the checks above.
    EXPECT_NE(generateLevels(options, report).levels, a.levels);
}

} // namespace
} // namespace tess::levelgen
