#pragma once
// Piece: the rules part of a tray piece (the tray block without its nodes): its shape id, its
// cells from the shape table and its classic coin. A plain value type; the screen's Block keeps
// one and draws it. Empty (no cells) when shapeId is 0.

#include "gameplay/rules/ShapeTable.h"

#include <array>
#include <cstdint>
#include <span>

namespace tess::rules {

class Piece {
public:
    Piece() = default;
    explicit Piece(int32_t shapeId) { createBlock(shapeId); }

    // Block::createBlock: the cells of the shape table for the id (single cell for unknown ids).
    void createBlock(int32_t shapeId) noexcept
    {
        _shapeId = shapeId;
        _shape = &ShapeTable::get(shapeId);
        _gold = false;
    }
    // Block::clearBlock: shape id 0, no cells, no coin.
    void clearBlock() noexcept
    {
        _shapeId = 0;
        _shape = nullptr;
        _gold = false;
    }

    bool isEnabledBlock() const noexcept { return _shape != nullptr; }
    int getCellCount() const noexcept { return _shape ? _shape->count : 0; }
    int32_t shapeId() const noexcept { return _shapeId; }
    // The cell offsets in slot order (empty for an empty piece).
    std::span<const CellOffset> cells() const noexcept
    {
        return _shape ? _shape->offsets() : std::span<const CellOffset>{};
    }
    const Shape* shape() const noexcept { return _shape; }

    // Block::setGold / isGold: every cell carries the coin or none does.
    void setGold(bool gold) noexcept { _gold = gold && _shape != nullptr; }
    bool isGold() const noexcept { return _gold; }

private:
    int32_t _shapeId = 0;
    const Shape* _shape = nullptr;
    bool _gold = false;
};

// Tray: the three candidate pieces, left to right (`candidates[3]`).
struct Tray {
    std::array<Piece, 3> candidates{};

    // True only when none of the three pieces holds a cell.
    bool isNeedMoreDPBlock() const noexcept
    {
        for (const Piece& p : candidates)
            if (p.isEnabledBlock()) return false;
        return true;
    }
    Piece& operator[](std::size_t slot) noexcept { return candidates[slot]; }
    const Piece& operator[](std::size_t slot) const noexcept { return candidates[slot]; }
};

} // namespace tess::rules
