#pragma once
#include <string>
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

namespace eng {
class LabelAtlas;
class Scale9Sprite;
class Sprite;
} // namespace eng

// StageButton: one numbered stop on the stage map: cleared, open or locked, with the vertical
// path piece to the row below, and the tap that starts its stage. The main menu owns 40 and
// renumbers them while scrolling; the label is rebuilt only when the number changes.
class StageButton : public eng::Node {
public:
    enum State { STATE_LOCKED = 0, STATE_OPEN = 1, STATE_CLEARED = 2 };
    static constexpr int kLastStage = 1000;
    static constexpr int kStagesPerRow = 5;
    static constexpr float kRowPitch = 188;
    // The saved-game question sits above the whole menu.
    static constexpr int kChoiceZ = 100;

    // Null when building fails.
    static eng::RefPtr<StageButton> create(int stage, int clearLevel);
    bool initWithStage(int stage, int clearLevel);

    void setStageNum(int n);
    int getStageNum() const { return _stageNum; }
    int getStageButtonState() const;
    // The press area: the lock image's rectangle in the main menu layer's coordinates.
    eng::Rect getBoundingBox() const override;
    // Pressed look (130) or released (255); only the cleared and open images dim.
    void setButtonOpacity(int opacity);
    void click();
    void createLine(const std::string& file);

    eng::Sprite* getClearSprite() const { return _clearSprite; }
    eng::Sprite* getOpenSprite() const { return _openSprite; }
    eng::Sprite* getLockSprite() const { return _lockSprite; }
    eng::Scale9Sprite* getPathLine() const { return _pathLine; }
    eng::Node* getNumberHolder() const { return _numberHolder; }
    // Null before the first valid number.
    eng::LabelAtlas* getNumberLabel() const;

    const char* getDescription() const override { return "StageButton"; }

private:
    eng::Sprite* addStateSprite(const char* file);
    void showState();
    void updatePathLine();
    void openSavedGameChoice();

    eng::Node* _numberHolder = nullptr;
    eng::Sprite* _clearSprite = nullptr;
    eng::Sprite* _openSprite = nullptr;
    eng::Sprite* _lockSprite = nullptr;
    eng::Scale9Sprite* _pathLine = nullptr;
    int _stageNum = -1;
    int _clearLevel = 0;
};
