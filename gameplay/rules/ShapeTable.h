#pragma once
// ShapeTable: the eighteen piece shapes and the fit test over a whole board.
// Static, immutable data built at compile time; no allocation. Any unknown id yields the
// single cell (0, 0), as `Block::getBlockIndexList` does.

#include <array>
#include <cstdint>
#include <span>

namespace tess::rules {

struct CellOffset {
    int8_t dx;
    int8_t dy;
    friend constexpr bool operator==(const CellOffset&, const CellOffset&) = default;
};

// One step of the bit-board fit test: shift the accepting mask so that the bit of square
// (x + dx, y + dy) lands on (x, y), then keep only anchors whose y + dy stays on the board.
struct FitStep {
    int8_t shift; // 8 * dx + dy
    uint64_t rowMask;
};

struct Shape {
    int32_t id = 0;
    uint8_t count = 0;
    std::array<CellOffset, 9> cells{};
    std::array<FitStep, 9> fit{};

    std::span<const CellOffset> offsets() const noexcept { return {cells.data(), count}; }
};

class ShapeTable {
public:
    static constexpr int kShapeCount = 18;
    static constexpr int32_t kSingleCell = 311;
    // The full deal order (also the order of the shape table).
    static constexpr std::array<int32_t, kShapeCount> kAllIds{131, 132, 243, 246, 247, 311, 391, 421, 422,
                                                              533, 534, 641, 644, 645, 742, 753, 851, 852};

    // The shape for an id; the single cell for any id not in the table.
    static const Shape& get(int32_t shapeId) noexcept;
    // Block::getBlockIndexList: the (dx, dy) list, anchor (0, 0) first.
    static std::span<const CellOffset> getBlockIndexList(int32_t shapeId) noexcept { return get(shapeId).offsets(); }
    static bool contains(int32_t shapeId) noexcept;

    // Bit x * 8 + y is set when the shape fits with its anchor on (x, y), given `acceptMask`
    // (bit i set when square i accepts a cell).
    static uint64_t fitMask(const Shape& shape, uint64_t acceptMask) noexcept
    {
        uint64_t fits = ~uint64_t{0};
        for (uint8_t i = 0; i < shape.count && fits; ++i) {
            const FitStep& step = shape.fit[i];
            const uint64_t moved = step.shift >= 0 ? acceptMask >> step.shift : acceptMask << -step.shift;
            fits &= moved & step.rowMask;
        }
        return fits;
    }
};

} // namespace tess::rules
