/*
 * Drives the shop popup as a player would, by taps, back presses and frames, and checks what comes
 * out: requests to the host, sounds, gold and items in the profile, and which layer is showing.
 * The fixture opens the popup and keeps it in shop; the tests then reach its buttons by tag or by
 * position. Requests and sounds pile up in shared records, so most tests clear these after the
 * setup and before the step they measure. Gold packs send a request and wait for the host, while
 * items are paid for at once from the profile's gold.
 */
#include "popups/ShopPopup.h"
#include <gtest/gtest.h>
#include "core/bridge/HostBridge.h"
#include "core/bridge/Message.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "popups/DialogFrame.h"
#include "popups/PopupFixture.h"
#include "ui/SpriteNumber.h"

namespace {

// Tags by which the tests find buttons. The packs take consecutive tags from PACK0, so six packs
// use 12 to 17 and end just before CLEAR; a seventh would collide with it.
enum { CLOSE = 1, OK = 9, GOLD_TAB = 10, ITEM_TAB = 11, PACK0 = 12, CLEAR = 18, DELETE = 19, SHUFFLE = 20 };

class ShopPopupTest : public PopupFixture {
protected:
    ShopPopup* openShop()
    {
        shop = open(ShopPopup::create());
        return shop;
    }
    // Gold is set before the popup opens, and the records are cleared last so that the requests
    // sent on opening do not count in the test.
    ShopPopup* openItemShop(int gold)
    {
        PlayerInfo::getInstance()->setGold(gold);
        openShop()->showItemTab();
        clearRecords();
        return shop;
    }
    // Gives an empty string when the button's normal node is not a sprite, so a wrong node shows
    // up as a failed comparison. The button itself must not be null.
    static std::string imageOf(const Button* button)
    {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(button->getNormal());
        return sprite ? sprite->getImagePath() : std::string();
    }
    static PlayerInfo* player() { return PlayerInfo::getInstance(); }

    // Points to the popup opened last. Opening another overwrites it, so a test that opens several
    // has to remove the old one first.
    ShopPopup* shop = nullptr;
};

TEST_F(ShopPopupTest, ButtonsSitWhereTheLayoutPutsThem)
{
    openShop()->showItemTab();
    struct Case {
        int tag;
        eng::Vec2 centre;
    };
    const Case cases[] = {
        {CLOSE, {665, 1195}}, {GOLD_TAB, {187, 1033}}, {ITEM_TAB, {533, 1033}},
        {CLEAR, {360, 830}},  {DELETE, {360, 505}},    {SHUFFLE, {360, 180}},
    };
    for (const Case& c : cases) {
        Button* button = findButton(shop, c.tag);
        ASSERT_NE(button, nullptr) << c.tag;
        EXPECT_EQ(centreOf(button), c.centre) << "tag " << c.tag;
    }
    // The packs are looked up while the item tab is in front, so findButton has to reach buttons
    // of the hidden tab too. Rows are 160 apart: pack 0 sits at y 905 and pack 5 at 905 - 800 =
    // 105.
    for (int i = 0; i < ShopPopup::kPackCount; ++i) {
        EXPECT_EQ(centreOf(findButton(shop, PACK0 + i)), eng::Vec2(360, 905 - 160.0f * static_cast<float>(i)));
    }
}

TEST_F(ShopPopupTest, PacksShowTheHostsPricesAndOnlyAskTheHostToBuy)
{
    // One price per pack, split at the bars, so pack i must show the dollar amount i + 1.
    GameManager::getInstance()->setPrices("$1|$2|$3|$4|$5|$6");
    player()->setGold(70);
    openShop();
    ASSERT_TRUE(shop->getGoldTab()->isVisible());
    ASSERT_FALSE(shop->getItemTab()->isVisible());
    clearRecords();
    for (int i = 0; i < ShopPopup::kPackCount; ++i) {
        const Button* pack = findButton(shop, PACK0 + i);
        // The price is taken to be the pack's last child. A node added after it in the popup would
        // make this cast give null or another label.
        const auto* price = dynamic_cast<const eng::Label*>(pack->getChildren().back().get());
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->getString(), std::string("$").append(std::to_string(i + 1)));
        EXPECT_EQ(price->getPosition(), eng::Vec2(205, 0));
        tap(shop, PACK0 + i);
    }
    const auto purchases = host.withCode(MSG_PURCHASE);
    ASSERT_EQ(purchases.size(), 6u);
    // The request carries the pack's index counted from zero: the pack priced $1 sends 0.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(purchases[static_cast<size_t>(i)].ints[0], i);
    EXPECT_EQ(player()->getGold(), 70) << "gold comes only with the host's answer";
    EXPECT_EQ(countSound(SOUND_BUTTON), 6);
}

