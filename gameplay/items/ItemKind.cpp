/*
 * Holds the fixed facts of the three items in one table and answers questions about them. Stock is
 * read and written through member pointers in the table, called on the PlayerInfo singleton, so
 * callers need no switch per item. Whether an item is shown or free follows from the game mode and
 * the profile's level.
 */
#include "gameplay/items/ItemKind.h"

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "gameplay/GameScene.h"

const std::array<ItemKind, kItemCount>& itemKinds()
{
    // Rows must stay in the order of the Item values, because itemKind uses the value as an index
    // without a check.
    static const std::array<ItemKind, kItemCount> kinds{{
        {Item::Clear, 43, 13, "res/ingame/1stage/item_ingame_boom.webp", SOUND_ITEM_CLEAR, 180,
         &PlayerInfo::getItemClear, &PlayerInfo::setItemClear},
        {Item::Delete, 44, 14, "res/ingame/1stage/item_ingame_cross.webp", SOUND_ITEM_DELETE, 360,
         &PlayerInfo::getItemDelete, &PlayerInfo::setItemDelete},
        {Item::Shuffle, 45, 15, "res/ingame/1stage/item_ingame_switch.webp", SOUND_ITEM_SHUFFLE, 540,
         &PlayerInfo::getItemShuffle, &PlayerInfo::setItemShuffle},
    }};
    return kinds;
}

const ItemKind& itemKind(Item item) { return itemKinds()[static_cast<size_t>(item)]; }

const ItemKind* itemKindForTag(int tag)
{
    for (const ItemKind& kind : itemKinds())
        if (kind.tag == tag) return &kind;
    return nullptr;
}

int getItemStock(Item item) { return (PlayerInfo::getInstance()->*itemKind(item).getStock)(); }

// `stock` is the new total, not a change to it.
void setItemStock(Item item, int stock) { (PlayerInfo::getInstance()->*itemKind(item).setStock)(stock); }

bool isItemShown(const ItemKind& kind)
{
    const GameManager* manager = GameManager::getInstance();
    if (manager->isCorrectMode(GameScene::kModeClassic)) return true;
    // Shuffle, with first level 15, is hidden at level 14, shown and free at 15, and shown but
    // paid from 16 on.
    return manager->isCorrectMode(GameScene::kModeStage) && PlayerInfo::getInstance()->getLevel() >= kind.firstLevel;
}

bool isItemFree(const ItemKind& kind)
{
    return GameManager::getInstance()->isCorrectMode(GameScene::kModeStage) &&
           PlayerInfo::getInstance()->getLevel() == kind.firstLevel;
}
