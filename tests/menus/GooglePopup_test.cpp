/*
 * Exercises the sliding panel of sign-in, multiplayer, achievement and leaderboard buttons by
 * tapping them and inspecting the requests recorded by the fake host. The sign-in flag in
 * GameManager decides what a tap sends: the request itself, or a sign-in request that carries it.
 * Messages fed back through HostBridge change that flag, and the panel swaps its sign button's
 * image on the following frame.
 */
#include "menus/GooglePopup.h"
#include <gtest/gtest.h>
#include <vector>
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/bridge/HostBridge.h"
#include "menus/SlidePanelFixture.h"

namespace {

class GooglePopupTest : public SlidePanelFixture {
protected:
    GooglePopup* openPanel() { return openSettled(GooglePopup::create()); }
    static void setSignedIn(bool in) { GameManager::getInstance()->setSignin(in); }
    // Copies the player's multiplayer info, using its pointer and length, so it can be compared
    // with the bytes of a request.
    static std::vector<std::uint8_t> multiInfo()
    {
        PlayerInfo* p = PlayerInfo::getInstance();
        return {p->getMultiInfo(), p->getMultiInfo() + p->getMultiInfoLength()};
    }
};

TEST_F(GooglePopupTest, ButtonsSitInTheirColumnFromTheLeftEdge)
{
    struct Place {
        int tag;
        eng::Vec2 centre;
    };
    const Place places[] = {
        {GooglePopup::TAG_TAB, {50, 1075}},          {GooglePopup::TAG_MULTI, {180, 925}},
        {GooglePopup::TAG_ACHIEVEMENTS, {180, 805}}, {GooglePopup::TAG_LEADERBOARDS, {180, 685}},
        {GooglePopup::TAG_FRIENDS, {180, 565}},      {GooglePopup::TAG_INVITATIONS, {180, 445}},
        {GooglePopup::TAG_SIGN, {180, 195}},
    };
    GooglePopup* panel = openPanel();
    for (const Place& p : places) {
        Button* button = findButton(panel, p.tag);
        ASSERT_NE(button, nullptr) << p.tag;
        EXPECT_EQ(centreOf(button), p.centre) << p.tag;
        // A button parented anywhere else could have the right centre here and still stay behind
        // when the panel slides.
        EXPECT_EQ(button->getParent(), panel->getPanel()->getNormal()) << "moves with the panel";
    }
}

TEST_F(GooglePopupTest, EachButtonAsksTheHostOrSignsInFirst)
{
    using Form = HostRequest::Form;
    struct Case {
        int tag;
        bool signedIn;
        int code;
        Form form;
        // Compared only for the Int and IntBytes forms; the zeros in the other rows are fillers.
        int firstInt;
        bool withInfo;
    };
    // The pairs share one rule: signed in, the button's own code goes out; signed out, MSG_SIGN_IN
    // goes out with that code as its first integer. Multiplayer requests carry the info bytes
    // either way. The sign button is the exception, as its sign-in has no follow-up code.
    const Case cases[] = {
        {GooglePopup::TAG_MULTI, true, MSG_MULTI_QUICK, Form::Bytes, 0, true},
        {GooglePopup::TAG_MULTI, false, MSG_SIGN_IN, Form::IntBytes, MSG_MULTI_QUICK, true},
        {GooglePopup::TAG_ACHIEVEMENTS, true, MSG_SHOW_ACHIEVEMENTS, Form::None, 0, false},
        {GooglePopup::TAG_ACHIEVEMENTS, false, MSG_SIGN_IN, Form::Int, MSG_SHOW_ACHIEVEMENTS, false},
        {GooglePopup::TAG_LEADERBOARDS, true, MSG_SHOW_LEADERBOARDS, Form::None, 0, false},
        {GooglePopup::TAG_LEADERBOARDS, false, MSG_SIGN_IN, Form::Int, MSG_SHOW_LEADERBOARDS, false},
        {GooglePopup::TAG_FRIENDS, true, MSG_MULTI_FRIENDS, Form::Bytes, 0, true},
        {GooglePopup::TAG_FRIENDS, false, MSG_SIGN_IN, Form::IntBytes, MSG_MULTI_FRIENDS, true},
        {GooglePopup::TAG_INVITATIONS, true, MSG_MULTI_INVITATIONS, Form::Bytes, 0, true},
        {GooglePopup::TAG_INVITATIONS, false, MSG_SIGN_IN, Form::IntBytes, MSG_MULTI_INVITATIONS, true},
        {GooglePopup::TAG_SIGN, true, MSG_SIGN_OUT, Form::None, 0, false},
        {GooglePopup::TAG_SIGN, false, MSG_SIGN_IN, Form::None, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tag " << c.tag << (c.signedIn ? " signed in" : " signed out"));
        setSignedIn(c.signedIn);
        GooglePopup* panel = openPanel();
        tap(panel, c.tag);
        // Nothing in this loop clears the records, so openPanel() has to leave them empty for each
        // case; otherwise the second case would already count two requests.
        ASSERT_EQ(host.requests.size(), 1u);
        const HostRequest& r = host.requests[0];
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.form, c.form);
        if (c.form == Form::Int || c.form == Form::IntBytes) {
            EXPECT_EQ(r.ints[0], c.firstInt);
        }
        // Requests without info are compared with an empty list, so stray bytes fail too.
        EXPECT_EQ(r.bytes, c.withInfo ? multiInfo() : std::vector<std::uint8_t>{});
        EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BUTTON});
        EXPECT_TRUE(isOpen(panel)) << "requests leave the panel open";
        EXPECT_EQ(GameManager::getInstance()->getGameMode(), 0) << "versus here sets no mode";
        // Takes this case's panel off the scene before the next case opens its own.
        panel->removeFromParent();
    }
}

