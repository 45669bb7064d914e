/*
 * Drives the item buttons of a running game and checks what a clear, delete or shuffle does to the
 * board, the tray, the player's stock and the saved game. The tests share singletons for player
 * and game state, so stocks, level and mode are set before the action that reads them. A test
 * writes a stage, starts the game, acts through a button or a drag, and lets time pass with
 * advance where an animation has to end. Several checks sit deliberately before that advance,
 * because the moment at which stock is paid or the game is saved is what they prove.
 */
#include "gameplay/items/ItemController.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include "gameplay/modes/ModesFixture.h"
#include "gameplay/suspend/SuspendRecords.h"
#include "gameplay/tutorial/TutorialGuide.h"

namespace {

using tess::rules::kFixedBlock;
using tess::rules::kStone;
using tess::rules::kTile;

class ItemControllerTest : public ModesFixture {
protected:
    void SetUp() override
    {
        ModesFixture::SetUp();
        // The size matters: the badge test expects the count at x = 120 - 19, measured from the
        // width of this image.
        writeBlankImage(dir, "res/ingame/1stage/item_00.webp", 120, 120);
    }

    // Throws instead of returning null, so a screen without the controller fails the test with a
    // message rather than a crash. A test that expects no controller has to call part directly.
    ItemController& items() const
    {
        ItemController* controller = part<ItemController>();
        if (!controller) throw std::logic_error("the game screen has no item controller");
        return *controller;
    }
    // Null when the level does not show the item, so callers that dereference it need a level
    // where the button is present.
    Button* button(Item item) const { return items().buttons().getButton(item); }
    // Calls the button's callback directly and so skips touch routing. Use tap where it matters
    // whether the button can be reached at that moment.
    void press(Item item) const { game->callback_btn(button(item), static_cast<TAG_BTN>(itemKind(item).tag)); }
    // A tap on the button through the screen's touch routing.
    static void tap(eng::Vec2 p)
    {
        down(p);
        up(p);
    }
    // Picks the cross up at its resting place (360, 130) and lets go with the finger kLift below
    // the target square, since the cross counts as lying that far above the finger. Coordinates
    // outside 0 to 7 give a drop off the board. The cross must have arrived first, hence the 0.35
    // s wait after pressing delete.
    void dragCross(int x, int y) const
    {
        down(eng::Vec2(360, 130));
        const eng::Vec2 p = GameScene::index2pos(eng::Vec2(static_cast<float>(x), static_cast<float>(y))) +
                            eng::Vec2(31, 230) - eng::Vec2(0, GameScene::kLift);
        move(p);
        up(p);
    }
};

TEST_F(ItemControllerTest, ButtonsShownByLevelAndModeWithBadgesOrTheFreeMark)
{
    struct Case {
        int mode;
        int level;
        // Both arrays are indexed by the numeric value of Item. Badge entries of hidden items are
        // not read, because the loop moves on before reaching them.
        std::array<bool, 3> shown;
        std::array<bool, 3> badge; // a stock badge (else the free mark)
    };
    // Levels 13, 14 and 15 bring in one item each, and the newcomer carries the free mark on that
    // level: at 14 the clear item already has a badge while the delete item is free. By level 20
    // all three have badges, as in classic mode.
    const Case cases[] = {
        {GameScene::kModeStage, 12, {false, false, false}, {}},
        {GameScene::kModeStage, 13, {true, false, false}, {false}},
        {GameScene::kModeStage, 14, {true, true, false}, {true, false}},
        {GameScene::kModeStage, 15, {true, true, true}, {true, true, false}},
        {GameScene::kModeStage, 20, {true, true, true}, {true, true, true}},
        {GameScene::kModeClassic, 0, {true, true, true}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        writeStage(c.level, {});
        GameManager::getInstance()->setGameMode(c.mode);
        PlayerInfo::getInstance()->setLevel(c.level);
        ASSERT_NE(start(), nullptr);
        for (const ItemKind& kind : itemKinds()) {
            const auto i = static_cast<size_t>(kind.item);
            Button* b = button(kind.item);
            ASSERT_EQ(b != nullptr, c.shown[i]) << kind.tag;
            if (!b) continue;
            EXPECT_EQ(b->getPosition(), eng::Vec2(kind.x, 955));
            EXPECT_EQ(b->getTag(), kind.tag);
            EXPECT_EQ(items().buttons().getCount(kind.item) != nullptr, c.badge[i]);
        }
        closeGame();
    }
    GameManager::getInstance()->setGameMode(GameScene::kModeMulti);
    ASSERT_NE(start(), nullptr);
    // Multi mode has no controller at all, rather than one with hidden buttons.
    EXPECT_EQ(part<ItemController>(), nullptr);
}

TEST_F(ItemControllerTest, BadgesFollowTheStockEveryFrame)
{
    ASSERT_NE(startStage(kStage), nullptr);
    const ItemButtons& b = items().buttons();
    EXPECT_EQ(b.getCount(Item::Shuffle)->getText(), "2");
    EXPECT_EQ(b.getCount(Item::Shuffle)->getPosition(), eng::Vec2(120 - 19, 23));
    // The stock is changed behind the buttons' back; a single frame must be enough for them to
    // notice. At 0 the count gives way to the plus sign, and at 7 it comes back.
    PlayerInfo::getInstance()->setItemShuffle(0);
    advance(kFrame);
    EXPECT_FALSE(b.getCount(Item::Shuffle)->isVisible());
    EXPECT_TRUE(b.getPlus(Item::Shuffle)->isVisible());
    PlayerInfo::getInstance()->setItemShuffle(7);
    advance(kFrame);
    EXPECT_EQ(b.getCount(Item::Shuffle)->getText(), "7");
    EXPECT_TRUE(b.getCount(Item::Shuffle)->isVisible());
    EXPECT_FALSE(b.getPlus(Item::Shuffle)->isVisible());
}

TEST_F(ItemControllerTest, ClearRemovesOnlyOrdinarySquaresAndCostsOneUnlessFree)
{
    struct Case {
        int level;
        int stockBefore;
        int stockAfter;
    };
    // The ordinary level pays one from its stock of 2. Level 13 starts with 0 and still works,
    // since the item is free there.
    for (const Case c : {Case{kStage, 2, 1}, Case{13, 0, 0}}) {
        SCOPED_TRACE(c.level);
        writeStage(c.level,
                   {{0, 0, 100, 1},
                    {1, 1, 500, 1},
                    {2, 2, kStone, 2},
                    {3, 3, kFixedBlock, 1},
                    {4, 4, kTile, 1},
                    {0, 7, kTile, 2}},
                   8, 0, {1, 0, 0, 0, 5});
        PlayerInfo::getInstance()->setItemClear(c.stockBefore);
        ASSERT_NE(startStage(c.level), nullptr);
        dragTo(0, 0, 7); // covers the tile at (0, 7)
        // Score and sounds are taken after the drop, so that the comparisons below measure the
        // item alone.
        const int score = game->getScore();
        clearSounds();
        tap(button(Item::Clear)->getPosition());
        EXPECT_EQ(PlayerInfo::getInstance()->getItemClear(), c.stockAfter);
        EXPECT_EQ(countSound(SOUND_ITEM_CLEAR), 1);
        EXPECT_EQ(game->board().at(0, 0).value, 0);
        EXPECT_EQ(game->board().at(1, 1).value, 0);
        EXPECT_EQ(game->board().at(2, 2).value, kStone);
        EXPECT_EQ(game->board().at(3, 3).value, kFixedBlock);
        EXPECT_EQ(game->board().at(4, 4).value, kTile);
        // This asks just that the square is not left empty: clearing the piece must not wipe out
        // the tile it was dropped on.
        EXPECT_NE(game->board().at(0, 7).value, 0);
        EXPECT_EQ(game->getScore(), score);
        // Squares of value 100 and 500 have gone, yet no colour progress is credited for them.
        EXPECT_EQ(game->mission().colorProgress, (std::array<int32_t, 8>{}));
        EXPECT_EQ(button(Item::Clear)->getNormal()->getOpacity(), ItemButtons::kBusyOpacity);
        // Busy until its animation is over: a second tap costs nothing.
        tap(button(Item::Clear)->getPosition());
        EXPECT_EQ(PlayerInfo::getInstance()->getItemClear(), c.stockAfter);
        advance(0.1f);
        EXPECT_EQ(button(Item::Clear)->getNormal()->getOpacity(), 255);
        closeGame();
    }
}

// The clear item's coins count with it, so the game it saves holds them before they land.
TEST_F(ItemControllerTest, ClearItemCoinsAreInTheGameItSaves)
{
    PlayerInfo::getInstance()->setItemClear(1);
    ASSERT_NE(startClassic(), nullptr);
    game->setScore(100); // coins come with score
    for (const int x : {1, 4}) {
        game->board().at(x, 3).setBlock(100);
        game->board().at(x, 3).gold = true;
    }
    game->refreshBoard();
    tap(button(Item::Clear)->getPosition());
    // Read before any time is advanced, so the coins must have been counted at the tap and not
    // when their flight ends.
    const auto saved = tess::suspend::decodeClassic(readWritable(tess::suspend::kClassicFileName));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->earnedCoins, 2);
    advance(1.0f);
    EXPECT_EQ(game->getEarnedCoins(), 2);
}

TEST_F(ItemControllerTest, NoStockOpensTheShopAndChangesNothing)
{
    int opened = 0;
    // Stands in for the shop: it counts the calls and returns an empty node, which should end up
    // in the popup container.
    ItemController::setShopPopupHook([&opened](GameScene&) {
        ++opened;
        return eng::Node::create();
    });
    writeStage(kStage, {{0, 0, 100, 1}});
    PlayerInfo::getInstance()->setItemClear(0);
    PlayerInfo::getInstance()->setItemDelete(0);
    ASSERT_NE(startStage(kStage), nullptr);
    press(Item::Clear);
    press(Item::Delete);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(game->getPopupContainer()->getChildrenCount(), 2u);
    EXPECT_EQ(game->board().at(0, 0).value, 100);
    EXPECT_FALSE(items().deleteItem().isDeleteMode());
    EXPECT_EQ(PlayerInfo::getInstance()->getItemClear(), 0);
    // The hook is static and its lambda holds a reference to the local counter, so it must be
    // removed before this test returns.
    ItemController::setShopPopupHook(nullptr);
}

TEST_F(ItemControllerTest, DeleteTakesRowAndColumnThroughTheCrossOnce)
{
    // Row 4 and column 3 through a stone of life 2 at their crossing; a fixed block and a bare
    // tile in the row stay.
    writeStage(
        kStage,
        {{3, 4, kStone, 2}, {0, 4, 100, 1}, {6, 4, kFixedBlock, 1}, {7, 4, kTile, 1}, {3, 0, 200, 1}, {5, 5, 300, 1}},
        2);
    ASSERT_NE(startStage(kStage), nullptr);
    press(Item::Delete);
    EXPECT_EQ(PlayerInfo::getInstance()->getItemDelete(), 2) << "paid when the square is chosen";
    EXPECT_TRUE(items().deleteItem().isDeleteMode());
    EXPECT_FALSE(game->isSelectAble());
    press(Item::Delete);
    EXPECT_EQ(PlayerInfo::getInstance()->getItemDelete(), 2) << "pressed again while active";
    advance(0.35f);
    EXPECT_EQ(game->getDeleteCross()->getPosition(), eng::Vec2(360, 130));
    // The tray has moved below the screen to make room for the cross.
    EXPECT_EQ(game->getCandidate(0)->getPositionY(), -170);

    // Column 9 does not exist, so the cross goes back to its resting place with the mode still on
    // and nothing paid.
    dragCross(9, 4);
    EXPECT_TRUE(items().deleteItem().isDeleteMode()) << "dropped off the board";
    EXPECT_EQ(game->getDeleteCross()->getPosition(), eng::Vec2(360, 130));
    EXPECT_EQ(game->board().at(0, 4).value, 100);
    EXPECT_EQ(PlayerInfo::getInstance()->getItemDelete(), 2);

    clearSounds();
    dragCross(3, 4);
    EXPECT_FALSE(items().deleteItem().isDeleteMode());
    EXPECT_EQ(countSound(SOUND_ITEM_DELETE), 1);
    EXPECT_EQ(game->board().at(3, 4).value, 0);
    EXPECT_EQ(game->board().at(0, 4).value, 0);
    EXPECT_EQ(game->board().at(3, 0).value, 0);
    EXPECT_EQ(game->board().at(6, 4).value, kFixedBlock);
    EXPECT_EQ(game->board().at(7, 4).value, kTile);
    EXPECT_EQ(game->board().at(5, 5).value, 300);
    // One use takes the stone from life 2 to nothing, and progress counts each life: 2 in all.
    EXPECT_EQ(game->mission().missionProgress, 2);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(GameManager::getInstance()->getWin(), 1) << "both stone lives were the mission";
    EXPECT_EQ(PlayerInfo::getInstance()->getItemDelete(), 1);
}

TEST_F(ItemControllerTest, DeleteTutorialAcceptsOnlyItsSquareWhileTheStepIsOpen)
{
    writeStage(14, {{4, 0, 100, 1}, {0, 5, 100, 1}});
    PlayerInfo::getInstance()->setItemDelete(0);
    ASSERT_NE(startStage(14), nullptr);
    // Opens the guided step explicitly, as both the square restriction and the free use are tested
    // while it is open.
    requirePart<TutorialGuide>().setTutorialStepDone(false);
    press(Item::Delete);
    advance(0.35f);
    // On (4, 5) the cross would take row 5 and with it the square at (0, 5), but the lesson
    // refuses it. On (4, 4) it is accepted, and column 4 loses the square at (4, 0).
    dragCross(4, 5);
    EXPECT_TRUE(items().deleteItem().isDeleteMode());
    EXPECT_EQ(game->board().at(0, 5).value, 100);
    dragCross(4, 4);
    EXPECT_FALSE(items().deleteItem().isDeleteMode());
    EXPECT_EQ(game->board().at(4, 0).value, 0);
    EXPECT_TRUE(requirePart<TutorialGuide>().isTutorialStepDone());
    EXPECT_EQ(PlayerInfo::getInstance()->getItemDelete(), 0);
}

TEST_F(ItemControllerTest, ShuffleDealsThreeNewPiecesAndSavesThem)
{
    ASSERT_NE(startStage(kStage), nullptr);
    dragTo(0, 0, 0); // a first move writes the suspend file
    // The fixture deals 311, so putting 641 in the slots first makes the new deal recognisable.
    for (int slot = 0; slot < 3; ++slot) game->getCandidate(slot)->createBlock(641);
    press(Item::Shuffle);
    EXPECT_EQ(countSound(SOUND_ITEM_SHUFFLE), 1);
    EXPECT_EQ(PlayerInfo::getInstance()->getItemShuffle(), 2) << "paid with the deal";
    // Nothing can be picked while the pieces turn.
    down(game->getCandidate(0)->getHomePosition());
    up(game->getCandidate(0)->getHomePosition());
    EXPECT_EQ(game->getCandidate(0)->getShapeId(), 641);
    advance(0.3f);
    for (int slot = 0; slot < 3; ++slot) {
        const Block* piece = game->getCandidate(slot);
        EXPECT_EQ(piece->getShapeId(), 311) << slot;
        // The turning animation must leave the pieces at their normal tray scale and upright.
        EXPECT_FLOAT_EQ(piece->getScaleX(), Block::kTrayScale);
        EXPECT_FLOAT_EQ(piece->getRotation(), 0);
    }
    EXPECT_TRUE(game->isSelectAble());
    EXPECT_EQ(PlayerInfo::getInstance()->getItemShuffle(), 1);
    const auto saved = tess::suspend::decodeStage(readWritable(tess::suspend::kStageFileName));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->trayIds, (std::array<int32_t, 3>{311, 311, 311}));
}

