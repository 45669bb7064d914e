#pragma once
#include "engine/nodes/Sprite.h"
#include "ui/VelPopup.h"

class GameScene;
struct ItemKind;

// TutorialPopup: the animated demonstration of a tutorial stage, shown in the game screen's
// tutorial layer. Placement stages (1, 4, 7) loop a translucent piece with a hand from the tray
// to the board and let every touch through; item stages (13, 14, 15) dim the screen and blink
// their item, whose button alone reacts and uses the item for free; at 14 a second page then
// loops the delete cross onto the board. The layer owns the popup; the game screen is not owned.
class TutorialPopup : public VelPopup {
public:
    static constexpr uint8_t kPieceOpacity = 130;
    static constexpr float kMoveTime = 2.0f;
    static constexpr float kWaitTime = 2.0f;
    static constexpr float kBlinkTime = 0.5f;
    static constexpr int kDemoShape = 641;
    static inline const eng::Vec2 kPieceStart{140, 130};
    static inline const eng::Vec2 kCrossStart{360, 130};
    static inline const eng::Vec2 kCrossTarget{400, 600};

    static eng::RefPtr<TutorialPopup> create();
    // The popup for a game screen (TutorialGuide's popup hook); `deletePage` opens the delete
    // item's second page at once.
    static eng::RefPtr<eng::Node> createFor(GameScene& scene, bool deletePage);

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void setGameScene(GameScene* scene) { _gameScene = scene; }

    void drawTutorialNormal();
    void drawTutorialStone();
    void drawTutorialTile();
    void drawTutorialClear();
    void drawTutorialDelete();
    void drawTutorialShuffle();
    void drawTutorialDelete_2();

    void callback_btn(Button* button, TAG_BTN tag) override;

    int getStep() const { return _step; }
    // The item page is up: touches stop here, only its button reacts.
    bool blocksBoard() const;
    // The moving node of a demonstration (the piece or the cross), or null.
    eng::Node* getMover() const { return _mover; }
    Button* getItemButton() const { return _itemButton; }

    const char* getDescription() const override { return "TutorialPopup"; }

private:
    void drawPlacement(eng::Vec2 target);
    void drawItem(const ItemKind& kind);
    // Loops `node`: jump to `from`, move to `to`, wait.
    static void loopMove(eng::Node* node, eng::Vec2 from, eng::Vec2 to);
    static void addHand(eng::Node* parent, eng::Vec2 at);
    void removeTouchListener();
    void removeContent();

    GameScene* _gameScene = nullptr;
    int _step = 0;
    int _level = 0;
    eng::Node* _mover = nullptr;
    Button* _itemButton = nullptr;
};
