/*
 * Opens the settings panel on a test screen, taps its buttons and checks what reaches the host,
 * which sounds play and what changes in the player's data. Most tests start from openPanel(),
 * which waits for the slide to end and clears the records, so that what is recorded afterwards
 * comes from the test's own taps. Consent, settings and host texts that a test depends on are set
 * before the panel opens. Coupon rewards take another path: they are left pending on the player,
 * and the open panel picks them up on a later frame.
 */
#include "menus/SettingPopup.h"
#include <gtest/gtest.h>
#include <vector>
#include "consent/GDPRPopup.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/PlayerInfo.h"
#include "core/bridge/HostBridge.h"
#include "engine/nodes/Label.h"
#include "menus/SlidePanelFixture.h"
#include "popups/RewardSuccessPopup.h"
#include "ui/SpriteNumber.h"

namespace {

class SettingPopupTest : public SlidePanelFixture {
protected:
    SettingPopup* openPanel() { return openSettled(SettingPopup::create()); }
    static PlayerInfo* player() { return PlayerInfo::getInstance(); }
    // The manager is dropped after the flag is set, so the check below and the panel meet a new
    // instance and not the one that was just changed.
    static void applyGdpr()
    {
        GdprManager::getInstance()->setGdprAgree(true);
        GdprManager::purgeGdprManager();
        ASSERT_TRUE(GdprManager::getInstance()->isGdprApplied());
    }
    // Looks at direct children only and keeps their order; a match deeper in the tree is not
    // found.
    template <class T>
    static std::vector<T*> childrenOf(const eng::Node* node)
    {
        std::vector<T*> out;
        for (const auto& child : node->getChildren())
            if (auto* typed = dynamic_cast<T*>(child.get())) out.push_back(typed);
        return out;
    }
    // False both for a button that is missing and for one that is hidden.
    static bool shows(const eng::Node* root, int tag)
    {
        const Button* b = findButton(root, tag);
        return b && b->isVisible();
    }
};

TEST_F(SettingPopupTest, ButtonsSitMirroredFromTheRightEdgeAndReadTheRightWay)
{
    struct Place {
        int tag;
        eng::Vec2 centre;
    };
    // The open panel's origin is at x 720 and its 360 units run to the left, so its middle is 540.
    // The buttons go down in steps of 120, from 925 to 325.
    const Place places[] = {
        {SettingPopup::TAG_SOUND, {540, 925}},  {SettingPopup::TAG_YOUTUBE, {540, 805}},
        {SettingPopup::TAG_REWARD, {540, 685}}, {SettingPopup::TAG_REVIEW, {540, 565}},
        {SettingPopup::TAG_HELP, {540, 445}},   {SettingPopup::TAG_SHARE, {540, 325}},
    };
    SettingPopup* panel = openPanel();
    // A negative x scale on screen means mirrored. The buttons below must come out positive, or
    // their pictures would read backwards.
    EXPECT_LT(worldScaleX(panel->getPanel()->getNormal()), 0) << "the panel image is mirrored";
    for (const Place& p : places) {
        Button* button = findButton(panel, p.tag);
        ASSERT_NE(button, nullptr) << p.tag;
        EXPECT_EQ(centreOf(button), p.centre) << p.tag;
        EXPECT_GT(worldScaleX(button), 0) << p.tag;
    }
    Button* tab = findButton(panel, SettingPopup::TAG_TAB);
    EXPECT_EQ(centreOf(tab), eng::Vec2(670, 1080));
    EXPECT_LT(worldScaleX(tab), 0) << "the tab keeps the mirrored look";
    EXPECT_FALSE(findButton(panel, SettingPopup::TAG_GDPR)) << "no consent region";
}

TEST_F(SettingPopupTest, EachLinkButtonSendsItsRequestThenClicks)
{
    // The store package given here is the text the review button is expected to send.
    GameSettings::getInstance()->loadText(
        R"({"achievements": ["a","a","a","a","a","a","a","a","a","a","a","a","a","a"],
            "leaderboards": ["l","l","l"], "store_package": "org.example.blocks"})");
    // The text is the request's first argument: empty for plain links, the player's id for the
    // reward page and the package for the store.
    struct Case {
        int tag;
        int code;
        std::string text;
    };
    const Case cases[] = {
        {SettingPopup::TAG_YOUTUBE, MSG_OPEN_YOUTUBE, ""},
        {SettingPopup::TAG_FACEBOOK, MSG_OPEN_FACEBOOK, ""},
        {SettingPopup::TAG_REWARD, MSG_OPEN_REWARD, player()->getUUID()},
        {SettingPopup::TAG_REVIEW, MSG_OPEN_STORE, "org.example.blocks"},
        {SettingPopup::TAG_HELP, MSG_OPEN_HELP, ""},
        {SettingPopup::TAG_SHARE, MSG_SHARE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The link place alternates; open until the wanted one shows.
        SettingPopup* panel = openPanel();
        // One more panel is enough, since the link changes with each panel opened. The first is
        // removed so that two never lie on top of each other.
        if (!shows(panel, c.tag)) {
            panel->removeFromParent();
            panel = openPanel();
        }
        ASSERT_TRUE(shows(panel, c.tag));
        tap(panel, c.tag);
        // Exactly one, because openPanel() has cleared the requests of the round before; the
        // ASSERT also guards the index below.
        ASSERT_EQ(host.requests.size(), 1u);
        EXPECT_EQ(host.requests[0].code, c.code);
        EXPECT_EQ(host.requests[0].texts[0], c.text);
        EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BUTTON});
        EXPECT_TRUE(isOpen(panel));
        panel->removeFromParent();
    }
}

