/*
 * Builds the shop with its two tabs and turns button tags into tab changes, store requests and
 * item purchases. init() creates both tabs at once, and switching only changes their visibility
 * and button pictures. A purchase never touches the labels: it changes PlayerInfo, and
 * refreshUI(), run every frame, compares the gold and item counts with the last shown values and
 * rewrites what differs. One index, 0 to 2, ties an item's row, price, getter, setter, picture and
 * tag together, so these tables must keep the same order.
 */
#include "popups/ShopPopup.h"
#include <string>
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/StringUtil.h"
#include "core/bridge/HostBridge.h"
#include "core/util/LocalNum.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "popups/DialogFrame.h"
#include "ui/Button.h"
#include "ui/SpriteNumber.h"

namespace {

using eng::TextHAlignment;
using eng::TextVAlignment;

constexpr int kZ = DialogFrame::kContentZ;
constexpr const char* kGoldTabOn = "res/shop/shop_btn_coin.webp";
constexpr const char* kGoldTabOff = "res/shop/shop_btn_coin2.webp";
constexpr const char* kItemTabOn = "res/shop/shop_btn_item.webp";
constexpr const char* kItemTabOff = "res/shop/shop_btn_item2.webp";
const eng::Color4B kItemTextColor{58, 117, 185, 255};
const eng::Size kItemTextBox{560, 50};

// One item's rows in the item tab: its description line starts at top; the removable-blocks
// line, its icons and the owned-count line sit below it.
struct ItemRow {
    // Both are text keys: the name is filled into the description by getTextWith().
    const char* descKey;
    const char* nameKey;
    float top;
    int icons;
};
// Same order as kItemPrices and the two tables below. The third item is called SWITCH in the text
// keys but shuffle in the player's data.
constexpr std::array<ItemRow, ShopPopup::kItemCount> kItemRows{{
    {"ITEM_CLEAR_DESC", "ITEM_CLEAR_NAME", 780, 1},
    {"ITEM_DELETE_DESC", "ITEM_DELETE_NAME", 460, 3},
    {"ITEM_SWITCH_DESC", "ITEM_SWITCH_NAME", 130, 0},
}};
constexpr float kSecondLineDrop = 35;
constexpr float kIconDrop = 48;
constexpr float kIconGap = 8, kIconStep = 40;

using Getter = int (PlayerInfo::*)() const;
using Setter = void (PlayerInfo::*)(int);
// Member pointers let itemCount() and buyItem() work from an index; a new item needs an entry in
// both tables.
constexpr std::array<Getter, ShopPopup::kItemCount> kItemGetters{&PlayerInfo::getItemClear, &PlayerInfo::getItemDelete,
                                                                 &PlayerInfo::getItemShuffle};
constexpr std::array<Setter, ShopPopup::kItemCount> kItemSetters{&PlayerInfo::setItemClear, &PlayerInfo::setItemDelete,
                                                                 &PlayerInfo::setItemShuffle};

void playEffect(SoundType type) { SoundManager::getInstance()->playEffect(type); }
const std::string& text(const char* key) { return StringUtil::getInstance()->getText(key); }

// "res/shop/shop_cash" and 2 give "res/shop/shop_cash2.webp".
std::string indexedImage(const char* stem, int index) { return stem + std::to_string(index) + ".webp"; }

// Every line uses the same wide box centred on x = 360, so a left-aligned and a right-aligned text
// can share one height.
eng::Label* addItemText(eng::Node* tab, const std::string& line, float y, TextHAlignment h, TextVAlignment v)
{
    eng::Label* label = DialogFrame::addText(tab, line, 20, kItemTextBox, {360, y}, kZ, h, v);
    label->setTextColor(kItemTextColor);
    return label;
}

// The raw pointer outlives the local reference because the parent holds the node; it is good only
// while the node stays in the tree.
eng::Node* addPlainNode(eng::Node* parent, bool visible)
{
    eng::RefPtr<eng::Node> node = eng::Node::create();
    node->setVisible(visible);
    parent->addChild(node, kZ);
    return node;
}

} // namespace

