/*
 * Holds the squares and score, tells where pieces fit and carries out drops. A single place is
 * tested cell by cell; questions about the whole board go through 64-bit masks. setDropBlock
 * places the cells, finds full lines, numbers the ripple, scores, and then calls clearBoardLine,
 * which works from the marks the earlier steps left on the squares. markDeleteItem sets the same
 * line marks but removes nothing, so a clearBoardLine call has to follow it. setDropBlock does not
 * test the fit; callers ask isDropAble first.
 */
#include "gameplay/rules/Board.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tess::rules {
namespace {

// A whole-number float index as an int; far-off values map off the board without overflow.
constexpr int kOffBoard = -1000;
int toIndex(float f) noexcept
{
    // Written as a negated range so that NaN, which fails both comparisons, is caught too;
    // converting NaN or a huge float to int is undefined.
    if (!(f > -1.0e6f && f < 1.0e6f)) return kOffBoard;
    return static_cast<int>(std::trunc(f));
}

// A negative delay is reported as 0 and one above 255 as 255, where a plain cast would wrap.
uint8_t delayByte(int32_t delay) noexcept { return static_cast<uint8_t>(std::clamp(delay, 0, 255)); }

template <class Cells>
bool dropAble(const std::array<Square, 64>& squares, const Cells& cells, int x, int y) noexcept
{
    for (const CellOffset& c : cells) {
        const int cx = x + c.dx;
        const int cy = y + c.dy;
        // Must precede the lookup, since an off-board pair could give the index of some other
        // square or one outside the array.
        if (!Board::onBoard(cx, cy)) return false;
        if (!squares[static_cast<std::size_t>(Board::index(cx, cy))].acceptsCell()) return false;
    }
    return true;
}

} // namespace

void Board::reset() noexcept
{
    _squares = {};
    _score = 0;
}

uint64_t Board::acceptMask() const noexcept
{
    uint64_t mask = 0;
    // Bit i stands for square i. The widening to 64 bits comes before the shift, as a shift of a
    // 32-bit value past bit 31 would be undefined.
    for (int i = 0; i < kSquareCount; ++i) mask |= uint64_t{_squares[static_cast<std::size_t>(i)].acceptsCell()} << i;
    return mask;
}

bool Board::isDropAble(const Piece& piece, int x, int y) const noexcept
{
    return dropAble(_squares, piece.cells(), x, y);
}

bool Board::isDropAble(const Piece& piece, PointF index) const noexcept
{
    return isDropAble(piece, toIndex(index.x), toIndex(index.y));
}

bool Board::isDropAble(int32_t shapeId, int x, int y) const noexcept
{
    return dropAble(_squares, ShapeTable::getBlockIndexList(shapeId), x, y);
}

bool Board::isDropAble(int32_t shapeId, PointF index) const noexcept
{
    return isDropAble(shapeId, toIndex(index.x), toIndex(index.y));
}

bool Board::isPlayAble(int32_t shapeId) const noexcept
{
    return ShapeTable::fitMask(ShapeTable::get(shapeId), acceptMask()) != 0;
}

bool Board::isPlayAble(const Piece& piece) const noexcept { return fitAnchors(piece) != 0; }

bool Board::isPlayAble(const Tray& tray) const noexcept
{
    // The mask is the same for all the pieces, so it is built once. Empty slots are passed over
    // before their shape is dereferenced.
    const uint64_t accept = acceptMask();
    for (const Piece& piece : tray.candidates)
        if (piece.isEnabledBlock() && ShapeTable::fitMask(*piece.shape(), accept) != 0) return true;
    return false;
}

uint64_t Board::fitAnchors(const Piece& piece) const noexcept
{
    if (!piece.isEnabledBlock()) return 0;
    return ShapeTable::fitMask(*piece.shape(), acceptMask());
}

std::optional<BoardIndex> Board::findFirstFit(const Piece& piece) const noexcept
{
    const uint64_t fits = fitAnchors(piece);
    if (fits == 0) return std::nullopt;
    // The lowest set bit is the fit with the smallest x, then the smallest y: bit 19 gives x = 19
    // / 8 = 2 and y = 19 % 8 = 3. Without the test for 0 above, the bit number would be 64 and x
    // would be 8, off the board.
    const int i = std::countr_zero(fits);
    return BoardIndex{static_cast<int8_t>(i / kSize), static_cast<int8_t>(i % kSize)};
}

