#include "gameplay/items/ItemRescue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "gameplay/items/ItemController.h"
#include "gameplay/modes/ModesFixture.h"
#include "gameplay/rules/LostDeals.h"
#include "gameplay/rules/RulesTestUtil.h"
#include "gameplay/suspend/SuspendRecords.h"
#include "ui/Button.h"

namespace {

using tess::rules::test::noPairSpot;

class ItemRescueTest : public ModesFixture {
protected:
    // Stocks of clear, delete and shuffle.
    static void setStocks(std::array<int, 3> stocks)
    {
        PlayerInfo* player = PlayerInfo::getInstance();
        player->setItemClear(stocks[0]);
        player->setItemDelete(stocks[1]);
        player->setItemShuffle(stocks[2]);
    }
    // Two holes a row and a column, none side by side, and three 2 x 2 squares: nothing fits.
    // The end-of-move checks run on a touch off the board.
    void endAMoveWhereNothingFits(const tess::rules::Board& board = noPairSpot())
    {
        game->board() = board;
        game->refreshBoard();
        for (int slot = 0; slot < 3; ++slot) {
            game->getCandidate(slot)->clearBlock();
            game->getCandidate(slot)->createBlock(641);
        }
        ASSERT_FALSE(game->isPlayAble());
        down({20, 600});
        up({20, 600});
    }
    ItemRescue& rescue() const { return requirePart<ItemRescue>(); }
    Button* itemButton(Item item) const { return requirePart<ItemController>().buttons().getButton(item); }
    bool pulses(Item item) const { return itemButton(item)->getActionByTag(ItemRescue::kPulseTag) != nullptr; }
    void press(Item item) { game->callback_btn(itemButton(item), static_cast<TAG_BTN>(itemKind(item).tag)); }
    static void tapGiveUp()
    {
        down({360, 510});
        up({360, 510});
    }
};

// Nothing fits but the player holds items that could make room: the game waits with the helping
// items pulsing; using one costs its stock as ever, and play goes on.
TEST_F(ItemRescueTest, NothingFitsWithItemsInStockTheItemsPulseAndTheGameWaits)
{
    setStocks({2, 2, 2});
    ASSERT_NE(startClassic(), nullptr);
    endAMoveWhereNothingFits();
    advance(2.5f); // longer than the game-over sequence would take
    EXPECT_FALSE(game->isGameOverShown());
    EXPECT_EQ(GameManager::getInstance()->getWin(), 0);
    EXPECT_TRUE(rescue().isOffered());
    ASSERT_NE(game->getChildByName(ItemRescue::kName), nullptr) << "the question over the board";
    for (const Item item : {Item::Clear, Item::Delete, Item::Shuffle}) EXPECT_TRUE(pulses(item));
    EXPECT_TRUE(writableExists(tess::suspend::kClassicFileName)) << "kept like any move";

    press(Item::Clear);
    EXPECT_EQ(PlayerInfo::getInstance()->getItemClear(), 1);
    EXPECT_TRUE(game->isPlayAble());
    EXPECT_FALSE(rescue().isOffered());
    EXPECT_EQ(game->getChildByName(ItemRescue::kName), nullptr);
    for (const Item item : {Item::Clear, Item::Delete, Item::Shuffle}) {
        EXPECT_FALSE(pulses(item));
        EXPECT_FLOAT_EQ(itemButton(item)->getScaleX(), 1.0f);
    }
    advance(2.5f);
    EXPECT_FALSE(game->isGameOverShown());
    EXPECT_EQ(game->getScore(), 0) << "the clear item scores nothing, as ever";
}

TEST_F(ItemRescueTest, GivingUpEndsTheGame)
{
    setStocks({2, 2, 2});
    ASSERT_NE(startClassic(), nullptr);
    endAMoveWhereNothingFits();
    ASSERT_TRUE(rescue().isOffered());
    tapGiveUp();
    advance(0.1f);
    EXPECT_TRUE(game->isGameOverShown());
    EXPECT_EQ(GameManager::getInstance()->getWin(), -1);
    EXPECT_FALSE(rescue().isOffered());
    EXPECT_EQ(game->getChildByName(ItemRescue::kName), nullptr);
    EXPECT_EQ(PlayerInfo::getInstance()->getItemClear(), 2) << "nothing spent";
}

// Only the items that could change the end pulse; with none of them the game ends as before.
TEST_F(ItemRescueTest, OnlyItemsThatCouldMakeRoomAreOffered)
{
    tess::rules::Board stones = noPairSpot();
    for (tess::rules::Square& s : stones.squares())
        if (s.value == 100) s.setBlock(tess::rules::kStone, 3);
    const struct {
        const char* name;
        std::array<int, 3> stocks;
        tess::rules::Board board;
        std::vector<Item> offered;
    } cases[] = {
        {"no stock", {0, 0, 0}, noPairSpot(), {}},
        {"only the shuffle", {0, 0, 1}, noPairSpot(), {Item::Shuffle}},
        {"stones: the clear and the cross leave them", {3, 3, 0}, stones, {}},
        {"stones, with a shuffle too", {3, 3, 1}, stones, {Item::Shuffle}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setStocks(c.stocks);
        ASSERT_NE(startStage(kStage), nullptr);
        endAMoveWhereNothingFits(c.board);
        EXPECT_EQ(rescue().getPulsing(), c.offered);
        EXPECT_EQ(game->isGameOverShown(), c.offered.empty());
        for (const Item item : {Item::Clear, Item::Delete, Item::Shuffle})
            EXPECT_EQ(pulses(item), std::find(c.offered.begin(), c.offered.end(), item) != c.offered.end());
        closeGame();
    }
}

// The delete item needs the board: the question makes way, the cross lands, play goes on.
TEST_F(ItemRescueTest, TheDeleteItemAnswersTooAndTheShuffleDeals)
{
    setStocks({0, 1, 1});
    ASSERT_NE(startStage(kStage), nullptr);
    endAMoveWhereNothingFits();
    press(Item::Delete);
    EXPECT_EQ(game->getChildByName(ItemRescue::kName), nullptr) << "the board is free for the cross";
    advance(0.5f);
    // Row 0 and column 0 go: a 2 x 2 square fits in the corner.
    const eng::Vec2 square = GameScene::index2pos(eng::Vec2(0, 0)) + eng::Vec2(31, 230);
    down({360, 130});
    move(square - eng::Vec2(0, 200));
    up(square - eng::Vec2(0, 200));
    advance(0.5f);
    EXPECT_TRUE(game->isPlayAble());
    EXPECT_FALSE(rescue().isOffered());
    EXPECT_FALSE(game->isGameOverShown());
    closeGame();

    setStocks({0, 0, 1});
    ASSERT_NE(startStage(kStage), nullptr);
    endAMoveWhereNothingFits();
    press(Item::Shuffle);
    advance(0.5f);
    EXPECT_TRUE(game->isPlayAble());
    EXPECT_FALSE(rescue().isOffered());
    EXPECT_FALSE(game->isGameOverShown());
}

// The last delete spent where it makes no room: nothing is left to offer, and the game ends.
TEST_F(ItemRescueTest, AnItemUsedUpIsNotOfferedAgain)
{
    tess::rules::Board missed = noPairSpot();
    missed.markDeleteItem(3, 0);
    missed.clearBoardLine();
    ASSERT_FALSE(missed.isPlayAble(tess::rules::test::trayOf({641, 641, 641}))) << "the fixture's cross must miss";
    setStocks({0, 1, 0});
    ASSERT_NE(startStage(kStage), nullptr);
    endAMoveWhereNothingFits();
    ASSERT_EQ(rescue().getPulsing(), std::vector<Item>{Item::Delete});
    press(Item::Delete);
    advance(0.5f);
    const eng::Vec2 square = GameScene::index2pos(eng::Vec2(3, 0)) + eng::Vec2(31, 230);
    down({360, 130});
    move(square - eng::Vec2(0, 200));
    up(square - eng::Vec2(0, 200));
    EXPECT_EQ(PlayerInfo::getInstance()->getItemDelete(), 0);
    EXPECT_FALSE(rescue().isOffered());
    EXPECT_TRUE(game->isGameOverShown());
}

// The game was saved while it asked: a player who left comes back to the same question.
TEST_F(ItemRescueTest, AResumedGameAsksAgain)
{
    setStocks({1, 0, 0});
    ASSERT_NE(startClassic(), nullptr);
    endAMoveWhereNothingFits();
    ASSERT_TRUE(rescue().isOffered());
    closeGame(false);
    ASSERT_NE(startClassic(), nullptr);
    EXPECT_FALSE(game->isPlayAble());
    EXPECT_TRUE(rescue().isOffered());
    EXPECT_NE(game->getChildByName(ItemRescue::kName), nullptr);
    tapGiveUp();
    advance(0.1f);
    EXPECT_TRUE(game->isGameOverShown());
}

} // namespace
