/*
 * Keeps one piece node per slot for the whole game: deals, drops and slides refill, empty and move
 * these same nodes. isEmpty, anyPlayable and pieceAt pass over a piece that is not enabled. build
 * must run before the other methods, since they use the pieces without a null test.
 */
#include "gameplay/PieceTray.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/ColorRect.h"

namespace {

constexpr float kTouchAreaSize = 210;
constexpr float kSlideTime = 0.3f;

} // namespace

void PieceTray::build(eng::Node* screen, int zOrder)
{
    for (size_t i = 0; i < _candidates.size(); ++i) {
        // Slot 0 stands at x 140 and slot 1 at 140 + 220 = 360. The touch areas are 210 wide, so
        // neighbours keep a gap of 10.
        const float x = 140.0f + 220.0f * static_cast<float>(i);
        eng::RefPtr<Block> piece = Block::create();
        piece->setHomePosition(eng::Vec2(x, 130));
        piece->setPosition(x, -static_cast<float>(kSlideDistance));
        piece->setScale(Block::kTrayScale);
        screen->addChild(piece, zOrder);
        _candidates[i] = piece;

        eng::RefPtr<eng::ColorRect> area =
            eng::ColorRect::create(eng::Color4B(128, 128, 128, 255), kTouchAreaSize, kTouchAreaSize);
        area->setOpacity(0);
        area->setPosition(piece->getHomePosition());
        screen->addChild(area, zOrder);
        _touchAreas[i] = area;
    }
}

// `arrived` runs once for each piece, so it must bear being called repeatedly. Old actions are
// stopped first, so that two slides do not pull at one piece.
void PieceTray::slideIn(const std::function<void()>& arrived)
{
    for (Block* piece : _candidates) {
        piece->stopAllActions();
        piece->runAction(eng::Sequence::create(eng::MoveTo::create(kSlideTime, piece->getHomePosition()),
                                               eng::CallFunc::create(arrived)));
    }
}

void PieceTray::slideOut()
{
    for (Block* piece : _candidates) {
        piece->stopAllActions();
        piece->runAction(eng::MoveTo::create(kSlideTime, piece->getHomePosition() +
                                                             eng::Vec2(0, -static_cast<float>(kSlideDistance))));
    }
}

void PieceTray::clearForDeal(float belowY, bool instant)
{
    for (Block* piece : _candidates) {
        piece->clearBlock();
        if (!instant) piece->setPositionY(belowY);
    }
}

void PieceTray::fill(const std::array<std::int32_t, kSlotCount>& ids)
{
    for (size_t i = 0; i < _candidates.size(); ++i) _candidates[i]->createBlock(ids[i]);
}

bool PieceTray::isEmpty() const
{
    for (const Block* piece : _candidates)
        if (piece->isEnabledBlock()) return false;
    return true;
}

// False for an empty tray too, so refill it before reading this as the end of the game.
bool PieceTray::anyPlayable(const tess::rules::Board& board) const
{
    for (const Block* piece : _candidates)
        if (piece->isEnabledBlock() && board.isPlayAble(piece->piece())) return true;
    return false;
}

tess::rules::Tray PieceTray::rulesTray() const
{
    tess::rules::Tray tray;
    for (std::size_t slot = 0; slot < tray.candidates.size(); ++slot) tray[slot] = _candidates[slot]->piece();
    return tray;
}

// Tests the fixed slot areas, not the piece's picture, so a piece still gliding home can be caught
// at its slot.
Block* PieceTray::pieceAt(eng::Vec2 position) const
{
    for (size_t i = 0; i < _candidates.size(); ++i)
        if (_touchAreas[i]->getBoundingBox().containsPoint(position) && _candidates[i]->isEnabledBlock())
            return _candidates[i];
    return nullptr;
}
