/*
 * Paints captions onto a clear image in memory and judges the result by counting pixels near the
 * fill or outline colour inside and outside a rectangle. Glyph shapes depend on the font, so the
 * tests ask for a minimum count inside and none outside.
 */
#include "engine/nodes/ImageCaption.h"
#include <gtest/gtest.h>
#include <vector>

using namespace eng;

namespace {

struct Pixels {
    // Declared before rgba, whose size is computed from them: 120 * 60 * 4 = 28800 bytes, all
    // clear.
    int width = 120, height = 60;
    std::vector<uint8_t> rgba = std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0);
    Color4B at(int x, int y) const
    {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels whose colour is close to c, inside and outside the rectangle.
    std::pair<int, int> count(Color4B c, int x0, int y0, int x1, int y1) const
    {
        int inside = 0, outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Color4B p = at(x, y);
                // Skips clear pixels and soft edges, where alpha is below 250 or the colour is
                // blended, so that only solid ones count.
                if (p.a < 250 || std::abs(p.r - c.r) > 8 || std::abs(p.g - c.g) > 8 || std::abs(p.b - c.b) > 8)
                    continue;
                (x >= x0 && x < x1 && y >= y0 && y < y1 ? inside : outside)++;
            }
        return {inside, outside};
    }
};

ImageCaption boldCaption(const char* text)
{
    ImageCaption caption;
    caption.text = text;
    caption.style.font = "sans";
    caption.style.size = 30;
    caption.style.bold = true;
    caption.style.box = Size(80, 40);
    caption.style.hAlign = TextHAlignment::CENTER;
    caption.style.vAlign = TextVAlignment::CENTER;
    // With a box of 80 by 40 the text area runs from x 20 to 100 and from y 10 to 50.
    caption.origin = Vec2(20, 10);
    caption.fillTop = caption.fillBottom = Color4B(255, 0, 0, 255);
    caption.stroke = Color4B(0, 0, 255, 255);
    caption.strokeWidth = 6;
    return caption;
}

} // namespace

// The fill lands inside the box, the outline round it reaches no further than half its width.
TEST(ImageCaption, PaintsFillInsideTheBoxAndTheOutlineRoundIt)
{
    Pixels image;
    ASSERT_TRUE(paintCaption(image.rgba, image.width, image.height, boldCaption("OK")));
    const auto [fillIn, fillOut] = image.count({255, 0, 0, 255}, 20, 10, 100, 50);
    EXPECT_GT(fillIn, 50);
    EXPECT_EQ(fillOut, 0);
    // Half of the stroke width 6 is 3, so the allowed area is the box grown by 3 on each side.
    const auto [strokeIn, strokeOut] = image.count({0, 0, 255, 255}, 17, 7, 103, 53);
    EXPECT_GT(strokeIn, 20);
    EXPECT_EQ(strokeOut, 0);
    EXPECT_EQ(image.at(2, 2).a, 0) << "far from the text the image stays as it was";
}

TEST(ImageCaption, ReportsTextThatCannotFitAndBadImages)
{
    Pixels image;
    EXPECT_FALSE(paintCaption(image.rgba, image.width, image.height,
                              boldCaption("a caption far too long for so small a room, even at half size")));
    // 10 bytes instead of the 28800 that 120 by 60 needs: the call must report failure, not paint
    // past the end.
    std::vector<uint8_t> tooSmall(10);
    EXPECT_FALSE(paintCaption(tooSmall, image.width, image.height, boldCaption("OK")));
}