// The cases pin down the prices: 200 buys one clear and 199 does not, 100 buys a shuffle but no
// delete. With 500, a delete leaves 300 and a shuffle then leaves 200. The expected items are in
// the order clear, delete, shuffle.
TEST_F(ShopPopupTest, ItemsCostGoldThroughTheSavedProfile)
{
    struct Case {
        int gold;
        std::vector<int> taps;
        int goldAfter;
        std::array<int, 3> itemsAfter; // profile starts with 2 of each
        bool message;
    };
    const Case cases[] = {
        {200, {CLEAR}, 0, {3, 2, 2}, false},   {200, {CLEAR, CLEAR}, 0, {3, 2, 2}, true},
        {100, {SHUFFLE}, 0, {2, 2, 3}, false}, {100, {DELETE}, 100, {2, 2, 2}, true},
        {199, {CLEAR}, 199, {2, 2, 2}, true},  {500, {DELETE, SHUFFLE}, 200, {2, 3, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "gold " << c.gold << ", " << c.taps.size() << " taps");
        // Drops the profile in memory, so each case starts again from 2 of each item and not from
        // what the case before bought.
        PlayerInfo::reset();
        openItemShop(c.gold);
        for (const int tag : c.taps) {
            // Stops tapping once the message is up, since it would swallow the tap. The layer is
            // tested for null first because it need not exist while nothing has run short.
            if (!shop->getShortageLayer() || !shop->getShortageLayer()->isVisible()) tap(shop, tag);
        }
        const bool shown = shop->getShortageLayer() && shop->getShortageLayer()->isVisible();
        EXPECT_EQ(shown, c.message);
        EXPECT_TRUE(host.withCode(MSG_AD_POPUP_SHOW).empty()) << "the message brings no ad";
        // What the profile file holds, not just memory.
        PlayerInfo::reset();
        // Cases that buy nothing are read back as well, so the gold set before opening must also
        // have reached the file.
        ASSERT_TRUE(player()->load());
        EXPECT_EQ(player()->getGold(), c.goldAfter);
        EXPECT_EQ((std::array<int, 3>{player()->getItemClear(), player()->getItemDelete(), player()->getItemShuffle()}),
                  c.itemsAfter);
        // Takes this popup away so that the next case does not open its shop on top of it.
        shop->removeFromParent();
    }
}

TEST_F(ShopPopupTest, TheMessageSwallowsEveryTapButItsOk)
{
    // With no gold, the first item tapped brings up the message.
    openItemShop(0);
    tap(shop, CLEAR);
    ASSERT_TRUE(shop->getShortageLayer()->isVisible());
    // The layer's first child is the button that catches the taps, and its picture is also the
    // dimmer, so its opacity decides how dark the shop gets.
    const auto* catcher = dynamic_cast<const Button*>(shop->getShortageLayer()->getChildren().front().get());
    ASSERT_NE(catcher, nullptr);
    EXPECT_EQ(catcher->getNormal()->getOpacity(), DialogFrame::kDimOpacity) << "the shop dims, it does not go black";
    clearRecords();

    // Where the shop's own buttons lie under the dimmer.
    for (const int tag : {CLOSE, GOLD_TAB, ITEM_TAB, CLEAR, DELETE, SHUFFLE}) {
        // Taps go to positions, so whichever node lies on top receives them. OK must not lie at
        // one of these points, or the tap would hide the message.
        tapAt(centreOf(findButton(shop, tag)));
    }
    tapAt({30, 30});
    EXPECT_TRUE(isOpen(shop));
    EXPECT_TRUE(shop->getShortageLayer()->isVisible());
    EXPECT_TRUE(shop->getItemTab()->isVisible()) << "the tab buttons under the backdrop did nothing";
    EXPECT_EQ(player()->getGold(), 0);
    EXPECT_TRUE(host.requests.empty());
    EXPECT_TRUE(sounds.empty());

    tap(shop, OK);
    EXPECT_FALSE(shop->getShortageLayer()->isVisible());
    EXPECT_TRUE(shop->getItemTab()->isVisible()) << "OK leaves the shop on the tab the player was on";
    EXPECT_FALSE(shop->getGoldTab()->isVisible());
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BUTTON});
    // The packs are on the gold tab, so it has to be in front before one is tapped.
    tap(shop, GOLD_TAB);

    tap(shop, PACK0 + 1);
    EXPECT_EQ(host.withCode(MSG_PURCHASE).size(), 1u) << "with the message hidden the packs work again";
}

