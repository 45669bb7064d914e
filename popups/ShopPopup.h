#pragma once
#include <array>
#include <string>
#include "core/bridge/Message.h"
#include "engine/base/Ref.h"
#include "ui/VelPopup.h"

namespace eng {
class Label;
class Node;
} // namespace eng
class SpriteNumber;

// ShopPopup: the modal shop: a gold tab of six packs bought through the host's store and an item
// tab of the three items bought with gold; the gold and item counts are refreshed every frame.
// Owns its tabs, labels and the not-enough-gold message (built on first use) through the tree.
class ShopPopup : public VelPopup {
public:
    enum Tag {
        TAG_CLOSE = 1,
        TAG_SHORTAGE_OK = 9,
        TAG_GOLD_TAB = 10,
        TAG_ITEM_TAB = 11,
        TAG_FIRST_PACK = 12,
        TAG_FIRST_ITEM = 18,
    };
    static constexpr int kPackCount = 6;
    static constexpr int kItemCount = 3;
    // Clear, delete, shuffle.
    static constexpr std::array<int, kItemCount> kItemPrices{200, 200, 100};
    static constexpr int kShortageZ = 100;

    static eng::RefPtr<ShopPopup> create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    void setAdmob(int code) { _exitCode = code; }
    int getExitCode() const { return _exitCode; }
    void showGoldTab();
    void showItemTab();
    void showShortageGoldPopup(bool show);
    void refreshUI(float dt);
    void callback_btn(Button* button, TAG_BTN tag) override;

    SpriteNumber* getGoldDigits() const { return _goldDigits; }
    eng::Label* getHaveLabel(int item) const { return _haveLabels[static_cast<size_t>(item)]; }
    eng::Node* getGoldTab() const { return _goldTab; }
    eng::Node* getItemTab() const { return _itemTab; }
    Button* getGoldTabButton() const { return _goldTabButton; }
    Button* getItemTabButton() const { return _itemTabButton; }
    eng::Node* getShortageLayer() const { return _shortageLayer; }

    const char* getDescription() const override { return "ShopPopup"; }

private:
    void buildHeader();
    void buildTabs();
    void buildPacks();
    void buildItems();
    void buildItemTexts();
    void addBlockIcons(const eng::Label* lead, int count, float y);
    void buildShortageLayer();
    void buyItem(int item);
    void closeShop();
    static std::string haveText(int count);
    static int itemCount(int item);

    std::array<int, kItemCount> _shownItems{};
    std::array<eng::Label*, kItemCount> _haveLabels{};
    int _displayedGold = 0;
    SpriteNumber* _goldDigits = nullptr;
    Button* _goldTabButton = nullptr;
    Button* _itemTabButton = nullptr;
    eng::Node* _goldTab = nullptr;
    eng::Node* _itemTab = nullptr;
    eng::Node* _shortageLayer = nullptr;
    int _exitCode = MSG_AD_BANNER_HIDE;
};
