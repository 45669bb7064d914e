/*
 * Checks that a Block node turns a shape id into cells laid out as the rules' ShapeTable says,
 * centred on the node's own position. The parameterised test runs through each id in the table
 * with real cell images, since the bounding box depends on image size. The plain tests cover ids
 * without a shape of their own and the return to an empty piece.
 */
#include "gameplay/Block.h"

#include <gtest/gtest.h>

#include "gameplay/rules/ShapeTable.h"
#include "gameplay/scene/SceneArt.h"

namespace {

// Pieces drawn from real 82 x 82 cell images, so bounding boxes have their true size.
class BlockTest : public BlockArtTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(BlockTest, CreateBlockCentresTheShapeOnThePiece)
{
    const int32_t id = GetParam();
    // Two scales, because an offset that ignored the scale would centre the box at 1.0 and miss at
    // 0.42.
    for (const float scale : {0.42f, 1.0f}) {
        eng::RefPtr<Block> piece = Block::create();
        piece->setPosition(140, 130);
        piece->setScale(scale);
        piece->createBlock(id);
        const auto shape = tess::rules::ShapeTable::getBlockIndexList(id);
        ASSERT_EQ(piece->getCellCount(), static_cast<int>(shape.size()));
        const eng::Rect box = piece->getBoundingBox();
        EXPECT_NEAR(box.getMidX(), 140, 1e-3) << id;
        EXPECT_NEAR(box.getMidY(), 130, 1e-3) << id;
        // Cells keep their shape-table spacing around the anchor.
        for (int slot = 1; slot < piece->getCellCount(); ++slot) {
            // Cell positions are in the piece's own space, so the 82 unit spacing holds at both
            // scales.
            const eng::Vec2 d = piece->getCell(slot)->getPosition() - piece->getCell(0)->getPosition();
            EXPECT_FLOAT_EQ(d.x, shape[static_cast<size_t>(slot)].dx * 82.0f);
            EXPECT_FLOAT_EQ(d.y, shape[static_cast<size_t>(slot)].dy * 82.0f);
        }
        // The anchor cell's offset is added unscaled, even when the piece is drawn at 0.42.
        EXPECT_EQ(piece->getCenterPos(), piece->getPosition() + piece->getCell(0)->getPosition());
        EXPECT_EQ(piece->getCell(0)->getMainSprite()->getImagePath(), Cell::imageFor(id));
    }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, BlockTest, ::testing::ValuesIn(tess::rules::ShapeTable::kAllIds));

TEST(BlockShapeTest, UnknownIdsGiveTheSingleCell)
{
    for (const int32_t id : {311, 0, 999}) {
        const auto cells = Block::getBlockIndexList(id);
        ASSERT_EQ(cells.size(), 1u) << id;
        EXPECT_EQ(cells[0], (tess::rules::CellOffset{0, 0}));
    }
}

TEST(BlockShapeTest, ClearBlockDropsCellsShadowsAndCoin)
{
    eng::RefPtr<Block> piece = Block::create();
    piece->createBlock(391);
    piece->setGold(true);
    EXPECT_TRUE(piece->isGold());
    // Shape 391 fills every slot up to kMaxCells, so each getCell here has a cell to return.
    // Shadows exist from creation but start hidden.
    for (int slot = 0; slot < Block::kMaxCells; ++slot) {
        EXPECT_TRUE(piece->getCell(slot)->isGold());
        ASSERT_NE(piece->getShadow(slot), nullptr);
        EXPECT_FALSE(piece->getShadow(slot)->isVisible());
        EXPECT_EQ(piece->getShadow(slot)->getOpacity(), Block::kShadowOpacity);
    }
    piece->clearBlock();
    EXPECT_FALSE(piece->isEnabledBlock());
    EXPECT_EQ(piece->getShapeId(), 0);
    EXPECT_FALSE(piece->isGold());
    EXPECT_EQ(piece->getChildrenCount(), 0u);
}

} // namespace
