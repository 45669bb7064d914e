/*
 * Fills a slide-in panel with game-service buttons and turns taps into messages to the host.
 * callback_btn sends an action through request, which wraps it in a sign-in when the player is
 * signed out. The sign button's image is never changed by the tap itself: update compares it with
 * the reported state and swaps it when they differ.
 */
#include "menus/GooglePopup.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/bridge/HostBridge.h"
#include "ui/Button.h"

namespace {

constexpr float kTabX = 50;
constexpr float kTabY = 1075;

bool isSignedIn() { return GameManager::getInstance()->isSignin(); }

} // namespace

bool GooglePopup::init()
{
    // The slide base must be set up before buttons are added, and start() comes last, once the
    // panel is complete.
    if (!initSlide(Edge::Left)) return false;
    addPanelButton("res/main_menu/menu_google.webp", TAG_TAB, kTabX, kTabY);
    // The five actions stand 120 apart, from 925 down to 445; the sign button sits apart from them
    // at 195.
    addPanelButton("res/main_menu/slide_multi.webp", TAG_MULTI, 925);
    addPanelButton("res/main_menu/slide_achieve.webp", TAG_ACHIEVEMENTS, 805);
    addPanelButton("res/main_menu/slide_leader.webp", TAG_LEADERBOARDS, 685);
    addPanelButton("res/main_menu/slide_friends.webp", TAG_FRIENDS, 565);
    addPanelButton("res/main_menu/slide_invite.webp", TAG_INVITATIONS, 445);
    // Read once and kept, so the first image and the value update compares against agree.
    _signOutShown = isSignedIn();
    _stateButton = addPanelButton(_signOutShown ? kSignOutImage : kSignInImage, TAG_SIGN, 195);
    start();
    return true;
}

// The host answers sign-in and sign-out through the bridge; the button shows what it reports.
void GooglePopup::update(float)
{
    if (!_stateButton || isSignedIn() == _signOutShown) return;
    // The two values differ at this point, so flipping the flag makes it equal to the reported
    // state.
    _signOutShown = !_signOutShown;
    _stateButton->setButton(_signOutShown ? kSignOutImage : kSignInImage, "");
}

void GooglePopup::callback_btn(Button*, TAG_BTN tag)
{
    const int t = static_cast<int>(tag);
    // The tab and the dimmer only close the panel, and return before the button sound is played.
    if (t == TAG_TAB || t == TAG_DIMMER) {
        close();
        return;
    }
    SoundManager::getInstance()->playEffect(SOUND_BUTTON);
    switch (t) {
    case TAG_MULTI: request(MSG_MULTI_QUICK, true); break;
    case TAG_ACHIEVEMENTS: request(MSG_SHOW_ACHIEVEMENTS, false); break;
    case TAG_LEADERBOARDS: request(MSG_SHOW_LEADERBOARDS, false); break;
    case TAG_FRIENDS: request(MSG_MULTI_FRIENDS, true); break;
    case TAG_INVITATIONS: request(MSG_MULTI_INVITATIONS, true); break;
    case TAG_SIGN: toggleSignIn(); break;
    default: break;
    }
}

// Versus, friends and invitations carry the player's multiplayer info with its length;
// achievements and leaderboards send the bare code.
void GooglePopup::request(int code, bool withInfo)
{
    HostBridge* bridge = HostBridge::getInstance();
    PlayerInfo* player = PlayerInfo::getInstance();
    const bool signedIn = isSignedIn();
    if (withInfo) {
        const int length = player->getMultiInfoLength();
        if (signedIn) {
            bridge->send(code, player->getMultiInfo(), length);
        } else {
            // The wanted code travels as an argument of the sign-in, so the host knows which
            // action was asked for.
            bridge->send(MSG_SIGN_IN, code, player->getMultiInfo(), length);
        }
        return;
    }
    if (signedIn) {
        bridge->send(code);
    } else {
        bridge->send(MSG_SIGN_IN, code);
    }
}

// Only asks the host; the button keeps its image until the sign-in state really changes.
void GooglePopup::toggleSignIn() { HostBridge::getInstance()->send(isSignedIn() ? MSG_SIGN_OUT : MSG_SIGN_IN); }