// A fixed x is a column. All its squares are checked before the first is marked, so a line with a
// gap is left without marks.
int Board::checkBoardLineX(int x) noexcept
{
    if (x < 0 || x >= kSize) return 0;
    for (int y = 0; y < kSize; ++y)
        if (!at(x, y).isFilled()) return 0;
    for (int y = 0; y < kSize; ++y) at(x, y).columnFull = true;
    return 1;
}

int Board::checkBoardLineY(int y) noexcept
{
    if (y < 0 || y >= kSize) return 0;
    for (int x = 0; x < kSize; ++x)
        if (!at(x, y).isFilled()) return 0;
    for (int x = 0; x < kSize; ++x) at(x, y).rowFull = true;
    return 1;
}

// Ripple numbering (once a drop has found its full lines): each other square of the line ends with its distance in
// squares from the newly placed run; walked upwards, then downwards with a fresh counter.
void Board::numberRippleColumn(int x) noexcept
{
    // With new cells at y 3 and 4, the upward walk gives y 5, 6, 7 the delays 1, 2, 3 and the
    // downward walk gives y 2, 1, 0 the same. New cells are not numbered, and a square between two
    // of them keeps the number from the second walk.
    int n = 0;
    bool seen = false;
    for (int y = 0; y < kSize; ++y) {
        Square& s = at(x, y);
        if (s.justPlaced) seen = true;
        else if (seen) s.clearDelay = ++n;
    }
    n = 0;
    seen = false;
    for (int y = kSize - 1; y >= 0; --y) {
        Square& s = at(x, y);
        if (s.justPlaced) seen = true;
        else if (seen) s.clearDelay = ++n;
    }
}

// A square that is not new but lies in both a full row and a full column keeps whichever number
// was written last.
void Board::numberRippleRow(int y) noexcept
{
    int n = 0;
    bool seen = false;
    for (int x = 0; x < kSize; ++x) {
        Square& s = at(x, y);
        if (s.justPlaced) seen = true;
        else if (seen) s.clearDelay = ++n;
    }
    n = 0;
    seen = false;
    for (int x = kSize - 1; x >= 0; --x) {
        Square& s = at(x, y);
        if (s.justPlaced) seen = true;
        else if (seen) s.clearDelay = ++n;
    }
}