eng::RefPtr<ShopPopup> ShopPopup::create() { return eng::makeInitialized<ShopPopup>(); }

bool ShopPopup::init()
{
    if (!VelPopup::init()) return false;
    DialogFrame::addDimmer(this);
    eng::RefPtr<eng::Sprite> frame = eng::Sprite::create("res/shop/shop_popup.webp");
    frame->setPosition(360, 610);
    addChild(frame, DialogFrame::kPanelZ);
    DialogFrame::addTagButton(*this, this, "res/shop/close.webp", TAG_CLOSE, {665, 1195}, kZ);
    buildHeader();
    buildTabs();
    buildPacks();
    buildItems();
    buildItemTexts();
    // Scheduled last, since refreshUI() uses the digits and the count labels without checking that
    // they exist.
    schedule([this](float dt) { refreshUI(dt); }, "refreshUI");
    return true;
}

void ShopPopup::buildHeader()
{
    eng::RefPtr<eng::Sprite> coin = eng::Sprite::create("res/shop/shop_coin.webp");
    coin->setPosition(575, 1120);
    addChild(coin, kZ);
    // Remembered as the shown value, so refreshUI() rewrites the digits only once the gold differs
    // from it.
    _displayedGold = PlayerInfo::getInstance()->getGold();
    eng::RefPtr<SpriteNumber> digits =
        SpriteNumber::create(localSpriteNum(_displayedGold), "res/ingame/num_top", "webp");
    // Aligned right at x = 660, so the last digit keeps its place when the number grows or
    // shrinks.
    digits->setAlign(SpriteNumber::RIGHT);
    digits->setPosition(660, 1125);
    digits->setScale(0.33f);
    addChild(digits, kZ);
    _goldDigits = digits;
}

void ShopPopup::buildTabs()
{
    // The gold tab starts open: its button has the lit picture and its node is visible, the item
    // tab the reverse. showGoldTab() and showItemTab() keep each picture in step with its node.
    _goldTabButton = DialogFrame::addTagButton(*this, this, kGoldTabOn, TAG_GOLD_TAB, {187, 1033}, kZ);
    _goldTab = addPlainNode(this, true);
    _itemTabButton = DialogFrame::addTagButton(*this, this, kItemTabOff, TAG_ITEM_TAB, {533, 1033}, kZ);
    _itemTab = addPlainNode(this, false);
}

void ShopPopup::buildPacks()
{
    for (int i = 0; i < kPackCount; ++i) {
        // Six rows going down by 160: 905, 745, 585, 425, 265 and 105.
        const float y = 905 - 160 * static_cast<float>(i);
        // The index i picks the picture and the price and, through the tag, the pack asked of the
        // host. Tags run from 12 to 17; a seventh pack would run into TAG_FIRST_ITEM at 18.
        Button* pack = DialogFrame::addTagButton(*this, _goldTab, indexedImage("res/shop/shop_cash", i),
                                                 TAG_FIRST_PACK + i, {360, y}, kZ);
        DialogFrame::addText(pack, GameManager::getInstance()->getPrices(i), 25, {}, {205, 0}, 0);
    }
}

void ShopPopup::buildItems()
{
    for (int i = 0; i < kItemCount; ++i) {
        // The three items stand at 830, 505 and 180, with tags 18 to 20.
        const float y = 830 - 325 * static_cast<float>(i);
        Button* item = DialogFrame::addTagButton(*this, _itemTab, indexedImage("res/shop/shop_item", i),
                                                 TAG_FIRST_ITEM + i, {360, y}, kZ);
        DialogFrame::addText(item, std::to_string(kItemPrices[static_cast<size_t>(i)]), 35, {}, {205, 75}, 0);
    }
}

