/*
 * Opens alert popups on a test screen and checks their text, their button, the codes they send to
 * the host and where they lead once closed. Each alert reports on entering and again on leaving,
 * the second time with the exit code it was given, so the tests clear the recorded codes in
 * between. Closing can open the shop, fade to the menu or do nothing more, depending on the kind.
 * An alert that goes away because its screen was replaced must report its exit but lead nowhere.
 */
#include "popups/AlertPopup.h"
#include <gtest/gtest.h>
#include "core/bridge/Message.h"
#include "engine/nodes/Label.h"
#include "popups/PopupFixture.h"
#include "popups/ShopPopup.h"

namespace {

class AlertPopupTest : public PopupFixture {
protected:
    // The exit code is set before opening, and the records are cleared afterwards, so a test sees
    // just what happens from the answer on.
    AlertPopup* openAlert(AlertPopupType kind, int exitCode = MSG_AD_BANNER_SHOW)
    {
        eng::RefPtr<AlertPopup> made = AlertPopup::create(kind);
        made->setAdmob(exitCode);
        alert = open(made);
        clearRecords();
        return alert;
    }
    ShopPopup* openedShop() const
    {
        for (const auto& child : screen->getPopupContainer()->getChildren()) {
            if (auto* shop = dynamic_cast<ShopPopup*>(child.get())) return shop;
        }
        return nullptr;
    }
    // The label texts anywhere under root.
    static std::vector<std::string> textsUnder(const eng::Node* root)
    {
        std::vector<std::string> out;
        // Each label's text comes before the texts under it, and siblings keep their order, so the
        // result can be compared as a list.
        for (const auto& child : root->getChildren()) {
            if (const auto* label = dynamic_cast<const eng::Label*>(child.get())) out.push_back(label->getString());
            for (const std::string& t : textsUnder(child)) out.push_back(t);
        }
        return out;
    }

    AlertPopup* alert = nullptr;
};

TEST_F(AlertPopupTest, EachKindShowsItsTextAndOkTag)
{
    struct Case {
        AlertPopupType kind;
        const char* text;
        int okTag;
    };
    const Case cases[] = {
        {ALERT_NOT_ENOUGH_GOLD, "need gold", 10},
        {ALERT_MULTI_DISCONNECT, "Multi Disconnect", 46},
        {ALERT_REQUIRED_GAMECENTER, "sign in", 33},
    };
    for (const Case& c : cases) {
        eng::RefPtr<AlertPopup> made = AlertPopup::create(c.kind);
        ASSERT_TRUE(made);
        // Comparing with a one-element list also fails on an extra label.
        EXPECT_EQ(textsUnder(made), std::vector<std::string>{c.text});
        Button* ok = findButton(made, c.okTag);
        ASSERT_NE(ok, nullptr) << c.kind;
        EXPECT_EQ(centreOf(ok), eng::Vec2(360, 250)) << "panel centre (360, 350) less 100";
    }
    // The kinds run from 0 to 2, so these are the values just outside either end; create must
    // return null for them.
    EXPECT_FALSE(AlertPopup::create(static_cast<AlertPopupType>(3)));
    EXPECT_FALSE(AlertPopup::create(static_cast<AlertPopupType>(-1)));
}

TEST_F(AlertPopupTest, TellsTheHostOnEnteringAndLeavingWithItsExitCode)
{
    eng::RefPtr<AlertPopup> made = AlertPopup::create(ALERT_REQUIRED_GAMECENTER);
    // Without setAdmob an alert leaves with this code.
    EXPECT_EQ(made->getExitCode(), MSG_AD_BANNER_SHOW);
    made->setAdmob(MSG_AD_NONE);
    open(made);
    EXPECT_EQ(codes(), (std::vector<int>{MSG_AD_BANNER_HIDE, MSG_AD_POPUP_SHOW}));
    // Drops the two entry codes so that the next check sees the exit pair alone.
    host.requests.clear();
    tap(made, 33);
    EXPECT_FALSE(isOpen(made));
    EXPECT_EQ(codes(), (std::vector<int>{MSG_AD_POPUP_HIDE, MSG_AD_NONE}));
    EXPECT_EQ(sounds.back(), SOUND_BUTTON);
    EXPECT_TRUE(screen->getPopupContainer()->getChildren().empty()) << "kind 2 leads nowhere";
}

TEST_F(AlertPopupTest, NotEnoughGoldOpensTheShopOnTheGoldTabByOkOrBack)
{
    for (const bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "back key" : "OK");
        // Not openAlert's default code, so finding it on the shop shows that it was handed over.
        openAlert(ALERT_NOT_ENOUGH_GOLD, MSG_AD_BANNER_HIDE);
        if (byBack) {
            pressBack();
        } else {
            tap(alert, 10);
        }
        EXPECT_FALSE(isOpen(alert));
        EXPECT_EQ(sounds, std::vector<SoundType>{byBack ? SOUND_BACK : SOUND_BUTTON});
        ShopPopup* shop = openedShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(shop->getGoldTab()->isVisible());
        EXPECT_EQ(shop->getExitCode(), MSG_AD_BANNER_HIDE) << "the shop leaves with the alert's code";
        EXPECT_EQ(codes(),
                  (std::vector<int>{MSG_AD_POPUP_HIDE, MSG_AD_BANNER_HIDE, MSG_AD_BANNER_HIDE, MSG_AD_POPUP_HIDE}))
            << "the alert's exit, then the shop's entry";
        // Otherwise openedShop could find this shop again in the second pass.
        shop->removeFromParent();
    }
}

TEST_F(AlertPopupTest, MultiDisconnectFadesToTheMenu)
{
    openAlert(ALERT_MULTI_DISCONNECT);
    tap(alert, 46);
    EXPECT_FALSE(isOpen(alert));
    // The alert is gone at once, but the menu runs only after the fade.
    finishFade();
    EXPECT_EQ(runningSceneName(), "menu");
}

TEST_F(AlertPopupTest, AScreenReplacedUnderTheAlertOpensNothingMore)
{
    // These are the two kinds that lead somewhere when answered, so they are the ones that could
    // wrongly open a shop or start a second fade.
    for (const AlertPopupType kind : {ALERT_NOT_ENOUGH_GOLD, ALERT_MULTI_DISCONNECT}) {
        openAlert(kind);
        eng::RefPtr<eng::Scene> next = namedScene("next");
        // The alert leaves together with its screen, without a tap or the back key.
        director()->replaceScene(next);
        step();
        EXPECT_EQ(codes(), (std::vector<int>{MSG_AD_POPUP_HIDE, MSG_AD_BANNER_SHOW})) << "its exit still reports";
        EXPECT_EQ(openedShop(), nullptr);
        finishFade();
        EXPECT_EQ(runningSceneName(), "next") << "no second screen change";
        // A fresh screen for the next kind.
        screen = eng::makeInitialized<VelLayer>();
        next->addChild(screen);
    }
}

} // namespace