int Board::setDropBlock(Piece& piece, int x, int y, DropResult& out) noexcept
{
    out.reset();
    // Set ahead of the early return, so that dropping an empty piece still reports the current
    // score.
    out.score = _score;
    if (!piece.isEnabledBlock()) return 0;

    const int32_t value = piece.shapeId();
    const bool gold = piece.isGold();
    // A span is a view, not a copy, and both loops below read it, so the piece stays untouched
    // until they are done.
    const std::span<const CellOffset> cells = piece.cells();

    // Placement.
    for (const CellOffset& c : cells) {
        // Clamping keeps the index inside the array for any x and y, but it moves an off-board
        // cell onto the edge square instead of refusing it.
        const int tx = std::clamp(x + c.dx, 0, kSize - 1);
        const int ty = std::clamp(y + c.dy, 0, kSize - 1);
        Square& s = at(tx, ty);
        s.hasImage = false; // the existing image (a guide, say) goes
        s.setBlock(value);
        s.justPlaced = true;
        s.gold = gold;
        // A tile keeps the lives it has left under the new block; a plain square starts with one.
        if (s.tile) out.tileCovered = true;
        else s.life = 1;
        out.placed.push_back(PlacedSquare{static_cast<uint8_t>(index(tx, ty)), s.tile});
        ++out.cellsPlaced;
    }

    // Line detection, in slot order.
    for (const CellOffset& c : cells) {
        const int tx = std::clamp(x + c.dx, 0, kSize - 1);
        const int ty = std::clamp(y + c.dy, 0, kSize - 1);
        const BoardIndex point{static_cast<int8_t>(tx), static_cast<int8_t>(ty)};
        const bool columnFull = checkBoardLineX(tx) != 0;
        if (columnFull) {
            // Several cells of one piece can lie in the same full column; it must count once for
            // the bonus.
            if (!out.fullColumns.contains(static_cast<int8_t>(tx))) out.fullColumns.push_back(static_cast<int8_t>(tx));
            numberRippleColumn(tx);
        }
        const bool rowFull = checkBoardLineY(ty) != 0;
        if (rowFull) {
            if (!out.fullRows.contains(static_cast<int8_t>(ty))) out.fullRows.push_back(static_cast<int8_t>(ty));
            numberRippleRow(ty);
            if (columnFull) {
                out.crossingPoints.push_back(point);
                continue;
            }
        }
        if (columnFull != rowFull) out.singleLinePoints.push_back(point);
    }

    // Score.
    out.lines = static_cast<int32_t>(out.fullColumns.size() + out.fullRows.size());
    // Seven or more lines earn the bonus for six. A four-cell piece that fills two lines gains 4 +
    // kLineBonus[2].
    out.bonus = kLineBonus[static_cast<std::size_t>(std::min<int32_t>(out.lines, 6))];
    out.gain = out.cellsPlaced + out.bonus;
    _score += out.gain;
    out.score = _score;

    // Places the bonus at the average of the crossings, or of the single-line cells if nothing
    // crosses, in board units: crossings at (2, 3) and (2, 5) give (2, 4). Without a full line
    // both lists are empty and the point stays as reset.
    const auto& points = out.crossingPoints.empty() ? out.singleLinePoints : out.crossingPoints;
    if (!points.empty()) {
        float sx = 0, sy = 0;
        for (const BoardIndex& p : points) {
            sx += p.x;
            sy += p.y;
        }
        const float n = static_cast<float>(points.size());
        out.bonusPoint = {sx / n, sy / n};
    }

    piece.clearBlock();
    // Runs even without a full line, because it also takes the justPlaced marks off. It has to
    // follow the scoring, as it removes the line marks.
    clearBoardLine(out.clear);
    return out.cellsPlaced;
}

int Board::setDropBlock(Piece& piece, PointF index, DropResult& out) noexcept
{
    return setDropBlock(piece, toIndex(index.x), toIndex(index.y), out);
}

DropResult Board::setDropBlock(Piece& piece, int x, int y) noexcept
{
    DropResult out;
    setDropBlock(piece, x, y, out);
    return out;
}

DropResult Board::setDropBlock(Piece& piece, PointF index) noexcept
{
    DropResult out;
    setDropBlock(piece, index, out);
    return out;
}