TEST_F(GooglePopupTest, SignButtonFollowsTheSignInStateOnTheNextFrame)
{
    GooglePopup* panel = openPanel();
    Button* sign = panel->getStateButton();
    // The state accessor and the tag must lead to the same button, because the test checks one and
    // taps the other.
    ASSERT_EQ(sign, findButton(panel, GooglePopup::TAG_SIGN));
    EXPECT_EQ(imageOf(sign), GooglePopup::kSignInImage);
    EXPECT_FALSE(panel->isSignOutShown());

    tap(panel, GooglePopup::TAG_ACHIEVEMENTS);
    ASSERT_EQ(host.withCode(MSG_SIGN_IN).size(), 1u);
    EXPECT_EQ(host.withCode(MSG_SIGN_IN)[0].ints[0], MSG_SHOW_ACHIEVEMENTS);
    // Plays the host's answer to the request above. The message alone leaves the image unchanged;
    // the next step() updates it.
    HostBridge::getInstance()->receive(MSG_SIGN_IN);
    EXPECT_EQ(imageOf(sign), GooglePopup::kSignInImage) << "not before the frame";
    step();
    EXPECT_EQ(imageOf(sign), GooglePopup::kSignOutImage);
    EXPECT_TRUE(panel->isSignOutShown());
    EXPECT_EQ(centreOf(sign), eng::Vec2(180, 195)) << "same place, new image";

    HostBridge::getInstance()->receive(MSG_SIGN_OUT);
    step();
    EXPECT_EQ(imageOf(sign), GooglePopup::kSignInImage);
    // The earlier achievements tap also left a sign-in request, which has to go before the final
    // tap can be checked alone.
    host.requests.clear();
    tap(panel, GooglePopup::TAG_SIGN);
    EXPECT_EQ(codes(), std::vector<int>{MSG_SIGN_IN}) << "the new image still presses";
}

TEST_F(GooglePopupTest, BuiltSignedInShowsSignOut)
{
    // Set before the panel is built, so this covers the starting image rather than the later swap.
    setSignedIn(true);
    GooglePopup* panel = openPanel();
    EXPECT_EQ(imageOf(panel->getStateButton()), GooglePopup::kSignOutImage);
    EXPECT_TRUE(panel->isSignOutShown());
}

} // namespace
