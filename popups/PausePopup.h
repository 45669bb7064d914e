#pragma once
#include "core/bridge/Message.h"
#include "engine/base/Ref.h"
#include "popups/AdDialog.h"

// PausePopup: over the game screen: sound switch, main menu, retry and continue. It stops nothing
// by itself; the menu and retry questions open in its own popup container. Owns its nodes through
// the tree.
class PausePopup : public AdDialog {
public:
    enum Tag { TAG_SOUND = 35, TAG_MENU = 46, TAG_RETRY = 48, TAG_CONTINUE = 50 };

    static eng::RefPtr<PausePopup> create();
    bool init() override;
    void callback_btn(Button* button, TAG_BTN tag) override;

    Button* getSoundButton() const { return _soundButton; }
    bool isResumed() const { return _resumed; }

    const char* getDescription() const override { return "PausePopup"; }

protected:
    int leavingCode() const override { return _resumed ? MSG_AD_BANNER_SHOW : MSG_AD_BANNER_HIDE; }

private:
    static const char* soundImage();
    void toggleSound();
    void ask(int kind, int confirmExitCode, int cancelExitCode);

    Button* _soundButton = nullptr;
    bool _resumed = false;
};
