/*
 * Builds the piece shapes at compile time, storing for each cell its offset and the shift and row
 * mask that ShapeTable::fitMask applies to all anchors at once. Lookup is a linear scan by id over
 * that table. An id that is not found gives the single cell.
 */
#include "gameplay/rules/ShapeTable.h"

#include <initializer_list>

namespace tess::rules {
namespace {

// Rows y for which y + dy stays within 0..7, repeated in each column byte. Without this mask a
// cell past the top or bottom row would be read from the neighbouring column. For dy = -1, lo is 1
// and hi is 7, giving 0xFE per column; dy = 2 gives 0x3F.
constexpr uint64_t rowMaskFor(int dy)
{
    const int lo = dy < 0 ? -dy : 0;
    const int hi = dy > 0 ? 7 - dy : 7;
    if (lo > hi) return 0;
    const uint64_t column = ((uint64_t{1} << (hi + 1)) - 1) & ~((uint64_t{1} << lo) - 1);
    return column * 0x0101010101010101ull;
}

constexpr Shape makeShape(int32_t id, std::initializer_list<CellOffset> cells)
{
    Shape shape{};
    shape.id = id;
    for (const CellOffset& c : cells) {
        shape.cells[shape.count] = c;
        // Columns need no mask: a cell beyond the left or right edge shifts in zero bits, so that
        // anchor drops out.
        shape.fit[shape.count] = FitStep{static_cast<int8_t>(8 * c.dx + c.dy), rowMaskFor(c.dy)};
        ++shape.count;
    }
    return shape;
}

constexpr std::array<Shape, ShapeTable::kShapeCount> kShapes{
    makeShape(131, {{0, 0}, {1, 0}, {0, -1}}),
    makeShape(132, {{0, 0}, {0, 1}, {-1, 0}}),
    makeShape(243, {{0, 0}, {-1, -1}, {0, -1}, {1, -1}}),
    makeShape(246, {{0, 0}, {1, 0}, {-1, -1}, {0, -1}}),
    makeShape(247, {{0, 0}, {0, 1}, {1, 0}, {1, -1}}),
    makeShape(311, {{0, 0}}),
    makeShape(391, {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}}),
    makeShape(421, {{0, 0}, {0, 1}}),
    makeShape(422, {{0, 0}, {1, 0}}),
    makeShape(533, {{0, 0}, {0, 1}, {0, -1}}),
    makeShape(534, {{0, 0}, {-1, 0}, {1, 0}}),
    makeShape(641, {{0, 0}, {1, 0}, {0, -1}, {1, -1}}),
    makeShape(644, {{0, 0}, {-1, 0}, {1, 0}, {2, 0}}),
    makeShape(645, {{0, 0}, {0, 1}, {0, -1}, {0, -2}}),
    makeShape(742, {{0, 0}, {-1, 1}, {-1, 0}, {1, 0}}),
    makeShape(753, {{0, 0}, {-2, 0}, {-1, 0}, {0, -1}, {0, -2}}),
    makeShape(851, {{0, 0}, {0, 2}, {0, 1}, {0, -1}, {0, -2}}),
    makeShape(852, {{0, 0}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}}),
};

// Zero-based position of id 311 in kShapes; it must follow when a shape is inserted before it.
constexpr int kSingleCellSlot = 5;
static_assert(kShapes[kSingleCellSlot].id == ShapeTable::kSingleCell);

constexpr int slotOf(int32_t id)
{
    for (int i = 0; i < ShapeTable::kShapeCount; ++i)
        if (kShapes[static_cast<std::size_t>(i)].id == id) return i;
    return -1;
}

} // namespace

const Shape& ShapeTable::get(int32_t shapeId) noexcept
{
    const int slot = slotOf(shapeId);
    return kShapes[static_cast<std::size_t>(slot < 0 ? kSingleCellSlot : slot)];
}

bool ShapeTable::contains(int32_t shapeId) noexcept { return slotOf(shapeId) >= 0; }

} // namespace tess::rules
