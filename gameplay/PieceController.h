#pragma once
#include "engine/base/Geometry.h"

class Block;
class GameScene;

// PieceController: turns fingers on the tray and the board into rules commands: pick a piece,
// drag it with its shadow and the lines it would complete, drop it where it fits or send it back
// to the tray. Only the finger that picked a piece moves or drops it. Owns no nodes: the held
// piece is one of the tray's, and the screen outlives its controller.
class PieceController {
public:
    // How far above the finger a held piece (and the delete marker) sits.
    static constexpr float kLift = 200;
    // Seconds a piece let go off the board takes back to its slot.
    static constexpr float kReturnTime = 0.2f;

    explicit PieceController(GameScene& scene) : _scene(scene) {}

    // The finger of the touch being handled (a hold made now belongs to it).
    void setTouchId(int id) { _touchId = id; }
    // After the parts and the buttons declined the touch: settles what a first finger holds,
    // then picks the piece under this one when the tray is selectable.
    void touchBegan(eng::Vec2 position, bool selectAble);
    void touchMoved(eng::Vec2 position, int touchId);
    // Another finger's lift leaves the held piece alone.
    void touchEnded(int touchId);

    // Holds a tray piece as a pick does, without its sound (the tutorial's pick).
    void holdBlock(Block* piece, eng::Vec2 touchPosition);
    // Drops the held piece where it fits, else sends it gliding back to the tray.
    void cancelPickBlock();
    // The held piece goes back to its slot at tray size; nothing is held afterwards.
    void returnHeldBlock();

    Block* getHeldBlock() const { return _heldBlock; }

private:
    void dragHeldBlock(eng::Vec2 position);
    void flyHeldBlockHome();

    GameScene& _scene;
    Block* _heldBlock = nullptr;
    int _heldTouchId = -1;
    int _touchId = -1;
};
