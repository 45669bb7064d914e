#include "gameplay/rules/PlainBoard.h"

#include <bit>

namespace tess::rules {
namespace {

constexpr uint64_t kLowBitOfEachColumn = 0x0101010101010101ull;

bool isEmptySquare(const Square& s) noexcept { return s.value == kEmpty && s.life == 0 && !s.hasImage && !s.tile; }

bool isOrdinaryBlock(const Square& s) noexcept
{
    return s.hasImage && s.life == 1 && !s.tile && s.value != kEmpty && s.value != kStone && s.value != kFixedBlock &&
           s.value != kTile;
}

// Bit 8 * x set when the whole byte of column x is set in `mask`.
uint64_t fullColumnBits(uint64_t mask) noexcept
{
    mask &= mask >> 4;
    mask &= mask >> 2;
    mask &= mask >> 1;
    return mask & kLowBitOfEachColumn;
}

// Bit 8 * x set when column x has any bit set in `mask`.
uint64_t anyColumnBits(uint64_t mask) noexcept
{
    mask |= mask >> 4;
    mask |= mask >> 2;
    mask |= mask >> 1;
    return mask & kLowBitOfEachColumn;
}

// Bit y set when row y is set in every column of `mask`.
uint64_t fullRowBits(uint64_t mask) noexcept
{
    mask &= mask >> 32;
    mask &= mask >> 16;
    mask &= mask >> 8;
    return mask & 0xFF;
}

// Bit y set when row y is set in some column of `mask`.
uint64_t anyRowBits(uint64_t mask) noexcept
{
    mask |= mask >> 32;
    mask |= mask >> 16;
    mask |= mask >> 8;
    return mask & 0xFF;
}

} // namespace

std::optional<PlainBoard> PlainBoard::from(const Board& board) noexcept
{
    uint64_t filled = 0;
    for (int i = 0; i < Board::kSquareCount; ++i) {
        const Square& s = board[i];
        if (isOrdinaryBlock(s)) filled |= uint64_t{1} << i;
        else if (!isEmptySquare(s)) return std::nullopt;
    }
    return PlainBoard(filled);
}

uint64_t PlainBoard::cellsAt(const Shape& shape, int anchor) noexcept
{
    uint64_t cells = 0;
    for (const CellOffset& c : shape.offsets()) cells |= uint64_t{1} << (anchor + 8 * c.dx + c.dy);
    return cells;
}

int PlainBoard::drop(const Shape& shape, int anchor) noexcept
{
    const uint64_t cells = cellsAt(shape, anchor);
    _filled |= cells;
    // Only the lines through the placed cells are tested, as the drop tests them.
    const uint64_t columns = fullColumnBits(_filled) & anyColumnBits(cells);
    const uint64_t rows = fullRowBits(_filled) & anyRowBits(cells);
    _filled &= ~(columns * 0xFF | rows * kLowBitOfEachColumn);
    return std::popcount(columns) + std::popcount(rows);
}

} // namespace tess::rules
