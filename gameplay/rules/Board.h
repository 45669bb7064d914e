#pragma once
// Board: the 8 x 8 squares and the placement rules acting on them (acceptance, fit, drop,
// line tests, clearing pass, drag-preview outline, delete-item marking) plus the game's score.
// A plain copyable value (about 1.3 KB); nothing allocates. The screen keeps one Board as the
// single source of truth and turns the returned reports into sprites and actions.

#include "gameplay/rules/DropResult.h"
#include "gameplay/rules/Piece.h"
#include "gameplay/rules/Square.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tess::rules {

// The line bonus, indexed by the number of rows plus columns one drop completes.
inline constexpr std::array<int32_t, 7> kLineBonus{0, 10, 30, 60, 120, 240, 480};

class Board {
public:
    static constexpr int kSize = 8;
    static constexpr int kSquareCount = 64;
    static constexpr int index(int x, int y) noexcept { return x * kSize + y; }
    static constexpr bool onBoard(int x, int y) noexcept { return x >= 0 && x < kSize && y >= 0 && y < kSize; }

    // Squares, flat index x * 8 + y.
    Square& operator[](int i) noexcept { return _squares[static_cast<std::size_t>(i)]; }
    const Square& operator[](int i) const noexcept { return _squares[static_cast<std::size_t>(i)]; }
    Square& at(int x, int y) noexcept { return (*this)[index(x, y)]; }
    const Square& at(int x, int y) const noexcept { return (*this)[index(x, y)]; }
    std::array<Square, kSquareCount>& squares() noexcept { return _squares; }
    const std::array<Square, kSquareCount>& squares() const noexcept { return _squares; }

    int32_t score() const noexcept { return _score; }
    void setScore(int32_t score) noexcept { _score = score; }
    // Every square empty, score 0.
    void reset() noexcept;

    // Bit i set when square i accepts a piece cell.
    uint64_t acceptMask() const noexcept;

    // isDropAble: every cell lands on the board on an accepting square; (x, y) is the square
    // under the anchor cell. The PointF forms take the screen's whole-number float index.
    bool isDropAble(const Piece& piece, int x, int y) const noexcept;
    bool isDropAble(const Piece& piece, PointF index) const noexcept;
    bool isDropAble(int32_t shapeId, int x, int y) const noexcept;
    bool isDropAble(int32_t shapeId, PointF index) const noexcept;

    // isPlayAble(shapeId): the shape fits somewhere. isPlayAble(tray): some enabled piece fits.
    bool isPlayAble(int32_t shapeId) const noexcept;
    bool isPlayAble(const Piece& piece) const noexcept;
    bool isPlayAble(const Tray& tray) const noexcept;
    // Bit x * 8 + y set when the piece fits with its anchor there (0 for an empty piece).
    uint64_t fitAnchors(const Piece& piece) const noexcept;
    // The first fitting anchor in the order of isPlayAble (x outer, y inner).
    std::optional<BoardIndex> findFirstFit(const Piece& piece) const noexcept;

    // Line tests: return 1 and mark the squares when column x / row y is full, else 0.
    int checkBoardLineX(int x) noexcept;
    int checkBoardLineY(int y) noexcept;

    // setDropBlock: places the piece with its anchor on (x, y) (targets clamped into the board),
    // finds the full lines, numbers the ripple, scores, empties the piece and runs the
    // clearing pass. The caller has checked isDropAble. Returns the number of cells placed
    // (0 and no change when the piece is empty). `out` is overwritten.
    int setDropBlock(Piece& piece, int x, int y, DropResult& out) noexcept;
    int setDropBlock(Piece& piece, PointF index, DropResult& out) noexcept;
    DropResult setDropBlock(Piece& piece, int x, int y) noexcept;
    DropResult setDropBlock(Piece& piece, PointF index) noexcept;

    // clearBoardLine: damages or removes every marked square; also the delete item's pass.
    void clearBoardLine(ClearResult& out) noexcept;
    ClearResult clearBoardLine() noexcept;

    // Drag preview: marks `covered` under the piece and reports the completable lines.
    OutlineResult showRemoveableOutline(const Piece& piece, int x, int y) noexcept;
    OutlineResult showRemoveableOutline(const Piece& piece, PointF index) noexcept;
    void resetOutlineEffect() noexcept;

    // The delete item's cross: marks row y and column x (squares other than empty,
    // fixed blocks and bare tiles). False, and nothing marked, off the board. Follow with
    // clearBoardLine().
    bool markDeleteItem(int x, int y) noexcept;

    friend bool operator==(const Board&, const Board&) = default;

private:
    void numberRippleColumn(int x) noexcept;
    void numberRippleRow(int y) noexcept;

    std::array<Square, kSquareCount> _squares{};
    int32_t _score = 0;
};

} // namespace tess::rules
