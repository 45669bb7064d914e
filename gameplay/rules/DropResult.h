#pragma once
// What one drop or one clearing pass did, for the screen to animate and the modes to count.
// Plain records in fixed-capacity lists: building a report never allocates. Square indices are
// flat board indices (x * 8 + y); delays are ripple indices (seconds = delay * kRippleStep).

#include "gameplay/rules/BoardGeometry.h"
#include "gameplay/rules/FixedList.h"

#include <array>
#include <cstdint>

namespace tess::rules {

inline constexpr float kRippleStep = 0.05f; // seconds per square of distance

struct BoardIndex {
    int8_t x;
    int8_t y;
    friend constexpr bool operator==(const BoardIndex&, const BoardIndex&) = default;
};

// One life taken by a line (or by the delete item); a crossing square can appear twice.
struct Hit {
    uint8_t index;
    uint8_t delay;    // clearDelay of the square
    bool tile;        // the square carried a tile (tile mission)
    int32_t value;    // the value before the hit changed anything (stone / colour missions)
    int32_t lifeLeft; // life after this hit
};

// A square emptied by the pass. Its mainSprite should vanish after delay * 0.05 + 0.1 s.
struct Destroyed {
    uint8_t index;
    uint8_t delay;
    bool flash;    // play the white flash (not a stone, not a tile)
    bool gold;     // its coin flies to the coin counter (see ClearResult::coins)
    bool hadImage; // it had a mainSprite to remove
    int32_t value; // the value it had
};

enum class BreakEffect : uint8_t { Stone, Ice };

// A stone-break or ice-break animation to start after delay * 0.05 s at the square.
struct Effect {
    uint8_t index;
    uint8_t delay;
    BreakEffect kind;
};

// A square whose tile came back: already a bare tile (value 3000) in the data; the screen
// swaps its images after delay * 0.05 s.
struct TileRevert {
    uint8_t index;
    uint8_t delay;
    int32_t life;
};

// A coin collected by the pass, in board order; the first one is played with the effect.
struct Coin {
    uint8_t index;
    uint8_t delay;
};

struct ClearResult {
    FixedList<Hit, 128> hits;
    FixedList<Effect, 64> effects;
    FixedList<TileRevert, 64> tilesToRevert;
    FixedList<Destroyed, 64> destroyed;
    FixedList<Coin, 64> coins;
    // Hits by kind (the mission counting for every kind at once).
    int32_t stoneHits = 0;
    int32_t tileHits = 0;
    std::array<int32_t, 8> colorHits{}; // entry k - 1 for colour k
    // Bit i set: play SOUND_STONE / SOUND_ICE after i * 0.05 s (at most one of each per delay).
    uint8_t stoneSoundMask = 0;
    uint8_t iceSoundMask = 0;

    void reset() noexcept
    {
        hits.clear();
        effects.clear();
        tilesToRevert.clear();
        destroyed.clear();
        coins.clear();
        stoneHits = 0;
        tileHits = 0;
        colorHits = {};
        stoneSoundMask = 0;
        iceSoundMask = 0;
    }
};

struct PlacedSquare {
    uint8_t index;
    bool onTile; // the tile cover is shown on it
    friend constexpr bool operator==(const PlacedSquare&, const PlacedSquare&) = default;
};

struct DropResult {
    int32_t cellsPlaced = 0; // 0: nothing happened (null or empty piece)
    FixedList<PlacedSquare, 9> placed;
    bool tileCovered = false; // play SOUND_TILE
    FixedList<int8_t, 8> fullColumns;
    FixedList<int8_t, 8> fullRows;
    FixedList<BoardIndex, 9> crossingPoints;
    FixedList<BoardIndex, 9> singleLinePoints;
    int32_t lines = 0;
    int32_t bonus = 0;
    int32_t gain = 0;  // cells placed + bonus, already added to the board's score
    int32_t score = 0; // the board's score after the drop
    // Where the bonus number shows, as a board index (mean of the crossing points, else of the
    // single-line points); meaningful when lines > 0. Screen position: index2pos(p) + origin.
    PointF bonusPoint{};
    ClearResult clear;

    bool anyLine() const noexcept { return lines > 0; }

    void reset() noexcept
    {
        cellsPlaced = 0;
        placed.clear();
        tileCovered = false;
        fullColumns.clear();
        fullRows.clear();
        crossingPoints.clear();
        singleLinePoints.clear();
        lines = 0;
        bonus = 0;
        gain = 0;
        score = 0;
        bonusPoint = {};
        clear.reset();
    }
};

// The drag preview's highlight bars (showRemoveableOutline).
struct OutlineResult {
    uint8_t rowMask = 0;    // bit y: show highlight 8 + y
    uint8_t columnMask = 0; // bit x: show highlight x
};

} // namespace tess::rules
