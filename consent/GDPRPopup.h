#pragma once
#include "engine/nodes/Sprite.h"
#include "ui/VelPopup.h"

// GDPRPopup: the consent popup of the settings panel. The player may read the details, keep the
// consent, or switch to the withdrawal notice and withdraw, which ends the app shortly after.
// Owned by the opener's popup container; owns its images and buttons.
class GDPRPopup : public VelPopup {
public:
    static constexpr int kTagLearnMore = 0;
    static constexpr int kTagAgree = 33;
    static constexpr int kTagDisagree = 34;
    // The close button also answers with the agree tag: closing keeps the consent.
    static constexpr int kTagClose = kTagAgree;
    static constexpr float kEndDelay = 0.3f;

    static eng::RefPtr<GDPRPopup> create() { return eng::makeInitialized<GDPRPopup>(); }

    bool init() override;
    void callback_btn(Button* button, TAG_BTN tag) override;

    bool isNotice() const { return _notice; }
    bool isWithdrawing() const { return _withdrawing; }

    const char* getDescription() const override { return "GDPRPopup"; }

private:
    void showNotice();
    void withdraw();
    void close();

    eng::Sprite* _title = nullptr;
    eng::Sprite* _content = nullptr;
    Button* _close = nullptr;
    Button* _agree = nullptr;
    Button* _disagree = nullptr;
    bool _notice = false;
    // Set once consent is withdrawn: the app is ending, and nothing may close the popup first.
    bool _withdrawing = false;
};
