#pragma once
#include "engine/base/Ref.h"
#include "menus/SlidePopup.h"

// GooglePopup: the game-service panel, sliding in from the left: versus, achievements,
// leaderboards, friends, invitations and sign in / out, each a request to the host (a sign-in
// carrying the wanted action while signed out). Its sign button follows the sign-in state every
// frame. Owns its nodes through the tree.
class GooglePopup : public SlidePopup {
public:
    enum Tag {
        TAG_TAB = 1,
        TAG_DIMMER = kTagDimmer,
        TAG_MULTI = 27,
        TAG_ACHIEVEMENTS = 28,
        TAG_LEADERBOARDS = 29,
        TAG_FRIENDS = 30,
        TAG_INVITATIONS = 31,
        TAG_SIGN = 32,
    };
    static constexpr const char* kSignInImage = "res/main_menu/slide_signin.webp";
    static constexpr const char* kSignOutImage = "res/main_menu/slide_signout.webp";

    static eng::RefPtr<GooglePopup> create() { return eng::makeInitialized<GooglePopup>(); }
    bool init() override;
    void update(float dt) override;
    void callback_btn(Button* button, TAG_BTN tag) override;

    bool isSignOutShown() const { return _signOutShown; }

    const char* getDescription() const override { return "GooglePopup"; }

private:
    // Sends the request itself when signed in, else a sign-in carrying it.
    void request(int code, bool withInfo);
    void toggleSignIn();

    bool _signOutShown = false;
};
