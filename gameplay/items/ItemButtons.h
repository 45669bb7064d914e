#pragma once
#include <array>
#include "engine/nodes/Sprite.h"
#include "gameplay/items/ItemKind.h"
#include "ui/Button.h"
#include "ui/SpriteNumber.h"

class GameScene;

// ItemButtons: the item buttons of the game screen with their stock badges ("+" when none is
// left, "oo" where the item is free), kept in step with the profile every frame. The nodes
// belong to the scene's tree; this holds pointers and the stock last shown.
class ItemButtons {
public:
    static constexpr uint8_t kBusyOpacity = 130;

    // drawItemBtn: the buttons of the items this game shows, then the per-frame refresh.
    void drawItemBtn(GameScene& scene);
    // refreshItemCount: badges follow the profile's stock.
    void refreshItemCount();
    // Starts (again) the per-frame refresh on the scene.
    void startRefresh(GameScene& scene);
    // Puts every button in the scene's touch list, or takes them all out.
    void setTouchable(GameScene& scene, bool touchable);
    void setTouchable(GameScene& scene, Item item, bool touchable);

    Button* getButton(Item item) const { return slot(item).button; }
    SpriteNumber* getCount(Item item) const { return slot(item).count; }
    eng::Sprite* getPlus(Item item) const { return slot(item).plus; }
    int getShown(Item item) const { return slot(item).shown; }

private:
    struct Slot {
        Button* button = nullptr;
        SpriteNumber* count = nullptr;
        eng::Sprite* plus = nullptr;
        int shown = 0;
    };
    const Slot& slot(Item item) const { return _slots[static_cast<size_t>(item)]; }
    void drawButton(GameScene& scene, const ItemKind& kind);
    void drawBadge(eng::Node* image, Slot& slot, const ItemKind& kind);
    static void showStock(Slot& slot, int stock);

    std::array<Slot, kItemCount> _slots{};
};
