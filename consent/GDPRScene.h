#pragma once
#include "engine/nodes/Scene.h"
#include "ui/VelLayer.h"

// GDPRScene: the consent screen shown at launch. Accepting stores the consent and continues to the
// intro; closing ends the app. While the IP check runs, a full-window loading button covers the
// screen and takes every touch. Made once per launch; owns its images and buttons.
class GDPRScene : public VelLayer {
public:
    static constexpr int kTagLearnMore = 0;
    static constexpr int kTagAgree = 33;
    static constexpr int kTagClose = 34;
    static constexpr int kTagLoading = 999;
    static constexpr int kLoadingZ = 100;
    static constexpr float kLoadingTurnSeconds = 2.0f;

    // A new scene holding this screen, scaled by the screen scale.
    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<GDPRScene> create() { return eng::makeInitialized<GDPRScene>(); }

    bool init() override;
    void callback_btn(Button* button, TAG_BTN tag) override;

    // Null when the screen was built without one (the country was known).
    Button* getLoadingButton() const { return _loading; }

    const char* getDescription() const override { return "GDPRScene"; }

private:
    void addLoading();
    void waitForIpCheck(float dt);

    Button* _loading = nullptr;
};
