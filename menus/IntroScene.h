#pragma once
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"

// IntroScene: the maker's logo on white for three seconds at every launch. Counts the launch,
// then opens stage 1 on the very first one, else the more-games screen when it has content,
// else the main menu. After the first launch a tap on the logo goes on at once.
class IntroScene : public eng::Layer {
public:
    static constexpr float kWaitSeconds = 3.0f;
    static constexpr int kLogoZ = 10;

    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<IntroScene> create();
    bool init() override;
    // Runs once, kWaitSeconds after building or at a tap; later calls do nothing.
    void skip(float dt);

    const char* getDescription() const override { return "IntroScene"; }

private:
    void listenForTap();

    bool _skipped = false;
};
