#pragma once
#include "core/bridge/Message.h"
#include "engine/base/Ref.h"
#include "popups/AdDialog.h"
#include "popups/AlertPopupType.h"

// AlertPopup: a message with one OK button. When it closes itself (OK or back key) its kind's
// follow-up runs as it leaves: a shop on the gold tab, or the main menu. Owns its nodes through
// the tree; allocates only while being built and when its follow-up opens a shop.
class AlertPopup : public AdDialog {
public:
    // Null for a kind outside AlertPopupType.
    static eng::RefPtr<AlertPopup> create(AlertPopupType kind);
    bool initWithKind(AlertPopupType kind);
    void onExitTransitionDidStart() override;

    void setAdmob(int exitCode) { _exitCode = exitCode; }
    int getExitCode() const { return _exitCode; }
    AlertPopupType getKind() const { return _kind; }
    void callback_btn(Button* button, TAG_BTN tag) override;

    const char* getDescription() const override { return "AlertPopup"; }

protected:
    int leavingCode() const override { return _exitCode; }

private:
    void runFollowUp(eng::Node* formerParent);

    AlertPopupType _kind = ALERT_NOT_ENOUGH_GOLD;
    int _exitCode = MSG_AD_BANNER_SHOW;
    bool _closing = false;
};