TEST_F(SettingPopupTest, ReviewWithoutAStorePackageSendsNothing)
{
    SettingPopup* panel = openPanel();
    tap(panel, SettingPopup::TAG_REVIEW);
    EXPECT_TRUE(host.requests.empty());
    // The click shows that the press did arrive and that just the request was left out.
    EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BUTTON});
}

TEST_F(SettingPopupTest, SocialLinkAlternatesFromOnePanelToTheNext)
{
    std::vector<int> shown;
    // Three rounds show the change to the other link and also the change back.
    for (int i = 0; i < 3; ++i) {
        SettingPopup* panel = openPanel();
        const bool facebook = shows(panel, SettingPopup::TAG_FACEBOOK);
        // Comparing the two flags fails when both links show as well as when neither does.
        EXPECT_NE(facebook, shows(panel, SettingPopup::TAG_YOUTUBE)) << "exactly one link shows";
        shown.push_back(facebook ? SettingPopup::TAG_FACEBOOK : SettingPopup::TAG_YOUTUBE);
        // The hidden one cannot be pressed: a tap at the shared place reaches only the shown one.
        tap(panel, facebook ? SettingPopup::TAG_YOUTUBE : SettingPopup::TAG_FACEBOOK);
        // A whole-list comparison, so a tap that also set off the hidden button would fail here.
        EXPECT_EQ(codes(), std::vector<int>{facebook ? MSG_OPEN_FACEBOOK : MSG_OPEN_YOUTUBE});
        panel->removeFromParent();
        clearRecords();
    }
    EXPECT_EQ(shown,
              (std::vector<int>{SettingPopup::TAG_YOUTUBE, SettingPopup::TAG_FACEBOOK, SettingPopup::TAG_YOUTUBE}));
}

