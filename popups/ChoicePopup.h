#pragma once
#include "core/bridge/Message.h"
#include "engine/base/Ref.h"
#include "popups/AdDialog.h"
#include "popups/ChoicePopupType.h"

// ChoicePopup: a question with no / yes buttons. Yes leads to a screen change (main menu, new
// game, resume), a restart or the store page; no and the back key dismiss it. Drives the menu and
// retry ad counters of GameManager. Owns its nodes through the tree.
class ChoicePopup : public AdDialog {
public:
    // Null for a kind outside ChoicePopupType.
    static eng::RefPtr<ChoicePopup> create(ChoicePopupType kind);
    bool initWithKind(ChoicePopupType kind);

    void setAdmob(int confirmExitCode, int cancelExitCode);
    ChoicePopupType getKind() const { return _kind; }
    bool isConfirmed() const { return _confirmed; }
    void callback_btn(Button* button, TAG_BTN tag) override;

    const char* getDescription() const override { return "ChoicePopup"; }

protected:
    int leavingCode() const override { return _confirmed ? _confirmExitCode : _cancelExitCode; }

private:
    void quitToMenu();
    void restart();
    void review();
    void dismiss();
    // Starts the screen change; later presses are ignored while it runs.
    void leaveWith(bool changed);

    ChoicePopupType _kind = CHOICE_QUIT_GAME;
    bool _confirmed = true;
    bool _leaving = false;
    int _confirmExitCode = MSG_AD_BANNER_SHOW;
    int _cancelExitCode = MSG_AD_BANNER_SHOW;
};