// What a kill would leave on disk at each step: the stock on disk is spent only once the game it
// changed is there too, so no kill loses an item.
TEST_F(ItemControllerTest, AnItemsStockIsSavedWithTheGameItChanges)
{
    // Forces pending profile changes to disk, then reads the number from the text. The offset of 5
    // covers two quotes, a space, a colon and a space: for item_delete, 11 letters long, the
    // number starts 16 characters after the opening quote. A missing key gives -1, which no
    // expected stock matches.
    const auto stockOnDisk = [this](const std::string& key) {
        PlayerInfo::getInstance()->commitSave();
        const std::string text = readWritable(PlayerInfo::kFileName);
        const std::size_t at = text.find("\"" + key + "\" : ");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size() + 5);
    };
    const auto savedGame = [this] { return tess::suspend::decodeStage(readWritable(tess::suspend::kStageFileName)); };
    writeStage(kStage, {{0, 4, 100, 1}, {5, 5, 300, 1}});
    PlayerInfo::getInstance()->setItemShuffle(2); // a profile on disk
    PlayerInfo::getInstance()->setItemDelete(2);
    ASSERT_NE(startStage(kStage), nullptr);
    for (int slot = 0; slot < 3; ++slot) game->getCandidate(slot)->createBlock(641);
    // Puts the 641 tray on disk as a baseline, so finding 311 there later proves that the deal
    // itself was saved.
    SuspendStore::saveStageTempData(*game);
    ASSERT_EQ(savedGame()->trayIds[0], 641);

    press(Item::Shuffle);
    EXPECT_EQ(stockOnDisk("item_shuffle"), 2) << "killed before the deal: the shuffle is not spent";
    advance(0.3f);
    EXPECT_EQ(savedGame()->trayIds[0], 311);
    EXPECT_EQ(stockOnDisk("item_shuffle"), 1);

    press(Item::Delete);
    advance(0.35f);
    EXPECT_EQ(stockOnDisk("item_delete"), 2) << "killed while choosing: the delete is not spent";
    dragCross(0, 4);
    // Index 4 is x = 0, y = 4, so y runs fastest in the saved squares.
    EXPECT_EQ(savedGame()->squares[4].value, 0) << "square (0, 4)";
    EXPECT_EQ(stockOnDisk("item_delete"), 1);
}

