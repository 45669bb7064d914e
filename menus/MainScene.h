#pragma once
#include <array>
#include <cstdint>
#include "engine/base/Ref.h"
#include "ui/VelLayer.h"

namespace eng {
class Scene;
} // namespace eng
class StageButton;

// MainScene: the stage map, a clipped window onto 1000 stage buttons along a winding path,
// scrolled by drag with inertia and a spring at both ends; the menu panel sits over it. Only
// 8 x 5 buttons exist: they are renumbered as whole rows scroll out. Built anew on every return.
class MainScene : public VelLayer {
public:
    static constexpr int kRows = 8, kColumns = 5;
    static constexpr int kMapRows = 200;
    static constexpr int kMaxBaseRow = kMapRows - kRows;
    static constexpr float kRowPitch = 188, kColumnPitch = 140;
    static constexpr float kFirstX = 83, kFirstY = 115;
    // The window ends below the menu panel's toolbar and gold counter (its lowest part, from
    // 953 up), so no stage scrolls under them.
    static constexpr float kWindowX = 0, kWindowY = 140, kWindowWidth = 720, kWindowHeight = 810;
    static constexpr float kContainerHeight = kRows * kRowPitch;
    static constexpr float kPressThreshold = 50;
    static constexpr float kSpringSpeed = 1280;
    static constexpr float kInertiaDecay = 0.9f;
    static constexpr uint8_t kPressedOpacity = 130;
    static constexpr int kPanelZ = 50;
    // The button that brings the player's own stage back into the window, right of the gold.
    static constexpr int kTagCurrentStage = 90;
    static constexpr float kCurrentStageX = 655, kCurrentStageY = 985;

    // A scene holding the map and, above it, a new menu panel.
    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<MainScene> create();
    bool init() override;

    // The stage shown in button row i, column j when map row baseRow is in button row 0.
    static int stageNumberAt(int baseRow, int row, int column);
    static float getMaxPosY() { return kContainerHeight - kWindowHeight + 70; }
    // Stops any motion and shows the rows of the player's next stage, as the map opens.
    void showCurrentStage();
    void callback_btn(Button* button, TAG_BTN tag) override;
    void checkSpring();
    void resetScroll();
    void update(float dt) override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    eng::Node* getMapContainer() const { return _mapContainer; }
    StageButton* getStageButton(int row, int column) const { return _stageButtons[index(row, column)]; }
    StageButton* getPressedButton() const { return _pressedButton; }
    int getBaseRow() const { return _baseRow; }
    float getVelocity() const { return _velocity; }
    bool isPastStart() const { return _pastStart; }
    bool isPastEnd() const { return _pastEnd; }
    bool isTouching() const { return _isTouching; }

    const char* getDescription() const override { return "MainScene"; }

private:
    static size_t index(int row, int column) { return static_cast<size_t>(row * kColumns + column); }
    void addBackground();
    void addMap();
    bool addStageButtons(int clearLevel);
    void addPaths();
    void renumber();
    static int openingBaseRow(int clearLevel);
    static float openingPosition(int clearLevel);
    static bool isInWindow(eng::Vec2 point);
    bool isInPressArea(eng::Vec2 point) const;
    void releasePressedButton();

    eng::Node* _mapContainer = nullptr;
    std::array<StageButton*, kRows * kColumns> _stageButtons{};
    StageButton* _pressedButton = nullptr;
    bool _isTouching = false;
    bool _pastEnd = false;
    bool _pastStart = false;
    float _velocity = 0;
    int _baseRow = 0;
};
