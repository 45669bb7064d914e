/*
 * Runs real stage screens at the tutorial levels and checks what a guided step allows while it is
 * open and what it leaves behind when it ends. A test starts a level, sends touches by screen
 * position where it needs them, then reads the board, the tray, the popup and the tutorial layer.
 * While a step is open its layer stays on the screen; when the step is done the layer is gone and
 * ordinary play resumes. Tests that loop over a table close the screen after each case, because
 * the next case starts a new one.
 */
#include "gameplay/tutorial/TutorialGuide.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

#include "gameplay/tutorial/TutorialFixture.h"

namespace {

using tess::rules::kEmpty;
using tess::rules::kStone;

// A board square: x is the column and y the row, with y growing upwards, so the top-left square of
// a 2 x 2 over rows 3 and 4 has y = 4.
struct Square {
    int x, y;
};

// Helpers that read the running screen. A guide hangs in one of two places: on the cell itself
// when the square is empty, or on the cell's main sprite when a tile lies there. The helpers go
// through `game`, so a level must be running before they are called.
class TutorialGuideTest : public TutorialFixture {
protected:
    eng::Node* guideOn(int x, int y) const { return cell(x, y)->getChildByName(TutorialGuide::kGuideName); }
    eng::Node* guideOverImage(int x, int y) const
    {
        // An empty square may have no main sprite; that counts as no guide, so the whole board can
        // be scanned.
        eng::Sprite* image = cell(x, y)->getMainSprite();
        return image ? image->getChildByName(TutorialGuide::kGuideName) : nullptr;
    }
    int guidesOnBoard() const
    {
        int count = 0;
        // Both places are added up for every square, so a square that wrongly had a guide on its
        // cell and another on its image would count as two and break the expected total.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) count += (guideOn(x, y) != nullptr) + (guideOverImage(x, y) != nullptr);
        return count;
    }
    void expectStepOpen() const
    {
        EXPECT_FALSE(guide().isTutorialStepDone());
        // A fatal assert leaves only this helper, not the calling test; here it keeps the next
        // line from reading the order of a null layer.
        ASSERT_NE(guide().getTutorialLayer(), nullptr);
        EXPECT_EQ(guide().getTutorialLayer()->getLocalZOrder(), TutorialGuide::kLayerZ);
    }
    void expectStepDone() const
    {
        EXPECT_TRUE(guide().isTutorialStepDone());
        // The guide's pointer and the screen's child are checked apart, since forgetting the layer
        // would not by itself take it off the screen.
        EXPECT_EQ(guide().getTutorialLayer(), nullptr);
        EXPECT_EQ(game->getChildByName(TutorialGuide::kLayerName), nullptr) << "the layer left the screen";
    }
    // The opacities a node shows over `seconds`, frame by frame.
    static std::vector<int> sampleOpacity(const eng::Node* node, float seconds)
    {
        std::vector<int> seen;
        // The sample is taken after each frame has run, so the opacity from before the first frame
        // is not in the list.
        for (float t = 0; t < seconds; t += kFrame) {
            director()->mainLoop(kFrame);
            seen.push_back(node->getOpacity());
        }
        return seen;
    }
};

TEST_F(TutorialGuideTest, EachLessonDealsItsPiecesAndShowsItsGuide)
{
    // Where a lesson's guides are expected: nowhere on the board, on empty cells, or over the
    // images of tiles.
    enum Guide { None, OnEmpty, OverTile };
    struct Case {
        int level;
        int shape;
        Guide guide;
        std::vector<Square> squares;
    };
    const Case cases[] = {
        {1, 641, OnEmpty, {{0, 3}, {0, 4}, {1, 3}, {1, 4}}},
        {4, 641, OnEmpty, {{3, 3}, {3, 4}, {4, 3}, {4, 4}}},
        {7, 641, OverTile, {{3, 4}, {4, 4}, {3, 5}, {4, 5}}},
        {13, 641, None, {}},
        {14, 641, None, {}}, // its marker waits for the delete page
        {15, 391, None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_NE(startLevel(c.level), nullptr);
        for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(game->getCandidate(slot)->getShapeId(), c.shape) << slot;
        expectStepOpen();
        ASSERT_NE(popup(), nullptr);
        // The exact total together with the check of each listed square proves that no other
        // square has a guide. For the lessons without squares it demands zero.
        EXPECT_EQ(guidesOnBoard(), static_cast<int>(c.squares.size()));
        for (const Square& s : c.squares) {
            const eng::Node* guide = c.guide == OnEmpty ? guideOn(s.x, s.y) : guideOverImage(s.x, s.y);
            ASSERT_NE(guide, nullptr) << s.x << "," << s.y;
            // The guide may be at any point of its pulse here, so only the upper limit can be
            // checked.
            EXPECT_LE(guide->getOpacity(), TutorialGuide::kGuideOpacity);
            // Block art there would make the rows look full already.
            const auto* mark = dynamic_cast<const eng::Sprite*>(guide);
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->getImagePath(), TutorialGuide::kPlaceImage) << "a place to fill, not a block";
            if (c.guide == OnEmpty) {
                EXPECT_EQ(game->board().at(s.x, s.y).value, kEmpty);
            } else {
                EXPECT_EQ(guide->getPosition(), eng::Vec2(41, 41)) << "centred on the tile";
            }
        }
        closeGame();
    }
}

TEST_F(TutorialGuideTest, GuidesPulseBetweenTheirOpacityAndNothing)
{
    ASSERT_NE(startLevel(1), nullptr);
    const std::vector<int> seen = sampleOpacity(guideOn(0, 3), 2.0f);
    // Frames need not fall exactly on the lowest or highest point of the pulse, so both ends get a
    // margin of 8. The limit itself must never be passed.
    EXPECT_LE(*std::min_element(seen.begin(), seen.end()), 8);
    EXPECT_GE(*std::max_element(seen.begin(), seen.end()), TutorialGuide::kGuideOpacity - 8);
    EXPECT_LE(*std::max_element(seen.begin(), seen.end()), TutorialGuide::kGuideOpacity);
    // Two full pulses in two seconds: the opacity turns from falling to rising twice.
    int turns = 0;
    // The first comparison is strict and the second is not, so a flat bottom counts once: in 3, 0,
    // 0, 2 the triple 3, 0, 0 is a turn and 0, 0, 2 is not.
    for (size_t i = 2; i < seen.size(); ++i) turns += seen[i - 2] > seen[i - 1] && seen[i - 1] <= seen[i];
    EXPECT_EQ(turns, 2);
}

TEST_F(TutorialGuideTest, PlacementLessonsTakeOnlyTrayPieceZeroUntilItLands)
{
    struct Case {
        int level;
        Square anchor;       // the guided 2 x 2's top-left square
        Square clearedBlock; // a block of a row the guided drop completes
        // The mission progress expected after the guided drop; -1 skips the check.
        int missionAfter;
    };
    const Case cases[] = {
        {1, {0, 4}, {5, 3}, -1},
        {4, {3, 4}, {1, 4}, 4}, // four stones lie in the two rows
        {7, {3, 5}, {6, 5}, 4}, // the four tiles under the guide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_NE(startLevel(c.level), nullptr);
        // The block must be there beforehand, or finding its square empty after the drop would
        // prove nothing.
        ASSERT_NE(game->board().at(c.clearedBlock.x, c.clearedBlock.y).value, kEmpty);
        // Kept only to compare addresses: the same popup must still be there after the refused
        // touches, not a new one put in its place.
        const TutorialPopup* first = popup();
        for (int slot : {1, 2}) {
            down(game->getCandidate(slot)->getHomePosition());
            EXPECT_EQ(game->getHeldBlock(), nullptr) << slot;
            up(game->getCandidate(slot)->getHomePosition());
        }
        tap(eng::Vec2(660, 1085));
        EXPECT_EQ(pauseOpened, 0) << "the pause button is out of reach during the step";
        EXPECT_EQ(popup(), first) << "ignored touches leave the demonstration alone";

        down(game->getCandidate(0)->getHomePosition());
        EXPECT_EQ(game->getHeldBlock(), game->getCandidate(0));
        // Only the popup goes while the piece is held. The step stays open, which is why letting
        // go off the board can bring the popup back.
        EXPECT_EQ(popup(), nullptr) << "the touch takes the demonstration away";
        const eng::Vec2 offBoard(710, 1000);
        move(offBoard);
        up(offBoard);
        ASSERT_NE(popup(), nullptr) << "and it comes back when the touch ends";
        EXPECT_EQ(game->getCandidate(0)->getShapeId(), 641) << "a piece let go off the board returns";
        expectStepOpen();

        // The 2 x 2 is dropped with its top-left square on the anchor. In level 1 the anchor (0,
        // 4) covers (0, 3) to (1, 4), which fills rows 3 and 4, so the block at (5, 3) must go.
        dragTo(0, c.anchor.x, c.anchor.y);
        expectStepDone();
        EXPECT_EQ(game->board().at(c.clearedBlock.x, c.clearedBlock.y).value, kEmpty);
        if (c.missionAfter >= 0) {
            EXPECT_EQ(game->mission().missionProgress, c.missionAfter);
        }
        EXPECT_EQ(guidesOnBoard(), 0);
        // The helper flushes the background writer before it looks, so a write that was still
        // queued would be found too.
        EXPECT_FALSE(suspendFileWritten());

        // Play is normal now: the other pieces can be picked.
        down(game->getCandidate(1)->getHomePosition());
        EXPECT_EQ(game->getHeldBlock(), game->getCandidate(1));
        up(game->getCandidate(1)->getHomePosition());
        closeGame();
    }
}

// A guide is only a picture: a line through a guide square is not full, and a piece placed on
// a guide square takes its place.
TEST_F(TutorialGuideTest, GuideSquaresStayEmptyForLinesAndGoWhenCovered)
{
    ASSERT_NE(startLevel(1), nullptr);
    dragTo(0, 0, 6); // (0, 5) to (1, 6): the step ends, the guides stay
    ASSERT_TRUE(guide().isTutorialStepDone());
    ASSERT_EQ(guidesOnBoard(), 4);
    // With the piece at rows 5 and 6, these three blocks leave column 0 open at rows 3, 4 and 7.
    // The single square dropped on row 7 then leaves just the two guide squares, so a guide
    // counted as a block would clear the column.
    for (int y : {0, 1, 2}) {
        game->board().at(0, y).setBlock(100);
        game->refreshCell(y);
    }
    game->getCandidate(1)->createBlock(311);
    dragTo(1, 0, 7); // column 0 is now full but for its two guide squares
    EXPECT_NE(game->board().at(0, 0).value, kEmpty) << "no column cleared through empty guide squares";
    EXPECT_EQ(game->board().at(0, 7).value, 311);

    game->getCandidate(2)->createBlock(311);
    dragTo(2, 1, 3);
    EXPECT_EQ(game->board().at(1, 3).value, 311);
    // Just the covered square loses its guide; its neighbour keeps its own.
    EXPECT_EQ(guideOn(1, 3), nullptr);
    EXPECT_NE(guideOn(0, 3), nullptr);
    EXPECT_FALSE(suspendFileWritten());
}

TEST_F(TutorialGuideTest, ClearLessonBlocksTheBoardUntilItsFreeItemIsUsed)
{
    // With none in stock, the item can work only if the lesson gives it free. A stock still at 0
    // and a shop that never opened confirm this at the end.
    PlayerInfo::getInstance()->setItemClear(0);
    int shopOpened = 0;
    ItemController::setShopPopupHook([&shopOpened](GameScene&) {
        ++shopOpened;
        return eng::RefPtr<eng::Node>();
    });
    ASSERT_NE(startLevel(13), nullptr);
    ASSERT_NE(game->board().at(0, 0).value, kEmpty);
    // The stone is the counter-example to the block at (0, 0): the item removes the block and must
    // leave the stone.
    ASSERT_EQ(game->board().at(2, 2).value, kStone);

    tap(game->getCandidate(0)->getHomePosition());
    tap(squarePos(3, 3));
    EXPECT_EQ(game->getHeldBlock(), nullptr);
    EXPECT_NE(popup(), nullptr);
    expectStepOpen();

    tap(eng::Vec2(180, 955));
    expectStepDone();
    EXPECT_EQ(game->board().at(0, 0).value, kEmpty);
    EXPECT_EQ(game->board().at(2, 2).value, kStone);
    EXPECT_EQ(countSound(SOUND_ITEM_CLEAR), 1) << "the screen's own button under the popup did not fire too";
    EXPECT_EQ(PlayerInfo::getInstance()->getItemClear(), 0);
    EXPECT_EQ(shopOpened, 0);
    EXPECT_FALSE(suspendFileWritten());
    // The hook holds a reference to the local counter, so it has to be removed before the test
    // returns.
    ItemController::setShopPopupHook(nullptr);
}

TEST_F(TutorialGuideTest, DeleteLessonTakesOnlyTheCrossOnItsSquare)
{
    PlayerInfo::getInstance()->setItemDelete(0);
    ASSERT_NE(startLevel(14), nullptr);
    tap(eng::Vec2(360, 130));
    EXPECT_FALSE(items().deleteItem().isDeleteMode()) << "the item page takes every touch";

    tap(eng::Vec2(360, 955));
    EXPECT_TRUE(items().deleteItem().isDeleteMode());
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getStep(), 1);
    advance(0.35f);
    // This marker is a child of the tutorial layer, placed at the screen position of square (4,
    // 4). It is not attached to a cell, so guidesOnBoard() would not count it.
    const eng::Node* marker = guide().getTutorialLayer()->getChildByName(TutorialGuide::kGuideName);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPosition(), squarePos(4, 4));

    // Touches outside the tray's middle are ignored; the cross dropped elsewhere comes back.
    tap(squarePos(2, 2));
    EXPECT_FALSE(items().deleteItem().isDraggingCross());
    // One row above the marked square, so a near miss is refused as well: the cross goes back to
    // the tray, the block stays and delete mode remains on.
    dragCross(4, 5);
    EXPECT_TRUE(items().deleteItem().isDeleteMode());
    EXPECT_EQ(game->getDeleteCross()->getPosition(), eng::Vec2(360, 130));
    EXPECT_NE(game->board().at(4, 5).value, kEmpty);
    ASSERT_NE(popup(), nullptr) << "shown again, on its delete page";
    EXPECT_EQ(popup()->getStep(), 1);
    EXPECT_EQ(popup()->getItemButton(), nullptr);
    // A lookup by name would not reveal a duplicate, so the children are counted after the popup
    // has been shown again.
    EXPECT_EQ(guide().getTutorialLayer()->getChildrenCount(), 2u) << "one marker and one popup";
    expectStepOpen();

    dragCross(4, 4);
    expectStepDone();
    EXPECT_FALSE(items().deleteItem().isDeleteMode());
    // The cross empties column 4 and row 4 together, 15 squares in all; k = 4 reads their shared
    // square twice.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(game->board().at(4, k).value, kEmpty) << k;
        EXPECT_EQ(game->board().at(k, 4).value, kEmpty) << k;
    }
    EXPECT_EQ(PlayerInfo::getInstance()->getItemDelete(), 0);
    EXPECT_FALSE(suspendFileWritten());
}

