/*
 * Converts between board indices and design positions in 82-unit squares; only pos2index applies
 * the board origin.
 */
#include "gameplay/rules/BoardGeometry.h"

#include <cmath>

namespace tess::rules {

PointF index2pos(PointF index) noexcept
{
    return {index.x * kCellSize + kCellSize / 2, index.y * kCellSize + kCellSize / 2};
}

PointF pos2index(PointF position) noexcept
{
    float fx = (position.x - kBoardOrigin.x) / kCellSize;
    float fy = (position.y - kBoardOrigin.y) / kCellSize;
    // Truncation rounds toward zero, so -0.13 would land on column 0; shifted to -1.13 it gives
    // -1.
    if (fx < 0) fx -= 1;
    if (fy < 0) fy -= 1;
    return {std::trunc(fx), std::trunc(fy)};
}

bool isOnBoard(PointF index) noexcept { return index.x >= 0 && index.x < 8 && index.y >= 0 && index.y < 8; }

} // namespace tess::rules