// Back works on the topmost layer first. Hiding the message tells the host nothing, and both
// presses play the back sound, hence the count of 2 at the end.
TEST_F(ShopPopupTest, BackHidesTheMessageFirstThenClosesTheShop)
{
    openItemShop(0);
    tap(shop, DELETE);
    clearRecords();

    pressBack();
    EXPECT_TRUE(isOpen(shop));
    EXPECT_FALSE(shop->getShortageLayer()->isVisible());
    EXPECT_TRUE(shop->getItemTab()->isVisible()) << "back from the message stays on the item tab";
    EXPECT_TRUE(codes().empty());

    pressBack();
    EXPECT_FALSE(isOpen(shop));
    EXPECT_EQ(countSound(SOUND_BACK), 2);
}

// On entering, the popup hides the banner and then the ad popup, in that order. On leaving it
// sends the code given to setAdmob, or the banner hide when none was set.
TEST_F(ShopPopupTest, TellsTheHostOnEnteringAndLeaving)
{
    struct Case {
        bool setCode;
        // Not used when setCode is false.
        int code;
        int sentOnLeaving;
    };
    const Case cases[] = {{false, 0, MSG_AD_BANNER_HIDE}, {true, MSG_AD_BANNER_SHOW, MSG_AD_BANNER_SHOW}};
    for (const Case& c : cases) {
        host.requests.clear();
        // The reference keeps the popup alive after it closes, so it can still be asked about
        // below.
        eng::RefPtr<ShopPopup> made = ShopPopup::create();
        if (c.setCode) made->setAdmob(c.code);
        open(made);
        EXPECT_EQ(codes(), (std::vector<int>{MSG_AD_BANNER_HIDE, MSG_AD_POPUP_HIDE}));
        host.requests.clear();
        tap(made, CLOSE);
        EXPECT_FALSE(isOpen(made));
        EXPECT_EQ(codes(), std::vector<int>{c.sentOnLeaving});
    }
}

// The callback is called directly with a tag that none of the buttons above has, and with a null
// sender. The button sound must come first, then the back sound of the closing.
TEST_F(ShopPopupTest, OtherTagsCloseAsBackDoes)
{
    openShop();
    clearRecords();
    shop->callback_btn(nullptr, static_cast<TAG_BTN>(77));
    EXPECT_FALSE(isOpen(shop));
    EXPECT_EQ(sounds, (std::vector<SoundType>{SOUND_BUTTON, SOUND_BACK}));
}

