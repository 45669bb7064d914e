#pragma once
// Dealer: the deal list and the deal. Holds the excluded shapes and the piece
// level (set by loadBlockLevelInfo, gameplay/data/BlockLevelData.h) and the resulting deal list.
// The deal list lives inside the object; only the excluded list is a vector.

#include "gameplay/rules/Board.h"
#include "gameplay/rules/FixedList.h"
#include "gameplay/rules/Piece.h"
#include "gameplay/rules/Random.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tess::rules {

struct DealResult {
    std::array<int32_t, 3> ids{};
    int draws = 0;         // draws of three made (1 when the first was accepted)
    bool fallback = false; // the redraw bound was hit: three single cells were dealt
    // No square of the board accepts a cell: nothing can ever fit; the screen ends the game as
    // lost. The ids are three single cells then.
    bool boardDead = false;
};

class Dealer {
public:
    // After this many rejected draws the deal gives three single cells.
    static constexpr int kMaxDraws = 10000;

    Dealer() { setCreateAbleBlockList(); }

    // setCreateAbleBlockList: the full order minus the first occurrence of each excluded id.
    void setCreateAbleBlockList();
    const FixedList<int32_t, ShapeTable::kShapeCount>& dealList() const noexcept { return _dealList; }

    const std::vector<int32_t>& excludedShapes() const noexcept { return _excludedShapes; }
    void setExcludedShapes(std::vector<int32_t> ids) { _excludedShapes = std::move(ids); }
    int32_t blockLevel() const noexcept { return _blockLevel; }
    void setBlockLevel(int32_t level) noexcept { _blockLevel = level; }

    // The draw of a new tray: three ids, redrawn while the three are equal
    // and not 311 or while none of the tested ids fits anywhere on `board`.
    DealResult drawDPBlock(const Board& board, Random& random) const;
    // createDPBlock's rules part: empties the tray and fills it with a fresh draw. The tutorial
    // override (level 15) and the classic coins are the screen's (they follow this call).
    DealResult createDPBlock(const Board& board, Random& random, Tray& tray) const;

private:
    std::vector<int32_t> _excludedShapes;
    FixedList<int32_t, ShapeTable::kShapeCount> _dealList;
    int32_t _blockLevel = 0;
};

} // namespace tess::rules
