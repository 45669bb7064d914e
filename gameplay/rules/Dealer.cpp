/*
 * Builds the list of dealable shapes and draws trays of three from it. The board is reduced once
 * to a mask of accepting squares, and each draw is tested against that mask until one is accepted
 * or the bound is reached. setExcludedShapes only stores its ids, so setCreateAbleBlockList must
 * run afterwards for them to take effect.
 */
#include "gameplay/rules/Dealer.h"

namespace tess::rules {

void Dealer::setCreateAbleBlockList()
{
    std::array<bool, ShapeTable::kShapeCount> removed{};
    for (int32_t id : _excludedShapes) {
        for (std::size_t i = 0; i < ShapeTable::kAllIds.size(); ++i) {
            // Skipping removed entries lets a repeated excluded id take out the next equal entry,
            // if there is one.
            if (!removed[i] && ShapeTable::kAllIds[i] == id) {
                removed[i] = true;
                break;
            }
        }
    }
    _dealList.clear();
    for (std::size_t i = 0; i < ShapeTable::kAllIds.size(); ++i)
        if (!removed[i]) _dealList.push_back(ShapeTable::kAllIds[i]);
}

DealResult Dealer::drawDPBlock(const Board& board, Random& random) const
{
    DealResult result;
    const uint64_t accept = board.acceptMask();
    const DealResult singles{
        {ShapeTable::kSingleCell, ShapeTable::kSingleCell, ShapeTable::kSingleCell}, 0, false, false};
    // No square accepts a cell: no draw can ever fit (an unbounded redraw would never end).
    if (ShapeTable::fitMask(ShapeTable::get(ShapeTable::kSingleCell), accept) == 0) {
        result = singles;
        result.boardDead = true;
        return result;
    }
    // Guard: an empty deal list (only possible by hand) deals single cells.
    if (_dealList.empty()) {
        result = singles;
        result.draws = 1;
        return result;
    }

    const auto size = static_cast<unsigned long>(_dealList.size());
    for (int draw = 1; draw <= kMaxDraws; ++draw) {
        bool fits = false;
        for (std::size_t slot = 0; slot < 3; ++slot) {
            const int32_t id = _dealList[static_cast<unsigned long>(random.next()) % size];
            result.ids[slot] = id;
            // One fitting piece is enough, so testing stops at the first; the other slots may hold
            // shapes that do not fit now.
            if (!fits) fits = ShapeTable::fitMask(ShapeTable::get(id), accept) != 0;
        }
        const bool equal = result.ids[0] == result.ids[1] && result.ids[1] == result.ids[2];
        if (fits && !(equal && result.ids[0] != ShapeTable::kSingleCell)) {
            result.draws = draw;
            return result;
        }
    }
    // Single cells are known to fit from the check above. A list holding just one other shape ends
    // here, since its three ids are equal in every draw.
    result = singles;
    result.draws = kMaxDraws;
    result.fallback = true;
    return result;
}

DealResult Dealer::createDPBlock(const Board& board, Random& random, Tray& tray) const
{
    for (Piece& piece : tray.candidates) piece.clearBlock();
    const DealResult result = drawDPBlock(board, random);
    // createBlock also resets the coin, so coins can be set only after this.
    for (std::size_t slot = 0; slot < 3; ++slot) tray[slot].createBlock(result.ids[slot]);
    return result;
}

} // namespace tess::rules
