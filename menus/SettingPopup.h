#pragma once
#include "engine/base/Ref.h"
#include "menus/SlidePopup.h"

namespace eng {
class Label;
}

// SettingPopup: the settings panel, sliding in from the right: sound, a social link that
// alternates between two pages from one panel to the next, the coupon page, review, help, share,
// the GDPR option where consent applies, and the app's version. Every frame it shows a pending
// coupon reward in a RewardSuccessPopup. Owns its nodes through the tree.
class SettingPopup : public SlidePopup {
public:
    enum Tag {
        TAG_TAB = 1,
        TAG_DIMMER = kTagDimmer,
        TAG_SHARE = 22,
        TAG_FACEBOOK = 23,
        TAG_YOUTUBE = 24,
        TAG_REVIEW = 25,
        TAG_SOUND = 35,
        TAG_REWARD = 37,
        TAG_HELP = 38,
        TAG_GDPR = 42,
    };
    static constexpr const char* kSoundOnImage = "res/main_menu/slide_soundon.webp";
    static constexpr const char* kSoundOffImage = "res/main_menu/slide_soundoff.webp";
    static constexpr int kGdprPopupZ = 100;
    static constexpr float kLabelSize = 20;

    static eng::RefPtr<SettingPopup> create() { return eng::makeInitialized<SettingPopup>(); }
    bool init() override;
    void update(float dt) override;
    void callback_btn(Button* button, TAG_BTN tag) override;

    eng::Label* getVersionLabel() const { return _versionLabel; }
    eng::Label* getIdLabel() const { return _idLabel; }

    const char* getDescription() const override { return "SettingPopup"; }

private:
    void addSocialButtons();
    void addRewardButton();
    void addVersionLabel();
    void toggleSound();
    void openStore();
    void openGdpr();
    void showPendingReward();

    eng::Label* _versionLabel = nullptr;
    eng::Label* _idLabel = nullptr;
};
