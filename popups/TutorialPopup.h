#pragma once
#include "engine/nodes/Sprite.h"
#include "ui/VelPopup.h"

class GameScene;
struct ItemKind;

// TutorialPopup: the animated demonstration of a tutorial stage, shown in the game screen's
// tutorial layer, under a one-line instruction. Placement stages (1, 4, 7) loop a translucent
// piece from the tray to the board with a hand where the finger goes (the held piece floats
// the game's lift above it) and let every touch through; item stages (13, 14, 15) dim the screen
// and blink their item, whose button alone reacts and uses the item for free; at 14 a second
// page then loops the delete cross onto the board the same way. The layer owns the popup; the
// game screen is not owned.
class TutorialPopup : public VelPopup {
public:
    static constexpr uint8_t kPieceOpacity = 130;
    static constexpr float kMoveTime = 2.0f;
    // Of the move: the piece rising off the finger as it is picked, the hand standing still.
    static constexpr float kPickTime = 0.25f;
    static constexpr float kWaitTime = 2.0f;
    static constexpr float kBlinkTime = 0.5f;
    static constexpr int kDemoShape = 641;
    static constexpr const char* kInstructionName = "tutorialInstruction";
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
    // The hand of that demonstration, or null.
    eng::Node* getHand() const { return _hand; }
    // The text key of the level's instruction; null for a level without a lesson.
    static const char* instructionKey(int level);
    // The text key of the name of the item a lesson teaches; empty for the other lessons.
    static const char* itemNameKey(int level);
    Button* getItemButton() const { return _itemButton; }

    const char* getDescription() const override { return "TutorialPopup"; }

private:
    void drawPlacement(eng::Vec2 target);
    void drawItem(const ItemKind& kind);
    // Loops the mover from `from` (lifted off the finger first) to `to`, and the hand along
    // with the finger that carries it there.
    void loopDrag(eng::Node* mover, eng::Vec2 from, eng::Vec2 to);
    void addInstruction();
    void removeTouchListener();
    void removeContent();

    GameScene* _gameScene = nullptr;
    int _step = 0;
    int _level = 0;
    eng::Node* _mover = nullptr;
    eng::Node* _hand = nullptr;
    Button* _itemButton = nullptr;
};
