#pragma once
// PlainBoard: a board of nothing but empty squares and ordinary blocks (life 1), held as one
// 64-bit mask of filled squares (bit x * 8 + y). On such a board every rule of placing and
// clearing reduces to mask operations, and the board stays plain after any drop, so a search
// can play whole trays on it without touching the squares. A plain value; nothing allocates.

#include "gameplay/rules/Board.h"
#include "gameplay/rules/ShapeTable.h"

#include <cstdint>
#include <optional>

namespace tess::rules {

class PlainBoard {
public:
    PlainBoard() = default; // the empty board

    // Null when some square is more than empty or an ordinary block (a stone, a tile, a fixed
    // block, a block of another life, a guide image on an empty square).
    static std::optional<PlainBoard> from(const Board& board) noexcept;

    uint64_t filled() const noexcept { return _filled; }
    uint64_t acceptMask() const noexcept { return ~_filled; }

    // The squares the shape covers with its anchor on square `anchor` (the caller has checked
    // that it fits, so every cell lies on the board).
    static uint64_t cellsAt(const Shape& shape, int anchor) noexcept;

    // setDropBlock on the masks: fills the cells, then empties every full row and column that
    // runs through them. Returns the number of lines cleared.
    int drop(const Shape& shape, int anchor) noexcept;

private:
    explicit PlainBoard(uint64_t filled) noexcept : _filled(filled) {}

    uint64_t _filled = 0;
};

} // namespace tess::rules
