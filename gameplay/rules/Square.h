#pragma once
// Square: the rules part of one board square (the board cell without its images).
// A plain value type; the board owns 64 of them. `hasImage` stands for "has a mainSprite", so
// the rules stated in terms of images (line completion) keep their meaning, also for the
// tutorial guide images that become a square's mainSprite on an empty square.

#include <cstdint>

namespace tess::rules {

// Cell content codes.
inline constexpr int32_t kEmpty = 0;
inline constexpr int32_t kStone = 2000;
inline constexpr int32_t kFixedBlock = 2100;
inline constexpr int32_t kTile = 3000;

struct Square {
    int32_t value = 0;      // content code
    int32_t life = 0;       // remaining hits (stones, tiles); 1 for ordinary occupied squares
    int32_t clearDelay = 0; // ripple index of the clear animation (0..7)
    bool hasImage = false;  // the square has a mainSprite (colour image or a tutorial guide image)
    bool tile = false;      // bare tile, or a piece cell lying on a tile
    bool gold = false;      // carries a classic coin
    bool rowFull = false;
    bool columnFull = false;
    bool justPlaced = false;
    bool covered = false; // drag preview

    // Square acceptance: life 0 or less, or a tile whatever its life.
    constexpr bool acceptsCell() const noexcept { return life <= 0 || value == kTile; }
    // Filled for line completion: has a mainSprite and is not a bare tile.
    constexpr bool isFilled() const noexcept { return hasImage && value != kTile; }
    constexpr int32_t colour() const noexcept { return value / 100; }

    // Cell::setBlock(value, life): a square that is a tile keeps its life.
    constexpr void setBlock(int32_t newValue, int32_t newLife) noexcept
    {
        if (value != kTile) life = newLife;
        value = newValue;
        if (newValue == kEmpty) {
            clearCell();
            return;
        }
        if (newValue == kTile) tile = true;
        hasImage = true;
    }
    constexpr void setBlock(int32_t newValue) noexcept { setBlock(newValue, 1); }
    constexpr void setBlock(int32_t newValue, int32_t newLife, bool newTile) noexcept
    {
        setBlock(newValue, newLife);
        tile = newTile;
    }
    // Cell::clearCell(): empties the square, drops its images and its coin.
    constexpr void clearCell() noexcept
    {
        value = 0;
        life = 0;
        clearDelay = 0;
        tile = false;
        hasImage = false;
        gold = false;
    }
    // Cell::revertTile(): a covered tile becomes a bare tile again with its remaining life.
    constexpr void revertTile() noexcept { setBlock(kTile, life); }
    // A tutorial guide image becomes the mainSprite of an empty square (tutorial levels 1 and 4).
    constexpr void setGuideImage() noexcept { hasImage = true; }

    friend constexpr bool operator==(const Square&, const Square&) = default;
};

} // namespace tess::rules