void ShopPopup::buildItemTexts()
{
    for (size_t i = 0; i < kItemRows.size(); ++i) {
        const ItemRow& row = kItemRows[i];
        // For the first row, top 780 puts the second line at 745 and its icons at 732.
        const float second = row.top - kSecondLineDrop;
        addItemText(_itemTab, StringUtil::getInstance()->getTextWith(row.descKey, row.nameKey), row.top,
                    TextHAlignment::LEFT, TextVAlignment::TOP);
        if (row.icons > 0) {
            eng::Label* lead = addItemText(_itemTab, text("ITEM_DESC_REMOVEABLE"), second, TextHAlignment::LEFT,
                                           TextVAlignment::BOTTOM);
            addBlockIcons(lead, row.icons, row.top - kIconDrop);
        }
        // The count is stored together with its label, so the first refreshUI() finds nothing to
        // rewrite unless the player's data has changed.
        _shownItems[i] = itemCount(static_cast<int>(i));
        _haveLabels[i] =
            addItemText(_itemTab, haveText(_shownItems[i]), second, TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    }
}

// The icons follow the lead-in as it was laid out, so they never land on it in any language.
void ShopPopup::addBlockIcons(const eng::Label* lead, int count, float y)
{
    // The label's position is the centre of its box, so the text begins at 360 - 280 = 80. A text
    // 200 wide ends at 280, and the icons' left edges fall at 288, 328 and 368.
    const float textEnd = lead->getPositionX() - kItemTextBox.width / 2 + lead->getTextSize().width;
    for (int icon = 0; icon < count; ++icon) {
        eng::RefPtr<eng::Sprite> block = eng::Sprite::create(indexedImage("res/shop/shop_block", icon + 1));
        const float left = textEnd + kIconGap + kIconStep * static_cast<float>(icon);
        // Half the width is added because the sprite is placed by its centre; the step counts from
        // left edge to left edge.
        block->setPosition(left + block->getContentSize().width / 2, y);
        _itemTab->addChild(block, kZ);
    }
}

std::string ShopPopup::haveText(int count) { return text("ITEM_HAVE") + std::to_string(count); }

int ShopPopup::itemCount(int item) { return (PlayerInfo::getInstance()->*kItemGetters[static_cast<size_t>(item)])(); }

void ShopPopup::onEnterTransitionDidFinish()
{
    VelPopup::onEnterTransitionDidFinish();
    // Both kinds of ad are hidden only once the shop has fully entered.
    DialogFrame::sendAd({MSG_AD_BANNER_HIDE, MSG_AD_POPUP_HIDE});
}

void ShopPopup::onExitTransitionDidStart()
{
    VelPopup::onExitTransitionDidStart();
    // The code is read at this moment, so setAdmob() takes effect at any time before the shop
    // starts to leave.
    DialogFrame::sendAd({_exitCode});
}

void ShopPopup::refreshUI(float)
{
    const int gold = PlayerInfo::getInstance()->getGold();
    // Polling also catches gold that changes outside this popup, while the comparison avoids
    // rebuilding the digits each frame.
    if (gold != _displayedGold) {
        _displayedGold = gold;
        _goldDigits->setNum(localSpriteNum(gold));
    }
    for (size_t i = 0; i < _shownItems.size(); ++i) {
        const int count = itemCount(static_cast<int>(i));
        if (count == _shownItems[i]) continue;
        _shownItems[i] = count;
        _haveLabels[i]->setString(haveText(count));
    }
}

void ShopPopup::showGoldTab()
{
    // The visible tab is the only record of which one is open, so both nodes must change together.
    if (_goldTab->isVisible()) return;
    _goldTabButton->setButton(kGoldTabOn, "");
    _itemTabButton->setButton(kItemTabOff, "");
    _goldTab->setVisible(true);
    _itemTab->setVisible(false);
}

void ShopPopup::showItemTab()
{
    if (_itemTab->isVisible()) return;
    _goldTabButton->setButton(kGoldTabOff, "");
    _itemTabButton->setButton(kItemTabOn, "");
    _goldTab->setVisible(false);
    _itemTab->setVisible(true);
}

// A note over the shop, not a screen of its own: no ad comes with it.
void ShopPopup::showShortageGoldPopup(bool show)
{
    // Hiding a message that was never shown must not build it; once built, the layer is kept and
    // only its visibility changes.
    if (!_shortageLayer && !show) return;
    if (!_shortageLayer) buildShortageLayer();
    _shortageLayer->setVisible(show);
}

void ShopPopup::buildShortageLayer()
{
    eng::RefPtr<eng::Node> layer = eng::Node::create();
    getPopupContainer()->addChild(layer, kShortageZ);
    _shortageLayer = layer;

    // A dimming catcher with no action: registered after every shop button, it outranks them all,
    // and the shop stays in sight under it.
    eng::RefPtr<eng::ColorRect> dimmer = eng::ColorRect::create(eng::Color4B(0, 0, 0, 255), 720, 1280);
    dimmer->setOpacity(DialogFrame::kDimOpacity);
    dimmer->setTag(Button::kKeepOpacityTag);
    eng::RefPtr<Button> catcher = Button::create(dimmer, nullptr);
    catcher->setPosition(360, 640);
    layer->addChild(catcher);
    addButton(catcher);

    eng::Scale9Sprite* panel = DialogFrame::addPanel(layer, DialogFrame::kDialogSize, DialogFrame::kPanelPosition, 15);
    DialogFrame::addText(panel, text("NOT_ENOUGH_GOLD"), 30, {540, 150}, DialogFrame::fromCentre(panel, 0, 50), kZ);
    // Added after the catcher: added before it, the button would be outranked as the shop's own
    // buttons are.
    DialogFrame::addTagButton(*this, panel, "res/popup/ok.webp", TAG_SHORTAGE_OK,
                              DialogFrame::fromCentre(panel, 0, -100), 30);
}

void ShopPopup::buyItem(int item)
{
    const int price = kItemPrices[static_cast<size_t>(item)];
    PlayerInfo* player = PlayerInfo::getInstance();
    const int gold = player->getGold();
    // Having exactly the price is enough: 200 gold buys a 200 item and leaves 0, while 199 brings
    // up the message and changes nothing.
    if (gold < price) {
        showShortageGoldPopup(true);
        return;
    }
    // Each setter saves; the item goes in first so that no save ever holds the payment alone.
    (player->*kItemSetters[static_cast<size_t>(item)])(itemCount(item) + 1);
    player->setGold(gold - price);
}

void ShopPopup::closeShop()
{
    playEffect(SOUND_BACK);
    // While the message is up, closing dismisses only the message; the next close removes the
    // shop.
    if (_shortageLayer && _shortageLayer->isVisible()) {
        showShortageGoldPopup(false);
        return;
    }
    removeFromParent();
}

void ShopPopup::callback_btn(Button*, TAG_BTN tag)
{
    const int t = static_cast<int>(tag);
    // Handled before the button sound, so the close button plays the back sound alone.
    if (t == TAG_CLOSE) {
        closeShop();
        return;
    }
    playEffect(SOUND_BUTTON);
    if (t == TAG_SHORTAGE_OK) {
        showShortageGoldPopup(false);
    } else if (t == TAG_GOLD_TAB) {
        showGoldTab();
    } else if (t == TAG_ITEM_TAB) {
        showItemTab();
    } else if (t >= TAG_FIRST_PACK && t < TAG_FIRST_PACK + kPackCount) {
        // Only a request goes out here: tag 14 asks for pack 2, and no gold is added at this
        // point.
        HostBridge::getInstance()->send(MSG_PURCHASE, t - TAG_FIRST_PACK);
    } else if (t >= TAG_FIRST_ITEM && t < TAG_FIRST_ITEM + kItemCount) {
        buyItem(t - TAG_FIRST_ITEM);
    } else {
        // A tag matched by none of the branches closes too, with the button sound and then the
        // back sound.
        closeShop();
    }
}
