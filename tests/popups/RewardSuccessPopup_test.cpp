/*
 * Checks that drawReward() pays, saves and shows a reward, and what it shows when there is nothing
 * to pay. drawn() builds and draws a popup without opening it, which is enough for gold and
 * layout; the closing test alone puts it on the screen. textsOf() and amountOf() read the popup's
 * children back for comparison.
 */
#include "popups/RewardSuccessPopup.h"
#include <gtest/gtest.h>
#include <climits>
#include "engine/nodes/Label.h"
#include "popups/DailyPopupFixture.h"
#include "ui/SpriteNumber.h"

namespace {

class RewardSuccessPopupTest : public DailyPopupFixture {
protected:
    static PlayerInfo* player() { return PlayerInfo::getInstance(); }
    static eng::RefPtr<RewardSuccessPopup> drawn(int amount)
    {
        eng::RefPtr<RewardSuccessPopup> popup = RewardSuccessPopup::create();
        EXPECT_TRUE(popup);
        if (popup) popup->drawReward(amount);
        return popup;
    }
    struct Text {
        std::string text;
        eng::Vec2 at;
        bool bold;
        // Compares text, position and weight together, so the right words in the wrong place fail
        // too.
        bool operator==(const Text&) const = default;
    };
    static std::vector<Text> textsOf(const eng::Node* popup)
    {
        // Takes direct children only, in child order, so a label nested deeper, say inside a
        // button, is not counted.
        std::vector<Text> out;
        for (const auto& child : popup->getChildren())
            if (const auto* l = dynamic_cast<const eng::Label*>(child.get()))
                out.push_back({l->getString(), l->getPosition(), l->isBold()});
        return out;
    }
    static const SpriteNumber* amountOf(const eng::Node* popup)
    {
        for (const auto& child : popup->getChildren())
            if (const auto* n = dynamic_cast<const SpriteNumber*>(child.get())) return n;
        return nullptr;
    }
};

TEST_F(RewardSuccessPopupTest, AGrantIsCreditedSavedAndShownWithThousandsGrouped)
{
    // 66 + 1234 = 1300; a grant that overwrote the gold would leave 1234.
    player()->setGold(66);
    eng::RefPtr<RewardSuccessPopup> popup = drawn(1234);
    EXPECT_EQ(player()->getGold(), 1300);
    EXPECT_EQ(textsOf(popup), (std::vector<Text>{{"won", {360, 800}, true}, {"gold is yours", {360, 730}, false}}));
    const SpriteNumber* amount = amountOf(popup);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getText(), "+1,234");
    // One sign, four digits and one comma.
    EXPECT_EQ(amount->getSprites().size(), 6u) << "every character has its image";
    EXPECT_EQ(amount->getPosition(), eng::Vec2(360, 587));
    EXPECT_FLOAT_EQ(amount->getScale(), RewardSuccessPopup::kAmountScale);
    // at(0) throws when the sprite is missing, which fails the test instead of reading past the
    // end of an empty list.
    EXPECT_EQ(spritesOf(popup, "res/reward_coinbox.webp").at(0)->getPosition(), eng::Vec2(360, 625));
    EXPECT_EQ(spritesOf(popup, "res/ingame/reward_coin.webp").at(0)->getPosition(), eng::Vec2(360, 632));
    EXPECT_EQ(centreOf(findButton(popup, RewardSuccessPopup::kTagOk)), eng::Vec2(360, 510));

    // The gold in memory is thrown away and read again from the profile, which drawReward() must
    // have saved, as the test itself does not save.
    PlayerInfo::reset();
    ASSERT_TRUE(player()->load());
    EXPECT_EQ(player()->getGold(), 1300);
}

TEST_F(RewardSuccessPopupTest, NothingGrantedShowsTheFailureAndPaysNothing)
{
    // INT_MIN is the far end of the range, where negating the amount would overflow.
    for (const int amount : {0, -1, INT_MIN}) {
        SCOPED_TRACE(amount);
        player()->setGold(66);
        eng::RefPtr<RewardSuccessPopup> popup = drawn(amount);
        EXPECT_EQ(player()->getGold(), 66);
        EXPECT_EQ(textsOf(popup), (std::vector<Text>{{"sorry", {360, 800}, true}, {"no coupon", {360, 670}, false}}));
        EXPECT_EQ(amountOf(popup), nullptr);
        EXPECT_TRUE(spritesOf(popup, "res/reward_coinbox.webp").empty());
        EXPECT_EQ(centreOf(findButton(popup, RewardSuccessPopup::kTagOk)), eng::Vec2(360, 510));
    }
}

TEST_F(RewardSuccessPopupTest, PaysOnceAndNeverWrapsTheGold)
{
    // Only 10 more fit, so paying 500 has to stop at INT_MAX.
    player()->setGold(INT_MAX - 10);
    eng::RefPtr<RewardSuccessPopup> popup = drawn(500);
    EXPECT_EQ(player()->getGold(), INT_MAX);
    // Lowered again because at INT_MAX a second payment could not be seen.
    player()->setGold(5);
    popup->drawReward(500);
    EXPECT_EQ(player()->getGold(), 5) << "a second draw pays nothing";
    EXPECT_EQ(textsOf(popup).size(), 2u) << "and adds nothing";
}

TEST_F(RewardSuccessPopupTest, OkClicksThenEveryCloseSoundsBack)
{
    struct Case {
        bool back;
        std::vector<SoundType> sounds;
    };
    // The back sound belongs to closing itself, so OK gives its click and then that sound, and the
    // back key only the latter.
    const Case cases[] = {{false, {SOUND_BUTTON, SOUND_BACK}}, {true, {SOUND_BACK}}};
    for (const Case& c : cases) {
        // This reference keeps the popup alive after it closes, so isOpen() can still ask for its
        // parent.
        const eng::RefPtr<RewardSuccessPopup> popup = drawn(10);
        open(popup);
        clearRecords();
        if (c.back) {
            pressBack();
        } else {
            tap(popup, RewardSuccessPopup::kTagOk);
        }
        EXPECT_FALSE(isOpen(popup));
        EXPECT_EQ(sounds, c.sounds);
    }
}

} // namespace