TEST_F(TutorialGuideTest, ShuffleLessonDealsTheSquareIntoSlotZeroOnce)
{
    PlayerInfo::getInstance()->setItemShuffle(0);
    ASSERT_NE(startLevel(15), nullptr);
    tap(game->getCandidate(0)->getHomePosition());
    EXPECT_EQ(game->getHeldBlock(), nullptr);
    tap(eng::Vec2(540, 955));
    advance(0.3f);
    // The level dealt shape 391 to all three slots, so 641 in slot 0 can only come from the
    // shuffle.
    EXPECT_EQ(game->getCandidate(0)->getShapeId(), 641);
    expectStepDone();
    EXPECT_EQ(PlayerInfo::getInstance()->getItemShuffle(), 0);
    EXPECT_EQ(countSound(SOUND_ITEM_SHUFFLE), 1);
    EXPECT_FALSE(suspendFileWritten());
}

TEST_F(TutorialGuideTest, OtherGamesHaveNoGuidedStep)
{
    struct Case {
        int mode;
        int level;
    };
    // Stage levels without a lesson, one of them right after the last lesson at 15, and the
    // classic mode. startLevel() would force the stage mode, so the loop sets the mode itself and
    // calls start().
    const Case cases[] = {{GameScene::kModeStage, 2}, {GameScene::kModeStage, 16}, {GameScene::kModeClassic, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameManager::getInstance()->setGameMode(c.mode);
        PlayerInfo::getInstance()->setLevel(c.level);
        ASSERT_NE(start(), nullptr);
        // The part is not merely idle but absent, so it is looked up directly; guide() would throw
        // here.
        EXPECT_EQ(findPart<TutorialGuide>(*game), nullptr);
        EXPECT_EQ(game->getChildByName(TutorialGuide::kLayerName), nullptr);
        closeGame();
    }
}

} // namespace
