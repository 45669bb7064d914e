/*
 * Pins the table of the eighteen shapes: the exact cells of each id, the answer for unknown ids,
 * and the digits of an id that match its shape. Cells are offsets from an anchor cell, which is
 * itself the first entry, so a change in their order fails as surely as a wrong cell.
 */
#include "gameplay/rules/ShapeTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace tess::rules {
namespace {

using Cells = std::vector<CellOffset>;

// An id with its expected cells in table order, each an x and y offset from the anchor.
struct ShapeCase {
    int32_t id;
    Cells cells;
};

class ShapeTableCase : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTableCase, ListsTheCellsOfPart11InOrder)
{
    const ShapeCase& c = GetParam();
    const auto list = ShapeTable::getBlockIndexList(c.id);
    // Compares whole sequences, so missing, extra or reordered cells all fail.
    EXPECT_EQ(Cells(list.begin(), list.end()), c.cells);
    EXPECT_EQ(list.front(), (CellOffset{0, 0})) << "the anchor comes first";
    EXPECT_TRUE(ShapeTable::contains(c.id));
}

// Offsets may be negative, as the anchor need not be a corner: 391 lies around its centre, and 852
// reaches two cells to either side. The lambda names each case after its id.
INSTANTIATE_TEST_SUITE_P(
    AllEighteen, ShapeTableCase,
    ::testing::Values(
        ShapeCase{131, {{0, 0}, {1, 0}, {0, -1}}}, ShapeCase{132, {{0, 0}, {0, 1}, {-1, 0}}},
        ShapeCase{243, {{0, 0}, {-1, -1}, {0, -1}, {1, -1}}}, ShapeCase{246, {{0, 0}, {1, 0}, {-1, -1}, {0, -1}}},
        ShapeCase{247, {{0, 0}, {0, 1}, {1, 0}, {1, -1}}}, ShapeCase{311, {{0, 0}}},
        ShapeCase{391, {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}}},
        ShapeCase{421, {{0, 0}, {0, 1}}}, ShapeCase{422, {{0, 0}, {1, 0}}}, ShapeCase{533, {{0, 0}, {0, 1}, {0, -1}}},
        ShapeCase{534, {{0, 0}, {-1, 0}, {1, 0}}}, ShapeCase{641, {{0, 0}, {1, 0}, {0, -1}, {1, -1}}},
        ShapeCase{644, {{0, 0}, {-1, 0}, {1, 0}, {2, 0}}}, ShapeCase{645, {{0, 0}, {0, 1}, {0, -1}, {0, -2}}},
        ShapeCase{742, {{0, 0}, {-1, 1}, {-1, 0}, {1, 0}}},
        ShapeCase{753, {{0, 0}, {-2, 0}, {-1, 0}, {0, -1}, {0, -2}}},
        ShapeCase{851, {{0, 0}, {0, 2}, {0, 1}, {0, -1}, {0, -2}}},
        ShapeCase{852, {{0, 0}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}}}),
    [](const auto& p) { return std::to_string(p.param.id); });

TEST(ShapeTable, UnknownIdsGiveTheSingleCell)
{
    // Includes 0, a negated id, a neighbour of a real id and a plain colour value. All get one
    // usable cell, so only contains() tells them apart from the real 311.
    for (int32_t id : {0, 999, -311, 312, 100}) {
        const auto list = ShapeTable::getBlockIndexList(id);
        ASSERT_EQ(list.size(), 1u) << id;
        EXPECT_EQ(list[0], (CellOffset{0, 0}));
        EXPECT_FALSE(ShapeTable::contains(id));
    }
}

TEST(ShapeTable, IdsEncodeColourAndCellCount)
{
    for (int32_t id : ShapeTable::kAllIds) {
        // The middle digit is the cell count and the first digit the colour: 852 has 5 cells and
        // colour 8, 311 has 1 cell and colour 3.
        EXPECT_EQ(static_cast<int>(ShapeTable::get(id).count), (id / 10) % 10) << id;
        EXPECT_GE(id / 100, 1);
        EXPECT_LE(id / 100, 8);
    }
}

} // namespace
} // namespace tess::rules
