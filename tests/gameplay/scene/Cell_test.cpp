/*
 * Follows one Cell through its states: a block value picks a colour image and a grey twin, and
 * stones and tiles add a life number. A tile remembers its life while a piece lies on it, so
 * reverting can bring it back. The last test puts a cell in a running scene and steps the Director
 * by hand to watch colour and grey cross-fade.
 */
#include "gameplay/Cell.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "gameplay/scene/SceneArt.h"

namespace {

// Cells drawn from real images, so their image paths show what they display.
using CellArtTest = BlockArtTest;

struct ImageCase {
    int value;
    const char* image;
    const char* grey;
    bool lifeShown;
};

class CellTest : public CellArtTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(CellTest, SetBlockShowsColourAndHiddenGreyImage)
{
    const ImageCase c = GetParam();
    eng::RefPtr<Cell> cell = Cell::create();
    // Life 3 is passed for each value, so whether the number shows depends on the value alone.
    cell->setBlock(c.value, 3);
    ASSERT_NE(cell->getMainSprite(), nullptr);
    EXPECT_EQ(cell->getMainSprite()->getImagePath(), c.image);
    EXPECT_EQ(cell->getGreySprite()->getImagePath(), c.grey);
    EXPECT_EQ(cell->getGreySprite()->getOpacity(), 0);
    const bool lifeShown = cell->getLifeNumber() && cell->getLifeNumber()->isVisible();
    EXPECT_EQ(lifeShown, c.lifeShown);
    if (lifeShown) {
        EXPECT_EQ(cell->getLifeNumber()->getText(), "3");
    }
}

// The image number is the value divided by 100, so 852 gives 08, and the grey twin puts a 1 in
// front, 108. Of these values only 2000 and 3000 show a life; 2100 does not, though it was given
// one.
INSTANTIATE_TEST_SUITE_P(Codes, CellTest,
                         ::testing::Values(ImageCase{100, "res/block/01.webp", "res/block/101.webp", false},
                                           ImageCase{852, "res/block/08.webp", "res/block/108.webp", false},
                                           ImageCase{2000, "res/block/20.webp", "res/block/120.webp", true},
                                           ImageCase{2100, "res/block/21.webp", "res/block/121.webp", false},
                                           ImageCase{3000, "res/block/30.webp", "res/block/130.webp", true}));

TEST_F(CellArtTest, TileKeepsItsLifeWhenSetAgainOrReverted)
{
    eng::RefPtr<Cell> cell = Cell::create();
    cell->setBlock(3000, 2);
    // Setting a tile on a tile keeps the life it already has: the 5 is ignored and 2 stays.
    cell->setBlock(3000, 5);
    EXPECT_EQ(cell->getLife(), 2);
    EXPECT_EQ(cell->getLifeNumber()->getText(), "2");

    cell->setBlock(641); // a piece lands on the tile
    cell->setTileExtra(true);
    EXPECT_EQ(cell->getLife(), 2);
    EXPECT_TRUE(cell->isTile());
    // The piece's value 641 had replaced 3000 in the cell, so the revert must restore value and
    // image, and hide the cover, without touching the life.
    cell->revertTile();
    EXPECT_EQ(cell->getValue(), 3000);
    EXPECT_EQ(cell->getLife(), 2);
    EXPECT_EQ(cell->getMainSprite()->getImagePath(), "res/block/30.webp");
    EXPECT_FALSE(cell->getTileCoverSprite()->isVisible());
}

TEST_F(CellArtTest, EmptyValueLeavesNoImagesAndNoLife)
{
    eng::RefPtr<Cell> cell = Cell::create();
    cell->setBlock(2000, 3);
    cell->setGold(true);
    // An empty value overrides the life passed with it: 4 is dropped and the life reads 0. The
    // coin sprite survives but is hidden, unlike the other images, which are gone.
    cell->setBlock(0, 4);
    EXPECT_EQ(cell->getValue(), 0);
    EXPECT_EQ(cell->getLife(), 0);
    EXPECT_EQ(cell->getMainSprite(), nullptr);
    EXPECT_EQ(cell->getGreySprite(), nullptr);
    EXPECT_EQ(cell->getLifeNumber(), nullptr);
    EXPECT_FALSE(cell->isGold());
    EXPECT_FALSE(cell->getCoinSprite()->isVisible());
}

TEST_F(CellArtTest, PieceOnTileShowsTheCover)
{
    eng::RefPtr<Cell> cell = Cell::create();
    // The third argument marks the cell as lying on a tile, which is what brings up the cover
    // image.
    cell->setBlock(641, 2, true);
    ASSERT_NE(cell->getTileCoverSprite(), nullptr);
    EXPECT_TRUE(cell->getTileCoverSprite()->isVisible());
    EXPECT_EQ(cell->getTileCoverSprite()->getImagePath(), "res/block/31.webp");
    cell->clearCell();
    EXPECT_FALSE(cell->getTileCoverSprite()->isVisible());
    EXPECT_FALSE(cell->isTile());
}

TEST_F(CellArtTest, GameoverCrossFadeWaitsForItsRow)
{
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    // The fade runs on the Director's clock, so the cell must be in the running scene before
    // mainLoop can move it.
    eng::Director::getInstance()->runWithScene(scene);
    eng::RefPtr<Cell> cell = Cell::create();
    cell->setBlock(641, 1, true);
    cell->setGold(true);
    scene->addChild(cell);

    cell->setGameoverCell(true, 4); // waits 0.2 s, then fades 0.5 s
    // Nine frames are 0.15 s, still inside the wait. The 40 frames below bring the total to about
    // 0.82 s, past the 0.7 s the wait and fade take together.
    for (int i = 0; i < 9; ++i) eng::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(cell->getMainSprite()->getOpacity(), 255);
    EXPECT_EQ(cell->getGreySprite()->getOpacity(), 0);
    for (int i = 0; i < 40; ++i) eng::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(cell->getMainSprite()->getOpacity(), 0);
    EXPECT_EQ(cell->getGreySprite()->getOpacity(), 255);
    EXPECT_EQ(cell->getCoinGreySprite()->getOpacity(), 255);

    cell->setGameoverCell(false, 0);
    // With a delay of 0 the way back takes just the 0.5 s fade, and 31 frames are a little over
    // that.
    for (int i = 0; i < 31; ++i) eng::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(cell->getMainSprite()->getOpacity(), 255);
    EXPECT_EQ(cell->getGreySprite()->getOpacity(), 0);
}

} // namespace
