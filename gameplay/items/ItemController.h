#pragma once
#include <memory>
#include <optional>
#include "gameplay/GamePart.h"
#include "gameplay/GameScene.h"
#include "gameplay/items/DeleteItem.h"
#include "gameplay/items/ItemButtons.h"

// ItemController: the items of stage and classic games (clear, delete, shuffle) and the paid
// continue: the button presses and their stock in the profile, the effects on the board and the
// tray, and the shop when an item has run out. Owns the buttons' bookkeeping and the delete
// item's state; the nodes belong to the scene's tree.
class ItemController : public GamePart {
public:
    static constexpr int kContinueBaseGold = 200;

    // Null in versus games.
    static std::unique_ptr<GamePart> create(GameScene& scene);
    // The shop in its item tab, for the popup container when an item has run out (the shop lives
    // above the game screen's layer, so the program hands it in). Unset: nothing opens.
    static void setShopPopupHook(GameScene::PopupHook hook);

    explicit ItemController(GameScene& scene) : _scene(scene), _delete(scene) {}

    void drawHud(GameScene& scene) override { _buttons.drawItemBtn(scene); }
    bool onButton(GameScene& scene, Button* button, TAG_BTN tag) override;
    bool onTouchBegan(GameScene&, eng::Vec2 position) override { return _delete.touchBegan(position); }
    bool onTouchMoved(GameScene&, eng::Vec2 position) override { return _delete.touchMoved(position); }
    bool onTouchEnded(GameScene& scene, eng::Vec2 position) override;
    void onGameOver(GameScene& scene) override { _buttons.setTouchable(scene, false); }

    void itemClear();
    void itemDelete() { _delete.itemDelete(); }
    void itemShuffle();
    // After the results popup took the gold and raised the continue count: play goes on with
    // three single cells, and the game is saved.
    void itemContinue();

    // 200 gold doubled per continue already bought in this game (saturating, never negative).
    static int getContinueGold();
    // The results popup's continue: false (nothing changes) without enough gold; otherwise pays,
    // counts the continue and runs itemContinue.
    bool buyContinue();

    // The stock of the item that the player may still use: an item in use is paid once its game
    // is saved, so until then it no longer counts.
    int getStockLeft(Item item) const;

    DeleteItem& deleteItem() { return _delete; }
    const ItemButtons& buttons() const { return _buttons; }

private:
    void useItem(const ItemKind& kind);
    void openShop();
    void clearSquares();
    void restoreClearButton();
    // An item changed the game between moves: the end-of-move checks, as after a drop (which
    // save it); then pay for it.
    void finishItemMove();

    GameScene& _scene;
    ItemButtons _buttons;
    DeleteItem _delete;
    // Paid when its change is saved, not at the press (the delete waits for its square).
    std::optional<Item> _unpaid;
};
