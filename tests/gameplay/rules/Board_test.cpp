/*
 * Exercises the board rules from the fit test to the clearing pass. A drop writes the piece's
 * cells, finds the completed rows and columns, adds the score and then runs the pass that takes
 * lives from the marked squares. Its result carries the placed squares, lines, bonus and clear
 * report, so most tests build a board, make one drop and compare both the result and the squares
 * left behind. setDropBlock does not test the fit itself, so isDropAble has to be asked first.
 * Some tests set the marks by hand and call clearBoardLine directly.
 */
#include "gameplay/rules/Board.h"

#include "RulesTestUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace tess::rules {
namespace {

using test::boardFromPicture;
using test::fullBoardExcept;
using ::testing::ElementsAre;

// Copies a result list into a std::vector, so the gmock matchers can compare its contents and
// order.
template <class List>
auto toVector(const List& list)
{
    return std::vector<typename List::value_type>(list.begin(), list.end());
}

// Squares are numbered column by column, index = x * 8 + y, so index / 8 gives x and index % 8
// gives y.
int idx(int x, int y) { return Board::index(x, y); }

// --- fit ------------------------------------------------------------------------------------

TEST(BoardFit, PieceCellsMustLandOnTheBoard)
{
    // The anchor is a cell inside the piece, not its corner. Shape 391 reaches one square to each
    // side, so its anchors run from 1 to 6. The flat five 852 reaches two squares sideways, so its
    // x runs from 2 to 5 while y may be any row.
    Board board;
    EXPECT_FALSE(board.isDropAble(391, 0, 0));
    EXPECT_TRUE(board.isDropAble(391, 1, 1));
    EXPECT_TRUE(board.isDropAble(391, 6, 6));
    EXPECT_FALSE(board.isDropAble(391, 7, 6));
    EXPECT_FALSE(board.isDropAble(311, -1, 0));
    EXPECT_FALSE(board.isDropAble(311, 8, 0));
    EXPECT_TRUE(board.isDropAble(852, 2, 0));
    EXPECT_FALSE(board.isDropAble(852, 1, 0));
    EXPECT_FALSE(board.isDropAble(Piece(852), PointF{6, 0}));
    EXPECT_TRUE(board.isDropAble(Piece(852), PointF{5, 7}));
    // This value is far outside the range of int, where a float conversion is undefined in C++, so
    // it has to be refused before any cell is computed.
    EXPECT_FALSE(board.isDropAble(Piece(311), PointF{1.0e30f, 0}));
    EXPECT_TRUE(board.isDropAble(Piece{}, 3, 3)) << "an empty piece has no cell that can fail";
    EXPECT_FALSE(board.isPlayAble(Piece{})) << "but an empty piece never counts as playable";
}

TEST(BoardFit, OccupiedSquaresRefuseTilesAccept)
{
    // The last string is row 0 and the first is row 7. Here (1, 0) holds a block and (2, 0) a
    // tile, so the pair 422 fails at x = 0, where it touches the block, and fits at x = 2.
    Board board = boardFromPicture(
        {"........", "........", "........", "........", "........", "........", "........", ".XT....."});
    EXPECT_FALSE(board.isDropAble(311, 1, 0));
    EXPECT_TRUE(board.isDropAble(311, 2, 0));
    EXPECT_FALSE(board.isDropAble(422, 0, 0));
    EXPECT_TRUE(board.isDropAble(422, 2, 0));
}

// The bit-board isPlayAble agrees with the plain 64-anchor scan on random boards.
TEST(BoardFit, IsPlayAbleMatchesTheAnchorScan)
{
    // A fixed seed gives the same boards on each run, so a reported shape and round can be
    // reproduced.
    std::mt19937 gen(7);
    for (int round = 0; round < 400; ++round) {
        Board board;
        // The density runs from 0 to 99 percent, which covers nearly empty boards as well as
        // crowded ones. Some of the squares left open become tiles, which must count as free.
        const int density = static_cast<int>(gen() % 100);
        for (Square& s : board.squares()) {
            const int r = static_cast<int>(gen() % 100);
            if (r < density) s.setBlock((r % 3 == 0) ? kStone : 100, 1);
            else if (r % 7 == 0) s.setBlock(kTile, 2);
        }
        for (int32_t id : ShapeTable::kAllIds) {
            // Bit Board::index(x, y) stands for the anchor (x, y). Comparing whole masks catches a
            // wrong anchor even when the yes-or-no answer would agree.
            uint64_t expected = 0;
            for (int x = 0; x < 8; ++x)
                for (int y = 0; y < 8; ++y)
                    if (board.isDropAble(id, x, y)) expected |= uint64_t{1} << Board::index(x, y);
            ASSERT_EQ(board.fitAnchors(Piece(id)), expected) << "shape " << id << " round " << round;
            ASSERT_EQ(board.isPlayAble(id), expected != 0);
        }
    }
}

TEST(BoardFit, IsPlayAbleOfATrayLooksAtEnabledPiecesOnly)
{
    // The single hole at (3, 3) is too small for 391 and 852, so the tray becomes playable when
    // 311 joins it. A tray of empty pieces is not playable, although an empty piece passes
    // isDropAble.
    Board board = fullBoardExcept({{3, 3}});
    Tray tray;
    EXPECT_FALSE(board.isPlayAble(tray));
    tray[0].createBlock(391);
    tray[1].createBlock(852);
    EXPECT_FALSE(board.isPlayAble(tray));
    tray[2].createBlock(311);
    EXPECT_TRUE(board.isPlayAble(tray));
    EXPECT_EQ(board.findFirstFit(tray[2]), (BoardIndex{3, 3}));
    EXPECT_FALSE(board.findFirstFit(tray[0]).has_value());
}

// --- line bonus -----------------------------------------------------------------------------

struct BonusCase {
    const char* name;
    int32_t shape;
    int ax, ay;
    std::vector<int> rows;    // rows to complete apart from the piece
    std::vector<int> columns; // columns to complete apart from the piece
    int lines;
    int gain;
};

class LineBonus : public ::testing::TestWithParam<BonusCase> {};

TEST_P(LineBonus, GainIsCellsPlusTheBonusOfTheLines)
{
    const BonusCase& c = GetParam();
    Board board;
    // These squares stay open while the lines are filled, so the piece itself completes them. A
    // set also makes the cell count independent of the order of the offsets.
    std::set<int> pieceSquares;
    for (const CellOffset& o : ShapeTable::getBlockIndexList(c.shape))
        pieceSquares.insert(idx(c.ax + o.dx, c.ay + o.dy));
    for (int y : c.rows)
        for (int x = 0; x < 8; ++x)
            if (!pieceSquares.count(idx(x, y))) board.at(x, y).setBlock(100);
    for (int x : c.columns)
        for (int y = 0; y < 8; ++y)
            if (!pieceSquares.count(idx(x, y))) board.at(x, y).setBlock(100);
    board.setScore(100);

    Piece piece(c.shape);
    ASSERT_TRUE(board.isDropAble(piece, c.ax, c.ay));
    // The drop empties the piece passed in, so the expected cell count comes from pieceSquares and
    // not from the piece.
    const DropResult r = board.setDropBlock(piece, c.ax, c.ay);
    EXPECT_EQ(r.cellsPlaced, static_cast<int>(pieceSquares.size()));
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_EQ(r.bonus, kLineBonus[static_cast<std::size_t>(c.lines)]);
    EXPECT_EQ(r.gain, c.gain);
    EXPECT_EQ(r.score, 100 + c.gain);
    EXPECT_EQ(board.score(), 100 + c.gain);
    EXPECT_FALSE(piece.isEnabledBlock()) << "the dropped piece is emptied";
    if (c.lines > 0) {
        // Every square of a full line is empty after the pass (nothing else was on them).
        for (int y : c.rows)
            for (int x = 0; x < 8; ++x) EXPECT_EQ(board.at(x, y), Square{}) << x << "," << y;
        for (int x : c.columns)
            for (int y = 0; y < 8; ++y) EXPECT_EQ(board.at(x, y), Square{}) << x << "," << y;
    }
}

// The bonus for one to six lines is 10, 30, 60, 120, 240 and 480. For example, 391 has 9 cells and
// completes three rows and three columns, so it gains 9 + 480 = 489. The flat five reaches six
// lines through one row and five columns: 5 + 480 = 485.
INSTANTIATE_TEST_SUITE_P(ZeroToSix, LineBonus,
                         ::testing::Values(BonusCase{"none", 311, 4, 4, {}, {}, 0, 1},
                                           BonusCase{"one", 311, 3, 0, {0}, {}, 1, 11},
                                           BonusCase{"twoCrossing", 311, 0, 0, {0}, {0}, 2, 31},
                                           BonusCase{"three", 533, 0, 1, {0, 1, 2}, {}, 3, 63},
                                           BonusCase{"four", 645, 5, 3, {1, 2, 3, 4}, {}, 4, 124},
                                           BonusCase{"five", 851, 7, 4, {2, 3, 4, 5, 6}, {}, 5, 245},
                                           BonusCase{"six3x3", 391, 1, 1, {0, 1, 2}, {0, 1, 2}, 6, 489},
                                           BonusCase{"sixFlatFive", 852, 4, 6, {6}, {2, 3, 4, 5, 6}, 6, 245 + 240},
                                           BonusCase{"sixCorner", 753, 6, 6, {4, 5, 6}, {4, 5, 6}, 6, 485}),
                         [](const auto& p) { return std::string(p.param.name); });

// An empty piece passes the fit test anywhere, so the drop itself must leave the board unchanged,
// score included.
TEST(BoardDrop, EmptyPieceDoesNothing)
{
    Board board;
    Piece piece;
    const Board before = board;
    const DropResult r = board.setDropBlock(piece, 3, 3);
    EXPECT_EQ(r.cellsPlaced, 0);
    EXPECT_EQ(board, before);
}

TEST(BoardDrop, PlacedSquaresTakeTheShapeIdAndLifeOne)
{
    Board board;
    Piece piece(641);
    const DropResult r = board.setDropBlock(piece, 2, 5);
    EXPECT_EQ(r.gain, 4);
    // The placed squares come in the order of the shape's cells, starting with the anchor. The
    // flag tells whether the cell landed on a tile.
    EXPECT_THAT(toVector(r.placed), ElementsAre(PlacedSquare{static_cast<uint8_t>(idx(2, 5)), false},
                                                PlacedSquare{static_cast<uint8_t>(idx(3, 5)), false},
                                                PlacedSquare{static_cast<uint8_t>(idx(2, 4)), false},
                                                PlacedSquare{static_cast<uint8_t>(idx(3, 4)), false}));
    for (auto [x, y] : {std::pair{2, 5}, {3, 5}, {2, 4}, {3, 4}}) {
        const Square& s = board.at(x, y);
        EXPECT_EQ(s.value, 641);
        EXPECT_EQ(s.life, 1);
        EXPECT_TRUE(s.hasImage);
        EXPECT_FALSE(s.justPlaced) << "cleared by the pass that follows the drop";
    }
    EXPECT_FALSE(r.anyLine());
    EXPECT_TRUE(r.clear.destroyed.empty());
}

// An overhanging piece is not refused. Both cells end up on (7, 0), yet cellsPlaced still counts
// two, so a caller that skips isDropAble gets points for a square that was not filled.
TEST(BoardDrop, TargetsAreClampedIntoTheBoard)
{
    Board board;
    Piece piece(422);
    const DropResult r = board.setDropBlock(piece, 7, 0); // (8, 0) clamps onto (7, 0)
    EXPECT_EQ(r.cellsPlaced, 2);
    EXPECT_EQ(board.at(7, 0).value, 422);
}

// --- crossings and bonus point --------------------------------------------------------------

TEST(BoardDrop, SingleCellAtACrossingScoresTwoLinesAndShowsTheBonusThere)
{
    Board board;
    // Fills row 2 and column 5 except for their shared square (5, 2), so one cell completes both
    // lines.
    for (int k = 0; k < 8; ++k) {
        if (k != 5) board.at(k, 2).setBlock(100);
        if (k != 2) board.at(5, k).setBlock(100);
    }
    Piece piece(311);
    const DropResult r = board.setDropBlock(piece, 5, 2);
    EXPECT_EQ(r.gain, 1 + 30);
    EXPECT_THAT(toVector(r.fullColumns), ElementsAre(5));
    EXPECT_THAT(toVector(r.fullRows), ElementsAre(2));
    // A cell that completes both its row and its column is listed as a crossing and not as a
    // single-line point. The bonus is shown at the crossing.
    EXPECT_THAT(toVector(r.crossingPoints), ElementsAre(BoardIndex{5, 2}));
    EXPECT_TRUE(r.singleLinePoints.empty());
    EXPECT_EQ(r.bonusPoint, (PointF{5, 2}));
}

TEST(BoardDrop, BonusPointIsTheMeanOfSingleLinePointsWithoutCrossings)
{
    Board board;
    for (int y = 0; y < 3; ++y)
        for (int x = 1; x < 8; ++x) board.at(x, y).setBlock(100);
    Piece piece(533);
    const DropResult r = board.setDropBlock(piece, 0, 1);
    EXPECT_THAT(toVector(r.fullRows), ElementsAre(1, 2, 0)) << "in the piece's slot order";
    // Each cell completes one row and no column, so the three cells are single-line points. The
    // mean of y = 1, 2 and 0 is 1, which puts the bonus at (0, 1).
    EXPECT_THAT(toVector(r.singleLinePoints), ElementsAre(BoardIndex{0, 1}, BoardIndex{0, 2}, BoardIndex{0, 0}));
    EXPECT_EQ(r.bonusPoint, (PointF{0, 1}));
}

TEST(BoardDrop, NineCrossingsOfTheSquarePiece)
{
    Board board;
    // Fills the parts of rows 0 to 2 and columns 0 to 2 that lie outside the 3x3 corner, which the
    // piece then covers.
    for (int k = 3; k < 8; ++k)
        for (int j = 0; j < 3; ++j) {
            board.at(k, j).setBlock(100);
            board.at(j, k).setBlock(100);
        }
    Piece piece(391);
    const DropResult r = board.setDropBlock(piece, 1, 1);
    EXPECT_EQ(r.crossingPoints.size(), 9u);
    EXPECT_EQ(r.bonusPoint, (PointF{1, 1}));
    EXPECT_EQ(r.gain, 489);
    // Nine squares under the piece, 15 in the rest of the rows and 15 in the rest of the columns.
    // The crossings lie in two full lines but are destroyed once.
    EXPECT_EQ(r.clear.destroyed.size(), 9u + 15u + 15u);
}

// --- ripple ---------------------------------------------------------------------------------

TEST(BoardDrop, RippleDelayIsTheDistanceFromThePlacedRun)
{
    Board board;
    for (int x = 0; x < 8; ++x)
        if (x != 3 && x != 4) board.at(x, 0).setBlock(100);
    Piece piece(422);
    const DropResult r = board.setDropBlock(piece, 3, 0);
    // The -1 marks columns without a report, so a square missing from the list fails the
    // comparison.
    std::vector<int> delayAt(8, -1);
    for (const Destroyed& d : r.clear.destroyed) delayAt[static_cast<std::size_t>(d.index / 8)] = d.delay;
    // The pair covers x = 3 and 4, which start at once. The others wait by their distance to the
    // nearer end, so x = 0 waits three steps.
    EXPECT_THAT(delayAt, ElementsAre(3, 2, 1, 0, 0, 1, 2, 3));
    // The report's seconds: 0.05 s per square.
    EXPECT_FLOAT_EQ(static_cast<float>(delayAt[0]) * kRippleStep, 0.15f);
}

TEST(BoardDrop, RippleAlongAColumnFromTheTop)
{
    Board board;
    for (int y = 0; y < 7; ++y) board.at(6, y).setBlock(100);
    Piece piece(311);
    const DropResult r = board.setDropBlock(piece, 6, 7);
    ASSERT_EQ(r.clear.destroyed.size(), 8u);
    // The piece lands at y = 7 and the ripple runs down from there, so the square at y = 0 waits
    // seven steps.
    for (const Destroyed& d : r.clear.destroyed) EXPECT_EQ(d.delay, 7 - d.index % 8) << int{d.index};
}

// --- fixed blocks, stones, tiles ------------------------------------------------------------

TEST(BoardClear, FixedBlockCompletesALineAndStays)
{
    Board board = boardFromPicture(
        {"........", "........", "........", "........", "........", "........", "........", ".XXXFXXX"});
    Piece piece(311);
    const DropResult r = board.setDropBlock(piece, 0, 0);
    EXPECT_EQ(r.lines, 1);
    EXPECT_EQ(board.at(4, 0).value, kFixedBlock);
    EXPECT_EQ(board.at(4, 0).life, 1);
    EXPECT_TRUE(board.at(4, 0).hasImage);
    for (int x = 0; x < 8; ++x) {
        if (x == 4) continue;
        EXPECT_EQ(board.at(x, 0), Square{}) << x;
    }
    EXPECT_EQ(r.clear.hits.size(), 7u);
    EXPECT_EQ(r.clear.destroyed.size(), 7u);
    for (const Hit& h : r.clear.hits) EXPECT_NE(h.index, idx(4, 0));
}

TEST(BoardClear, StoneLosesOneLifePerCompletedLine)
{
    Board board;
    for (int x = 1; x < 8; ++x) board.at(x, 3).setBlock(100);
    // Replaces the ordinary block at (6, 3), so the row stays complete while one of its squares
    // has more than one life.
    board.at(6, 3).setBlock(kStone, 3);
    Piece piece(311);
    const DropResult r = board.setDropBlock(piece, 0, 3);
    EXPECT_EQ(r.lines, 1);
    EXPECT_EQ(board.at(6, 3).value, kStone);
    EXPECT_EQ(board.at(6, 3).life, 2);
    EXPECT_EQ(r.clear.stoneHits, 1);
    ASSERT_EQ(r.clear.effects.size(), 1u);
    EXPECT_EQ(r.clear.effects[0].kind, BreakEffect::Stone);
    EXPECT_EQ(r.clear.effects[0].index, idx(6, 3));
    // The piece lands at x = 0, so the stone at x = 6 breaks after six steps. The sound mask has
    // one bit per delay, which is why bit 6 is set.
    EXPECT_EQ(r.clear.effects[0].delay, 6);
    EXPECT_EQ(r.clear.stoneSoundMask, 1u << 6);
    EXPECT_EQ(r.clear.destroyed.size(), 7u);
    for (const Destroyed& d : r.clear.destroyed) EXPECT_TRUE(d.flash);
}

TEST(BoardClear, StoneAtTheCrossingOfTwoCompletedLinesLosesTwoLives)
{
    // Piece 247 at (3, 4) fills (3, 4), (3, 5), (4, 4), (4, 3): column 3 and row 3 complete,
    // their crossing (3, 3) is a stone of life 3.
    Board board;
    // Both lines are filled first and the stone is written over the crossing afterwards. Then the
    // three squares the piece needs are opened again.
    for (int k = 0; k < 8; ++k) {
        board.at(3, k).setBlock(100);
        board.at(k, 3).setBlock(100);
    }
    board.at(3, 3).setBlock(kStone, 3);
    board.at(3, 4).clearCell();
    board.at(3, 5).clearCell();
    board.at(4, 3).clearCell();
    Piece piece(247);
    ASSERT_TRUE(board.isDropAble(piece, 3, 4));
    const DropResult r = board.setDropBlock(piece, 3, 4);
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(board.at(3, 3).life, 1);
    EXPECT_EQ(board.at(3, 3).value, kStone);
    EXPECT_EQ(r.clear.stoneHits, 2);
    EXPECT_EQ(board.at(4, 4).value, 247) << "not in a full line";
}

// The stone is removed like a block, but flash is false for it. The report still gives kStone as
// the value, although the square is already empty on the board.
TEST(BoardClear, StoneOfLifeOneIsDestroyedWithoutTheFlash)
{
    Board board = boardFromPicture(
        {"........", "........", "........", "........", "........", "........", "........", ".XXSXXXX"});
    Piece piece(311);
    const DropResult r = board.setDropBlock(piece, 0, 0);
    EXPECT_EQ(board.at(3, 0), Square{});
    bool found = false;
    for (const Destroyed& d : r.clear.destroyed)
        if (d.index == idx(3, 0)) {
            found = true;
            EXPECT_FALSE(d.flash);
            EXPECT_EQ(d.value, kStone);
        }
    EXPECT_TRUE(found);
}

TEST(BoardClear, StoneAtCrossingWithThreeLivesShowsOne)
{
    // Directly through the pass: row and column marks on a stone of life 3.
    Board board;
    board.at(4, 4).setBlock(kStone, 3);
    // A row mark and a column mark are separate hits. Two marks take the stone from 3 to 2 and
    // then to 1, and the pass removes the marks so that the next one starts fresh.
    board.at(4, 4).rowFull = true;
    board.at(4, 4).columnFull = true;
    const ClearResult r = board.clearBoardLine();
    EXPECT_EQ(board.at(4, 4).life, 1);
    ASSERT_EQ(r.hits.size(), 2u);
    EXPECT_EQ(r.hits[0].lifeLeft, 2);
    EXPECT_EQ(r.hits[1].lifeLeft, 1);
    EXPECT_EQ(r.stoneHits, 2);
    EXPECT_FALSE(board.at(4, 4).rowFull);
}

// A tile has its own life under whatever covers it. The drop makes it count as filled, a completed
// line takes one life, and while lives remain the square turns back into an open tile.
TEST(BoardClear, TileIsCoveredRevertedAndClearedOnItsSecondHit)
{
    Board board;
    board.at(3, 0).setBlock(kTile, 2);
    auto fillRow = [&board] {
        for (int x = 0; x < 8; ++x)
            if (x != 3) board.at(x, 0).setBlock(100);
    };
    fillRow();
    Piece piece(311);
    DropResult r = board.setDropBlock(piece, 3, 0);
    EXPECT_TRUE(r.tileCovered);
    EXPECT_THAT(toVector(r.placed), ElementsAre(PlacedSquare{static_cast<uint8_t>(idx(3, 0)), true}));
    EXPECT_EQ(r.lines, 1);
    EXPECT_EQ(r.clear.tileHits, 1);
    // With a life of 2 - 1 = 1 the tile is listed for reverting instead of as destroyed, and it
    // accepts a cell again.
    ASSERT_EQ(r.clear.tilesToRevert.size(), 1u);
    EXPECT_EQ(r.clear.tilesToRevert[0].index, idx(3, 0));
    EXPECT_EQ(r.clear.tilesToRevert[0].life, 1);
    EXPECT_EQ(board.at(3, 0).value, kTile);
    EXPECT_EQ(board.at(3, 0).life, 1);
    EXPECT_TRUE(board.at(3, 0).tile);
    EXPECT_TRUE(board.at(3, 0).acceptsCell());
    ASSERT_EQ(r.clear.effects.size(), 1u);
    EXPECT_EQ(r.clear.effects[0].kind, BreakEffect::Ice);
    // The tile lies under the placed cell, so its delay is 0 and bit 0 is set.
    EXPECT_EQ(r.clear.iceSoundMask, 1u);

    // Covered again: its life is not reset; the second clear empties it and counts again.
    fillRow();
    Piece again(311);
    r = board.setDropBlock(again, 3, 0);
    EXPECT_EQ(r.clear.tileHits, 1);
    EXPECT_EQ(board.at(3, 0), Square{});
    // Starts as true so that the check fails if the square is missing from the destroyed list.
    bool flash = true;
    for (const Destroyed& d : r.clear.destroyed)
        if (d.index == idx(3, 0)) flash = d.flash;
    EXPECT_FALSE(flash) << "a tile breaks with the ice animation";
}

// An ordinary square gets life 1 from a drop. A tile takes the shape id but keeps its life of 3,
// and its tile flag stays set so that it can come back later.
TEST(BoardClear, DroppingOnABareTileNeverResetsItsLife)
{
    Board board;
    board.at(2, 2).setBlock(kTile, 3);
    Piece piece(311);
    board.setDropBlock(piece, 2, 2);
    EXPECT_EQ(board.at(2, 2).life, 3);
    EXPECT_EQ(board.at(2, 2).value, 311);
    EXPECT_TRUE(board.at(2, 2).tile);
}

// The tile at x = 5 has a value but nothing on top of it. Filling the gap at x = 6 therefore
// completes no line, and the tile keeps its value.
TEST(BoardClear, BareTilesNeverCompleteALine)
{
    Board board = boardFromPicture(
        {"........", "........", "........", "........", "........", "........", "........", "XXXXXT.X"});
    Piece piece(311);
    const DropResult r = board.setDropBlock(piece, 6, 0);
    EXPECT_EQ(r.lines, 0);
    EXPECT_EQ(board.at(5, 0).value, kTile);
}

// The corner square has both marks but one life, so the second mark finds nothing left to hit.
// That gives 14 + 1 = 15 hits. The counters start at colour 1, so colour 3 is entry 2.
TEST(BoardClear, ColourAtACrossingCountsOnce)
{
    Board board;
    for (int k = 1; k < 8; ++k) {
        board.at(k, 0).setBlock(200);
        board.at(0, k).setBlock(200);
    }
    Piece piece(311);
    const DropResult r = board.setDropBlock(piece, 0, 0);
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(r.clear.colorHits[2], 1) << "the placed 311 has colour 3 and one life";
    EXPECT_EQ(r.clear.colorHits[1], 14);
    EXPECT_EQ(r.clear.hits.size(), 15u);
}

// The deletion item's marking: row and column, lives twice at the chosen square.
TEST(BoardClear, DeleteItemMarksRowAndColumn)
{
    Board board = boardFromPicture(
        {"........", "........", "........", "...X....", "........", "........", "........", "..FXT.S."});
    // Turns the block at the chosen square into a stone with two lives, so that the row mark and
    // the column mark are both needed to remove it.
    board.at(3, 0).setBlock(kStone, 2);
    EXPECT_FALSE(board.markDeleteItem(8, 0));
    // Marks the row and column even though neither is full. A square off the board is refused, as
    // the call with x = 8 shows.
    EXPECT_TRUE(board.markDeleteItem(3, 0));
    const ClearResult r = board.clearBoardLine();
    EXPECT_EQ(board.at(3, 0), Square{}) << "stone of life 2 at the crossing: both lives";
    // Two lives at the crossing plus one from the stone at (6, 0). The fixed block and the bare
    // tile in the same row keep their values.
    EXPECT_EQ(r.stoneHits, 3);
    EXPECT_EQ(board.at(3, 4), Square{});
    EXPECT_EQ(board.at(2, 0).value, kFixedBlock);
    EXPECT_EQ(board.at(4, 0).value, kTile);
    EXPECT_EQ(board.at(6, 0), Square{});
}

// --- coins ----------------------------------------------------------------------------------

TEST(BoardClear, CoinsAreCollectedInBoardOrder)
{
    Board board;
    for (int x = 0; x < 8; ++x)
        if (x != 4) board.at(x, 1).setBlock(100);
    board.at(6, 1).gold = true;
    board.at(1, 1).gold = true;
    board.at(6, 5).gold = true; // not in a cleared line
    board.at(6, 5).setBlock(100);
    board.at(6, 5).gold = true;
    Piece piece(311);
    // The coin on the piece passes to the square it lands on and is collected by the same pass.
    piece.setGold(true);
    const DropResult r = board.setDropBlock(piece, 4, 1);
    ASSERT_EQ(r.clear.coins.size(), 3u);
    // The order follows the square index, here x = 1, 4, 6, and not the delay, which runs 3, 0, 2.
    // Code that plays the coins by time must use the delay field.
    EXPECT_EQ(r.clear.coins[0].index, idx(1, 1));
    EXPECT_EQ(r.clear.coins[1].index, idx(4, 1));
    EXPECT_EQ(r.clear.coins[2].index, idx(6, 1));
    EXPECT_EQ(r.clear.coins[0].delay, 3);
    EXPECT_EQ(r.clear.coins[1].delay, 0);
    EXPECT_EQ(r.clear.coins[2].delay, 2);
    EXPECT_TRUE(board.at(6, 5).gold);
}

// --- images: the tutorial guide -------------------------------------------------------------

TEST(BoardClear, GuideImagesCountAsFilledAndSurviveThePass)
{
    Board board;
    // A guide square has an image but the value 0. The line test goes by the image, while the fit
    // test still treats the square as free.
    for (auto [x, y] : {std::pair{0, 3}, {0, 4}, {1, 3}, {1, 4}}) board.at(x, y).setGuideImage();
    for (int x = 2; x < 7; ++x) board.at(x, 3).setBlock(100);
    EXPECT_TRUE(board.isDropAble(641, 0, 4)) << "guide squares accept the piece";
    Piece piece(311);
    const DropResult r = board.setDropBlock(piece, 7, 3);
    EXPECT_EQ(r.lines, 1) << "the guide images fill row 3";
    EXPECT_TRUE(board.at(0, 3).hasImage);
    EXPECT_EQ(board.at(0, 3).value, 0);
    EXPECT_EQ(board.at(2, 3), Square{});

    Piece guided(641);
    // The piece covers the same four squares as the guide, which proves that the guide was still
    // accepting cells after the pass.
    board.setDropBlock(guided, 0, 4);
    EXPECT_EQ(board.at(1, 3).value, 641) << "the piece replaces the guide";
}

// --- drag preview ---------------------------------------------------------------------------

TEST(BoardOutline, ShowsTheLinesThePieceWouldComplete)
{
    Board board;
    for (int x = 0; x < 8; ++x)
        if (x != 2 && x != 3) board.at(x, 6).setBlock(100);
    board.at(5, 6).setBlock(kTile, 1); // a bare tile does not count
    // Column 2 lacks just the two squares the piece would cover, y = 5 and 6. Stones count as
    // filled here whatever their life.
    for (int y = 0; y < 8; ++y)
        if (y != 5 && y != 6) board.at(2, y).setBlock(kStone, 2);
    Piece piece(641);
    // The piece would cover (2, 6), (3, 6), (2, 5) and (3, 5). This completes column 2, while row
    // 6 still has the bare tile at x = 5. Bit n of a mask stands for line n.
    OutlineResult o = board.showRemoveableOutline(piece, 2, 6);
    EXPECT_EQ(o.rowMask, 0u);
    EXPECT_EQ(o.columnMask, 1u << 2);
    EXPECT_TRUE(board.at(3, 5).covered);
    // With a normal block in place of the tile, row 6 is complete as well. The same piece can be
    // used again because a preview does not empty it.
    board.at(5, 6).setBlock(100);
    board.at(5, 6).tile = false;
    o = board.showRemoveableOutline(piece, 2, 6);
    EXPECT_EQ(o.rowMask, 1u << 6);
    // The covered marks are left on the squares by the preview and stay until this call removes
    // them.
    board.resetOutlineEffect();
    for (const Square& s : board.squares()) EXPECT_FALSE(s.covered);
}

} // namespace
} // namespace tess::rules
