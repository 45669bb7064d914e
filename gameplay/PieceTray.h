#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include "engine/nodes/Node.h"
#include "gameplay/Block.h"
#include "gameplay/rules/Board.h"

// PieceTray: the three pieces under the board and the touch area of each slot. Slides the pieces in
// and out, fills them from a deal and says which piece a touch lands on. The pieces and areas
// belong to the screen's tree; the tray only points at them. Made once per screen by build().
class PieceTray {
public:
    static constexpr int kSlotCount = 3;
    static constexpr int kSlideDistance = 300;

    void build(eng::Node* screen, int zOrder);

    // Every piece goes back to its home position; `arrived` runs when each one is there.
    void slideIn(const std::function<void()>& arrived);
    // Every piece leaves below the screen.
    void slideOut();
    // Empties the slots for a new deal; unless `instant`, the pieces wait below the screen.
    void clearForDeal(float belowY, bool instant);
    void fill(const std::array<std::int32_t, kSlotCount>& ids);

    // True when no slot holds a piece any more.
    bool isEmpty() const;
    // True when a piece of the tray fits somewhere on the board.
    bool anyPlayable(const tess::rules::Board& board) const;
    // The pieces as the rules hold them, left to right.
    tess::rules::Tray rulesTray() const;
    // The enabled piece whose touch area contains `position`, or null.
    Block* pieceAt(eng::Vec2 position) const;

    Block* getCandidate(int slot) const { return _candidates[static_cast<size_t>(slot)]; }
    eng::Node* getTouchArea(int slot) const { return _touchAreas[static_cast<size_t>(slot)]; }

private:
    std::array<Block*, kSlotCount> _candidates{};
    std::array<eng::Node*, kSlotCount> _touchAreas{};
};