void Board::clearBoardLine(ClearResult& out) noexcept
{
    out.reset();
    auto countHit = [&out](const Square& s, int i) {
        // Called before the life is taken, hence the life - 1 for what remains after this hit.
        out.hits.push_back(Hit{static_cast<uint8_t>(i), delayByte(s.clearDelay), s.tile, s.value, s.life - 1});
        if (s.value == kStone) ++out.stoneHits;
        if (s.tile) ++out.tileHits;
        // The hundreds give the colour: value 305 is colour 3 and counts at index 2. A coloured
        // block on a tile counts for both.
        const int32_t colour = s.value / 100;
        if (colour >= 1 && colour <= 8) ++out.colorHits[static_cast<std::size_t>(colour - 1)];
    };

    for (int i = 0; i < kSquareCount; ++i) {
        Square& s = _squares[static_cast<std::size_t>(i)];
        const uint8_t delay = delayByte(s.clearDelay);
        if ((s.rowFull || s.columnFull) && s.value != kFixedBlock) {
            // A square in a full row and a full column can be hit twice: life 3 drops to 1, but
            // life 1 is used up by the row and the column hit is not counted.
            if (s.rowFull && s.life > 0) {
                countHit(s, i);
                --s.life;
            }
            if (s.columnFull && s.life > 0) {
                countHit(s, i);
                --s.life;
            }
            // The tile outlives the hit but its block does not. A tile whose last life went keeps
            // its value here and is destroyed further down.
            if (s.tile && s.life > 0) {
                // The data turns back into a bare tile at once; the images follow after the delay.
                s.value = kTile;
                s.revertTile();
                out.tilesToRevert.push_back(TileRevert{static_cast<uint8_t>(i), delay, s.life});
            }
            if (s.value == kStone) {
                out.effects.push_back(Effect{static_cast<uint8_t>(i), delay, BreakEffect::Stone});
                // One bit for each delay from 0 to 7, so stones breaking at the same moment share
                // a bit. Other delays would not fit the eight bits and leave none.
                if (s.clearDelay >= 0 && s.clearDelay < 8)
                    out.stoneSoundMask |= static_cast<uint8_t>(1u << s.clearDelay);
            } else if (s.tile) {
                out.effects.push_back(Effect{static_cast<uint8_t>(i), delay, BreakEffect::Ice});
                if (s.clearDelay >= 0 && s.clearDelay < 8) out.iceSoundMask |= static_cast<uint8_t>(1u << s.clearDelay);
            }
            s.rowFull = false;
            s.columnFull = false;
        }
        s.justPlaced = false;
        // What has a life left stays, reverted tiles included; the rest is reported before
        // clearCell empties it.
        if (s.life >= 1 || s.value == kEmpty) continue;

        // Destroyed.
        out.destroyed.push_back(
            Destroyed{static_cast<uint8_t>(i), delay, s.value != kStone && !s.tile, s.gold, s.hasImage, s.value});
        if (s.gold) out.coins.push_back(Coin{static_cast<uint8_t>(i), delay});
        s.clearCell();
    }
}

ClearResult Board::clearBoardLine() noexcept
{
    ClearResult out;
    clearBoardLine(out);
    return out;
}

OutlineResult Board::showRemoveableOutline(const Piece& piece, int x, int y) noexcept
{
    // Comes before the test for an empty piece, so such a call also wipes the previous outline.
    resetOutlineEffect();
    OutlineResult out;
    if (!piece.isEnabledBlock()) return out;
    for (const CellOffset& c : piece.cells())
        if (onBoard(x + c.dx, y + c.dy)) at(x + c.dx, y + c.dy).covered = true;

    // A bare tile fills its place only if the piece would cover it. All covered marks are set
    // before the first test, so cells of the piece can complete a line together.
    auto completes = [](const Square& s) { return s.covered || (s.life >= 1 && s.value != kTile); };
    for (const CellOffset& c : piece.cells()) {
        const int cx = x + c.dx;
        const int cy = y + c.dy;
        if (!onBoard(cx, cy)) continue;
        bool row = true;
        bool column = true;
        for (int k = 0; k < kSize; ++k) {
            row = row && completes(at(k, cy));
            column = column && completes(at(cx, k));
        }
        // Bit cy stands for row cy, so row 5 sets 0x20. Further cells in the same row set the same
        // bit again without effect.
        if (row) out.rowMask |= static_cast<uint8_t>(1u << cy);
        if (column) out.columnMask |= static_cast<uint8_t>(1u << cx);
    }
    return out;
}

OutlineResult Board::showRemoveableOutline(const Piece& piece, PointF index) noexcept
{
    return showRemoveableOutline(piece, toIndex(index.x), toIndex(index.y));
}

void Board::resetOutlineEffect() noexcept
{
    for (Square& s : _squares) s.covered = false;
}

bool Board::markDeleteItem(int x, int y) noexcept
{
    if (!onBoard(x, y)) return false;
    // Bare tiles are left out, so they lose no life; a tile with a block on it carries the block's
    // value and is marked.
    auto markable = [](const Square& s) { return s.value != kEmpty && s.value != kFixedBlock && s.value != kTile; };
    for (int k = 0; k < kSize; ++k) {
        // Unlike a drop, this marks lines with gaps too. The square at (x, y) can get both marks
        // and then take two hits in the clear.
        if (markable(at(k, y))) at(k, y).rowFull = true;
        if (markable(at(x, k))) at(x, k).columnFull = true;
    }
    return true;
}

} // namespace tess::rules
