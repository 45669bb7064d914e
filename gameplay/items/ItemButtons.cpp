/*
 * Builds one button for each item shown in this game and keeps its badge equal to the stock in the
 * profile. Pointers are kept in _slots, indexed by the Item value; an item without a button leaves
 * its slot null, and the later loops rely on that. After drawing, a callback scheduled on the
 * scene compares each stock with the number last shown and touches the nodes only on a change. The
 * callback holds `this`, so the object must live as long as the schedule runs.
 */
#include "gameplay/items/ItemButtons.h"

#include "gameplay/GameScene.h"
#include "gameplay/modes/HudNodes.h"

namespace {

constexpr float kButtonY = 955;
constexpr int kButtonZ = 10;
constexpr int kBadgeZ = 5;
constexpr float kBadgeScale = 0.3f;
constexpr const char* kRefreshKey = "refreshItemCount";

} // namespace

void ItemButtons::drawItemBtn(GameScene& scene)
{
    for (const ItemKind& kind : itemKinds())
        if (isItemShown(kind)) drawButton(scene, kind);
    startRefresh(scene);
}

void ItemButtons::drawButton(GameScene& scene, const ItemKind& kind)
{
    const auto tag = static_cast<TAG_BTN>(kind.tag);
    eng::RefPtr<Button> button =
        Button::create("res/ingame/1stage/item_00.webp", [&scene, tag](Button* b) { scene.callback_btn(b, tag); });
    button->setTag(kind.tag);
    button->setPosition(kind.x, kButtonY);
    scene.addChild(button, kButtonZ);
    scene.addButton(button);
    Slot& slot = _slots[static_cast<size_t>(kind.item)];
    slot.button = button;

    eng::Node* image = button->getNormal();
    const eng::Size size = image->getContentSize();
    addHudSprite(image, kind.icon, eng::Vec2(size.width / 2 - 4, size.height / 2 + 12), 1, 0);
    // A free item gets no counter, so its slot.count stays null and refreshItemCount passes it
    // over.
    if (isItemFree(kind)) addHudSprite(image, "res/ingame/oo.webp", eng::Vec2(size.width - 19, 23), 1, kBadgeZ);
    else drawBadge(image, slot, kind);
}

void ItemButtons::drawBadge(eng::Node* image, Slot& slot, const ItemKind& kind)
{
    const eng::Vec2 at(image->getContentSize().width - 19, 23);
    const int stock = getItemStock(kind.item);
    eng::RefPtr<SpriteNumber> count = SpriteNumber::create(stock, "res/ingame/num_top", "webp");
    count->setPosition(at);
    count->setScale(kBadgeScale);
    image->addChild(count, kBadgeZ);
    slot.count = count;
    // The plus sits on the same spot as the number; showStock makes exactly one of them visible.
    slot.plus = addHudSprite(image, "res/ingame/1stage/item_+.webp", at, 1, kBadgeZ);
    showStock(slot, stock);
}

void ItemButtons::showStock(Slot& slot, int stock)
{
    slot.shown = stock;
    // At zero the number keeps its old digits but is hidden. Going from 1 to 0 shows the plus, and
    // buying 5 then sets the number to 5 and shows it again.
    if (stock > 0) slot.count->setNum(stock);
    slot.count->setVisible(stock > 0);
    slot.plus->setVisible(stock < 1);
}

void ItemButtons::refreshItemCount()
{
    for (const ItemKind& kind : itemKinds()) {
        Slot& slot = _slots[static_cast<size_t>(kind.item)];
        if (!slot.count) continue;
        const int stock = getItemStock(kind.item);
        if (stock != slot.shown) showStock(slot, stock);
    }
}

void ItemButtons::startRefresh(GameScene& scene)
{
    scene.schedule([this](float) { refreshItemCount(); }, kRefreshKey);
}

void ItemButtons::setTouchable(GameScene& scene, bool touchable)
{
    for (const ItemKind& kind : itemKinds()) setTouchable(scene, kind.item, touchable);
}

void ItemButtons::setTouchable(GameScene& scene, Item item, bool touchable)
{
    Button* button = getButton(item);
    // Items not shown at this level have no button, so callers may loop over all kinds.
    if (!button) return;
    // The touch list does not check for doubles.
    scene.removeButton(button);
    if (touchable) scene.addButton(button);
}