TEST_F(ShopPopupTest, TabsSwapTheirImagesAndContents)
{
    openShop();
    tap(shop, ITEM_TAB);
    // The tab in front shows the plain image and the other one the image ending in 2.
    EXPECT_EQ(imageOf(shop->getGoldTabButton()), "res/shop/shop_btn_coin2.webp");
    EXPECT_EQ(imageOf(shop->getItemTabButton()), "res/shop/shop_btn_item.webp");
    EXPECT_TRUE(shop->getItemTab()->isVisible());
    EXPECT_FALSE(shop->getGoldTab()->isVisible());
    tap(shop, GOLD_TAB);
    EXPECT_EQ(imageOf(shop->getGoldTabButton()), "res/shop/shop_btn_coin.webp");
    EXPECT_EQ(imageOf(shop->getItemTabButton()), "res/shop/shop_btn_item2.webp");
    EXPECT_TRUE(shop->getGoldTab()->isVisible());
}

TEST_F(ShopPopupTest, CountsFollowTheProfileWithinAFrame)
{
    player()->setGold(900);
    openShop();
    EXPECT_EQ(shop->getGoldDigits()->getText(), "900");
    EXPECT_EQ(shop->getHaveLabel(0)->getString(), "Owned:2");

    HostBridge::getInstance()->receive(MSG_PURCHASE, 1); // the host confirms a 500 pack
    player()->setItemShuffle(7);
    // Nothing is called on the shop itself; one frame is enough for it to pick up 900 + 500 =
    // 1,400 and the new shuffle count.
    step();
    EXPECT_EQ(shop->getGoldDigits()->getText(), "1,400");
    EXPECT_EQ(shop->getHaveLabel(2)->getString(), "Owned:7");
    EXPECT_EQ(shop->getHaveLabel(1)->getString(), "Owned:2");
}

// Lead-ins of every length (and a language with no table of its own shows the English one): the
// icons start just after the text, in a row, never on it.
TEST_F(ShopPopupTest, BlockIconsFollowTheLeadInText)
{
    for (const char* lead : {"Blocks that can be removed:", "Entfernbare Blöcke:", "消せるブロック：", "B:"}) {
        // The text must be loaded before the popup is created, because the labels and icon
        // positions are checked without opening it or running a frame.
        StringUtil::getInstance()->loadFromText(std::string("[ITEM_DESC_REMOVEABLE]\n") + lead);
        eng::RefPtr<ShopPopup> made = ShopPopup::create();
        const eng::Label* leadLabel = nullptr;
        std::vector<const eng::Sprite*> icons;
        for (const auto& child : made->getItemTab()->getChildren()) {
            const auto* label = dynamic_cast<const eng::Label*>(child.get());
            // Keeps the first match, which is the label compared with icons[0] below.
            if (label && label->getString() == lead && !leadLabel) leadLabel = label;
            const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
            if (sprite && sprite->getImagePath().find("shop_block") != std::string::npos) icons.push_back(sprite);
        }
        ASSERT_NE(leadLabel, nullptr) << lead;
        ASSERT_EQ(icons.size(), 4u) << lead;
        // Measures to the end of the text itself, not of the label's box. If the box starts at 100
        // and the text is 250 wide, the first icon must start between 350 and 370.
        const float textEnd = leadLabel->getBoundingBox().getMinX() + leadLabel->getTextSize().width;
        const float firstLeft = icons[0]->getBoundingBox().getMinX();
        EXPECT_GT(firstLeft, textEnd) << lead;
        EXPECT_LT(firstLeft, textEnd + 20) << lead;
        // The icons come in the order they were added: icons[1] opens the row 320 below icons[0]
        // at the same left edge, and icons[2] and icons[3] are 40 apart.
        EXPECT_FLOAT_EQ(icons[1]->getBoundingBox().getMinX(), firstLeft) << lead << ": both rows start alike";
        EXPECT_FLOAT_EQ(icons[3]->getPositionX() - icons[2]->getPositionX(), 40) << lead;
        EXPECT_FLOAT_EQ(icons[0]->getPositionY() - icons[1]->getPositionY(), 320) << lead;
    }
}

} // namespace
