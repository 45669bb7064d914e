#pragma once
#include "engine/base/Ref.h"
#include "ui/VelPopup.h"

// RewardSuccessPopup: the outcome of a coupon request answered by the host: the granted gold,
// credited as the content is drawn, or the failure texts. Empty until drawReward(); draws (and
// pays) once. Owns its nodes through the tree.
class RewardSuccessPopup : public VelPopup {
public:
    static constexpr int kTagOk = 33;
    static constexpr float kAmountScale = 0.37f;

    static eng::RefPtr<RewardSuccessPopup> create() { return eng::makeInitialized<RewardSuccessPopup>(); }
    // A positive amount is credited and shown; zero or less shows the failure.
    void drawReward(int amount);
    void callback_btn(Button* button, TAG_BTN tag) override;

    bool isDrawn() const { return _drawn; }

    const char* getDescription() const override { return "RewardSuccessPopup"; }

private:
    void drawSuccess(int amount);
    void drawFailure();

    bool _drawn = false;
    bool _closing = false;
};
