#pragma once
#include <array>
#include "core/SoundType.h"

class PlayerInfo;

// The three items: their button tag, the stage level from which they are shown (also the level
// where they are free), the icon, the sound and where the profile keeps their stock.
enum class Item { Clear = 0, Delete = 1, Shuffle = 2 };

struct ItemKind {
    Item item;
    int tag;
    int firstLevel;
    const char* icon;
    SoundType sound;
    float x;
    int (PlayerInfo::*getStock)() const;
    void (PlayerInfo::*setStock)(int);
};

inline constexpr int kItemCount = 3;

const std::array<ItemKind, kItemCount>& itemKinds();
const ItemKind& itemKind(Item item);
// Null for a tag that is no item.
const ItemKind* itemKindForTag(int tag);
int getItemStock(Item item);
void setItemStock(Item item, int stock);
// The item has a button in this game: classic mode, or a stage level at least its first level.
bool isItemShown(const ItemKind& kind);
// A stage game at the item's own tutorial level: using it costs nothing.
bool isItemFree(const ItemKind& kind);
