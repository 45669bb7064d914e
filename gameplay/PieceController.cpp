/*
 * Keeps at most one held piece, tied to the finger that picked it. holdBlock starts the hold,
 * dragging refreshes the drop preview, and a lift or a second finger ends it through
 * cancelPickBlock. The hold itself is cleared in returnHeldBlock, which the scene also calls to
 * give up a piece without dropping it.
 */
#include "gameplay/PieceController.h"

#include "core/SoundManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"
#include "gameplay/GameScene.h"

namespace {

void playEffect(SoundType type) { SoundManager::getInstance()->playEffect(type); }

} // namespace

void PieceController::touchBegan(eng::Vec2 position, bool selectAble)
{
    // A second finger first settles the piece the first one holds.
    cancelPickBlock();
    if (!selectAble) return;
    Block* piece = _scene.tray().pieceAt(position);
    if (!piece) return;
    playEffect(SOUND_PICK);
    holdBlock(piece, position);
}

void PieceController::holdBlock(Block* piece, eng::Vec2 touchPosition)
{
    if (!piece) return;
    _heldBlock = piece;
    // Takes the id from the last setTouchId, which must therefore be called before any pick.
    _heldTouchId = _touchId;
    piece->stopAllActions();
    piece->setScale(1.0f);
    // A touch at (300, 400) puts the piece at (300, 600).
    piece->setPosition(touchPosition + eng::Vec2(0, kLift));
}

void PieceController::touchMoved(eng::Vec2 position, int touchId)
{
    if (_heldBlock && touchId == _heldTouchId) dragHeldBlock(position);
}

void PieceController::dragHeldBlock(eng::Vec2 position)
{
    _heldBlock->setPosition(position + eng::Vec2(0, kLift));
    if (_scene.isDropAble(_heldBlock)) {
        _scene.showShadow(_heldBlock);
        _scene.showRemoveableOutline(_heldBlock);
    } else {
        _heldBlock->hideShadow();
        _scene.resetOutlineEffect();
    }
}

void PieceController::touchEnded(int touchId)
{
    if (!_heldBlock || touchId == _heldTouchId) cancelPickBlock();
}

void PieceController::cancelPickBlock()
{
    if (!_heldBlock) return;
    if (_scene.isDropAble(_heldBlock)) {
        playEffect(SOUND_DROP);
        _scene.setDropBlock(_heldBlock);
        // setDropBlock empties the piece but does not move it; the same node has to be back in its
        // slot for the next deal.
        returnHeldBlock();
        return;
    }
    playEffect(SOUND_RETURN);
    flyHeldBlockHome();
}

void PieceController::returnHeldBlock()
{
    if (!_heldBlock) return;
    _heldBlock->hideShadow();
    _heldBlock->setScale(Block::kTrayScale);
    _heldBlock->setPosition(_heldBlock->getHomePosition());
    _heldBlock = nullptr;
    _heldTouchId = -1;
}

// A piece let go off the board glides back and shrinks into its slot, so the player sees where
// it went; a new pick stops the flight (holdBlock stops its actions).
void PieceController::flyHeldBlockHome()
{
    Block* piece = _heldBlock;
    const eng::Vec2 from = piece->getPosition();
    // Ends the hold and puts the piece in its slot, which gives `home`; the piece is then set back
    // to `from` at full size for the flight.
    returnHeldBlock();
    const eng::Vec2 home = piece->getPosition();
    piece->setPosition(from);
    piece->setScale(1.0f);
    piece->runAction(eng::Spawn::create(eng::easeOut(eng::MoveTo::create(kReturnTime, home), 2),
                                        eng::easeOut(eng::ScaleTo::create(kReturnTime, Block::kTrayScale), 2)));
}