TEST_F(SettingPopupTest, SoundButtonFlipsTheSettingBeforeItsClick)
{
    std::vector<bool> soundOnAtClick;
    // The observer notes the setting at the moment of the click, which makes the order of flip and
    // click visible. It refers to a local vector, so it must not be called after this test ends.
    SoundManager::getInstance()->setEffectObserver([&](SoundType t) {
        if (t == SOUND_BUTTON) soundOnAtClick.push_back(player()->isSoundOn());
    });
    SettingPopup* panel = openPanel();
    Button* sound = panel->getStateButton();
    // The image checks below use this pointer while the taps go by tag, so both must mean the same
    // button.
    ASSERT_EQ(sound, findButton(panel, SettingPopup::TAG_SOUND));
    EXPECT_EQ(imageOf(sound), SettingPopup::kSoundOnImage);

    tap(panel, SettingPopup::TAG_SOUND);
    EXPECT_FALSE(player()->isSoundOn());
    EXPECT_EQ(imageOf(sound), SettingPopup::kSoundOffImage);
    EXPECT_EQ(SoundManager::getInstance()->playEffect(SOUND_BUTTON), -1) << "with sound off no click is heard";

    // Drops what was noted while turning sound off and by the direct playEffect call, leaving just
    // the next tap.
    soundOnAtClick.clear();
    tap(panel, SettingPopup::TAG_SOUND);
    EXPECT_TRUE(player()->isSoundOn());
    EXPECT_EQ(imageOf(sound), SettingPopup::kSoundOnImage);
    EXPECT_EQ(soundOnAtClick, std::vector<bool>{true}) << "turning sound on is confirmed by the click";
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(SettingPopupTest, ShowsThePlayerIdOnTheRewardButtonAndTheVersion)
{
    // Set before the panel opens, so that the version is there when its label is made.
    host.texts[HostText::VersionName] = "2.4.1";
    SettingPopup* panel = openPanel();
    ASSERT_NE(panel->getIdLabel(), nullptr);
    EXPECT_EQ(panel->getIdLabel()->getString(), player()->getUUID());
    EXPECT_EQ(panel->getIdLabel()->getString().size(), 12u);
    Button* reward = findButton(panel, SettingPopup::TAG_REWARD);
    // As a child of the button's image the label moves with it, and its position below is in that
    // image's own coordinates, not the screen's.
    EXPECT_EQ(panel->getIdLabel()->getParent(), reward->getNormal());
    EXPECT_EQ(panel->getIdLabel()->getPosition(), eng::Vec2(185, 35));
    EXPECT_GT(worldScaleX(panel->getIdLabel()), 0);

    ASSERT_NE(panel->getVersionLabel(), nullptr);
    EXPECT_EQ(panel->getVersionLabel()->getString(), "2.4.1");
    // Measured on screen, since the local position alone would not tell where a label inside a
    // mirrored panel ends up.
    EXPECT_EQ(worldPosition(panel->getVersionLabel()), eng::Vec2(540, 30));
    EXPECT_GT(worldScaleX(panel->getVersionLabel()), 0) << "the version reads the right way";
}

TEST_F(SettingPopupTest, GdprOptionOnlyWhereConsentAppliesAndOpensThePopup)
{
    applyGdpr();
    SettingPopup* panel = openPanel();
    Button* gdpr = findButton(panel, SettingPopup::TAG_GDPR);
    ASSERT_NE(gdpr, nullptr);
    // One step of 120 below the share button at 325, so the extra button takes a free place and
    // pushes none of the others.
    EXPECT_EQ(centreOf(gdpr), eng::Vec2(540, 205));
    EXPECT_EQ(centreOf(findButton(panel, SettingPopup::TAG_SHARE)), eng::Vec2(540, 325)) << "others keep places";

    tap(panel, SettingPopup::TAG_GDPR);
    // The consent popup is looked for directly under the panel, whereas reward popups go into the
    // panel's popup container.
    const auto popups = childrenOf<GDPRPopup>(panel);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->getLocalZOrder(), SettingPopup::kGdprPopupZ);
    EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BUTTON});
    pressBack();
    EXPECT_TRUE(isOpen(panel)) << "the back key reaches the consent popup first";
}

TEST_F(SettingPopupTest, APendingCouponRewardIsShownAndPaidOnce)
{
    player()->setGold(50);
    SettingPopup* panel = openPanel();
    HostBridge::getInstance()->receive(MSG_OPEN_REWARD, std::string("1234"));
    // Receiving the message just stores the amount as pending; gold is paid on the next frame.
    EXPECT_EQ(player()->getReward(), 1234);
    step();
    const auto shown = childrenOf<RewardSuccessPopup>(panel->getPopupContainer());
    ASSERT_EQ(shown.size(), 1u);
    // The 50 set at the start plus the coupon's 1234.
    EXPECT_EQ(player()->getGold(), 1284);
    EXPECT_EQ(player()->getReward(), 0);
    // More frames with the pending reward back at 0 must neither pay again nor open a second
    // popup.
    step(5);
    EXPECT_EQ(childrenOf<RewardSuccessPopup>(panel->getPopupContainer()).size(), 1u);
    EXPECT_EQ(player()->getGold(), 1284) << "paid once";

    // What was paid is on disk already.
    PlayerInfo::reset();
    // The test never saves, so values found after the reset must come from what the panel's
    // payment wrote.
    ASSERT_TRUE(player()->load());
    EXPECT_EQ(player()->getGold(), 1284);
    EXPECT_EQ(player()->getReward(), 0);
}

TEST_F(SettingPopupTest, AFailedCouponRequestShowsTheFailureAndPaysNothing)
{
    player()->setGold(50);
    SettingPopup* panel = openPanel();
    // A pending reward of -1 stands for a failed request. It must not be added as an amount, which
    // would leave 49 gold, and it is set back to 0 once shown.
    player()->setReward(-1);
    step();
    const auto shown = childrenOf<RewardSuccessPopup>(panel->getPopupContainer());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->isDrawn());
    EXPECT_EQ(player()->getGold(), 50);
    EXPECT_EQ(player()->getReward(), 0);
}

} // namespace