TEST_F(ItemControllerTest, ShuffleTutorialDealsTheSquareIntoSlotZero)
{
    writeStage(15, {});
    ASSERT_NE(startStage(15), nullptr);
    requirePart<TutorialGuide>().setTutorialStepDone(false);
    press(Item::Shuffle);
    advance(0.3f);
    EXPECT_EQ(game->getCandidate(0)->getShapeId(), 641);
    EXPECT_TRUE(requirePart<TutorialGuide>().isTutorialStepDone());
    EXPECT_EQ(PlayerInfo::getInstance()->getItemShuffle(), 2);
    // With the step done, the second shuffle deals the fixture's ordinary 311 instead of the
    // lesson's 641.
    press(Item::Shuffle);
    advance(0.3f);
    EXPECT_EQ(game->getCandidate(0)->getShapeId(), 311);
}

TEST_F(ItemControllerTest, ContinueDoublesItsPriceAndResumesWithSingleCells)
{
    ASSERT_NE(startStage(kStage), nullptr);
    // Chosen to fall one short at the third step: 1399 - 200 = 1199, 1199 - 400 = 799, and 799
    // does not cover 800. The refused purchase takes no gold and leaves the game-over state up.
    PlayerInfo::getInstance()->setGold(1399);
    struct Step {
        int price;
        bool bought;
        int goldAfter;
    };
    for (const Step s : {Step{200, true, 1199}, Step{400, true, 799}, Step{800, false, 799}}) {
        SCOPED_TRACE(s.price);
        game->finishGame(-1);
        advance(0.1f);
        EXPECT_EQ(ItemController::getContinueGold(), s.price);
        EXPECT_EQ(items().buyContinue(), s.bought);
        EXPECT_EQ(PlayerInfo::getInstance()->getGold(), s.goldAfter);
        EXPECT_EQ(game->isGameOverShown(), !s.bought);
    }
    EXPECT_EQ(GameManager::getInstance()->getContinueCount(), 2);
    game->setGameOverShown(false);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(game->getCandidate(slot)->getShapeId(), 311);
        EXPECT_EQ(game->getCandidate(slot)->getPosition(), game->getCandidate(slot)->getHomePosition());
    }
    const auto saved = tess::suspend::decodeStage(readWritable(tess::suspend::kStageFileName));
    ASSERT_TRUE(saved);
    // The price follows from this count, so it has to be saved with the game.
    EXPECT_EQ(saved->continueCount, 2);

    // Forty doublings of 200 go far beyond an int, so the price must stop at INT_MAX.
    GameManager::getInstance()->setContinueCount(40);
    EXPECT_EQ(ItemController::getContinueGold(), INT_MAX) << "never wraps to a negative price";
}

TEST_F(ItemControllerTest, ButtonsLeaveTheTouchListAtGameOverAndReturnWithAContinue)
{
    writeStage(kStage, {{0, 0, 100, 1}});
    ASSERT_NE(startStage(kStage), nullptr);
    game->finishGame(-1);
    // Goes through touch routing on purpose: press would reach the callback even with the button
    // off the touch list. The stock stays at 2 here, and the same tap after the continue brings it
    // to 1.
    tap(button(Item::Clear)->getPosition());
    EXPECT_EQ(PlayerInfo::getInstance()->getItemClear(), 2);
    items().itemContinue();
    EXPECT_TRUE(game->isSelectAble());
    tap(button(Item::Clear)->getPosition());
    EXPECT_EQ(PlayerInfo::getInstance()->getItemClear(), 1);
    EXPECT_EQ(game->board().at(0, 0).value, 0);
}

} // namespace
