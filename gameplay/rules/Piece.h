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
        shapeId_ = shapeId;
        shape_ = &ShapeTable::get(shapeId);
        gold_ = false;
    }
    // Block::clearBlock: shape id 0, no cells, no coin.
    void clearBlock() noexcept
    {
        shapeId_ = 0;
        shape_ = nullptr;
        gold_ = false;
    }

    bool isEnabledBlock() const noexcept { return shape_ != nullptr; }
    int getCellCount() const noexcept { return shape_ ? shape_->count : 0; }
    int32_t shapeId() const noexcept { return shapeId_; }
    // The cell offsets in slot order (empty for an empty piece).
    std::span<const CellOffset> cells() const noexcept
    {
        return shape_ ? shape_->offsets() : std::span<const CellOffset>{};
    }
    const Shape* shape() const noexcept { return shape_; }

    // Block::setGold / isGold: every cell carries the coin or none does.
    void setGold(bool gold) noexcept { gold_ = gold && shape_ != nullptr; }
    bool isGold() const noexcept { return gold_; }

private:
    int32_t shapeId_ = 0;
    const Shape* shape_ = nullptr;
    bool gold_ = false;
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
