/*
 * Checks that a label built from a character map picks the right cell for each character, takes
 * its size from its text and draws nothing for characters or images it lacks. Each test starts
 * from a blank map in a temporary directory, since the tests look at where quads lie and not at
 * their pixels. Labels are visited into a RenderQueue, and the texture coordinates found there are
 * turned back into map pixels to tell which cell is shown.
 */
#include "engine/nodes/LabelAtlas.h"
#include <gtest/gtest.h>
#include <SDL2/SDL_image.h>
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TextureCache.h"

using namespace eng;

namespace {

// A character map of 4 x 3 cells of 20 x 30 pixels: glyphs '0' to ';'.
class LabelAtlasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 80, 90, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(image, nullptr);
        mapPath = dir.path() + "map.png";
        ASSERT_EQ(IMG_SavePNG(image, mapPath.c_str()), 0);
        SDL_FreeSurface(image);
    }
    void TearDown() override
    {
        TextureCache::reset();
        Director::destroyInstance();
    }

    // The top-left corner of each drawn glyph in character-map pixels.
    static std::vector<Vec2> drawnCells(LabelAtlas* label)
    {
        RenderQueue queue;
        label->visit(queue, AffineTransform::identity(), 255);
        queue.finish();
        std::vector<Vec2> uv;
        // Without a texture there is no page size to scale by, so the result is empty.
        if (!label->getTexture()) return uv;
        const auto w = static_cast<float>(label->getTexture()->getPixelsWide());
        const auto h = static_cast<float>(label->getTexture()->getPixelsHigh());
        // The map may sit anywhere on a shared page, so its origin there is subtracted.
        const Vec2 origin = label->getImageRect().origin;
        // Six vertices make one glyph, and the third of them is its top-left corner. Testing i + 5
        // < size also works for an empty queue, where size - 5 would wrap around.
        for (size_t i = 0; i + 5 < queue.vertices().size(); i += 6)
            uv.emplace_back(queue.vertices()[i + 2].u * w - origin.x, queue.vertices()[i + 2].v * h - origin.y);
        return uv;
    }

    TempDir dir;
    std::string mapPath;
};

} // namespace

TEST_F(LabelAtlasTest, EachCharacterShowsItsCell)
{
    struct Case {
        char c;
        Vec2 cellOrigin;
    };
    // The map reads row by row, four cells to a row: '9' is index 9, so column 9 % 4 = 1 and row 9
    // / 4 = 2, which gives (20, 60).
    const Case cases[] = {{'0', {0, 0}}, {'3', {60, 0}}, {'4', {0, 30}}, {'9', {20, 60}}, {';', {60, 60}}};
    for (const Case& c : cases) {
        auto label = LabelAtlas::create(std::string(1, c.c), mapPath, 20, 30, '0');
        ASSERT_TRUE(label->getTexture());
        const auto cells = drawnCells(label);
        ASSERT_EQ(cells.size(), 1u) << c.c;
        EXPECT_NEAR(cells[0].x, c.cellOrigin.x, 0.01) << c.c;
        EXPECT_NEAR(cells[0].y, c.cellOrigin.y, 0.01) << c.c;
    }
}

// A small character map is packed like any small image: numbers and sprites share one texture.
TEST_F(LabelAtlasTest, ASmallMapSharesTheAtlasPageWithSprites)
{
    auto label = LabelAtlas::create("7", mapPath, 20, 30, '0');
    auto sprite = Sprite::create(mapPath);
    ASSERT_TRUE(label->getTexture());
    EXPECT_EQ(label->getTexture(), sprite->getTexture());
    EXPECT_EQ(label->getImageRect().size, Size(80, 90));
    EXPECT_GT(label->getTexture()->getPixelsWide(), 80) << "the page, not the image alone";
}

TEST_F(LabelAtlasTest, SizeFollowsTextAndUnknownCharactersLeaveGaps)
{
    auto label = LabelAtlas::create("12", mapPath, 20, 30, '0');
    EXPECT_EQ(label->getContentSize(), Size(40, 30));
    label->setString("1A2/");
    // Unknown characters still take up a cell: 4 x 20 = 80.
    EXPECT_EQ(label->getContentSize(), Size(80, 30));
    EXPECT_EQ(label->getString(), "1A2/");

    RenderQueue queue;
    label->visit(queue, AffineTransform::identity(), 255);
    queue.finish();
    // Two glyphs of six vertices: 'A' is index 17, past the 12 cells, and '/' comes just before
    // '0'.
    ASSERT_EQ(queue.vertices().size(), 12u);
    // The '2' keeps its place after the gap of 'A'.
    EXPECT_FLOAT_EQ(queue.vertices()[6].x - queue.vertices()[0].x, 40);
}

TEST_F(LabelAtlasTest, MissingImageOrBadCellDrawsNothing)
{
    auto missing = LabelAtlas::create("123", dir.path() + "none.png", 20, 30, '0');
    ASSERT_TRUE(missing);
    EXPECT_TRUE(drawnCells(missing).empty());

    auto zeroCell = LabelAtlas::create("123", mapPath, 0, 0, '0');
    ASSERT_TRUE(zeroCell);
    EXPECT_TRUE(drawnCells(zeroCell).empty());
}
