#pragma once
#include <array>
#include <functional>
#include "core/SoundType.h"
#include "engine/nodes/SkeletonAnimation.h"
#include "engine/nodes/SkeletonData.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/Block.h"
#include "gameplay/Cell.h"
#include "gameplay/rules/Board.h"
#include "gameplay/rules/DropResult.h"

// BoardView: the board's images on the game screen. Turns what the rules report (squares placed,
// hits, tiles reverting, squares destroyed, line bonuses) into sprites, actions and sounds; the
// board data itself stays in rules::Board. The board image, its 64 cells and 16 line bars belong
// to the screen's tree; this view only points at them. Made once per screen by build().
class BoardView {
public:
    // A coin reached the counter; `first` says whether it is the clearing pass's first coin.
    using CoinArrived = std::function<void(bool first)>;
    static constexpr int kHighlightCount = 16;

    // Adds the board image with its cells and line bars to `screen`; effects go to `screen` too,
    // their images read now.
    void build(eng::Node* screen, const tess::rules::Board& board, CoinArrived coinArrived);

    static eng::Vec2 index2pos(eng::Vec2 index);
    static eng::Vec2 pos2index(eng::Vec2 position);
    // The screen position of a square's centre.
    eng::Vec2 squareScreenPos(int index) const;

    // A piece's cells landed on the squares the drop reports.
    void showPlacement(const tess::rules::DropResult& drop, int value, bool gold);
    // The images of a clearing pass: lives, tiles, break effects, destroyed squares, sounds.
    void showClear(const tess::rules::ClearResult& clear);
    // The images of a square the rules emptied: flash, fade-out, coin flight (the clear item's too).
    void destroySquare(const tess::rules::Destroyed& destroyed, bool firstCoin);
    // The bonus number over the square where the lines crossed; returns its screen position.
    eng::Vec2 showScoreEffect(eng::Vec2 index, int points);
    void shakeBoard();
    void showShadow(Block* piece);
    void showRemoveableOutline(const tess::rules::OutlineResult& outline);
    void hideLineHighlights();
    // Every square fades to grey, row by row from the top.
    void greyOut();
    // Makes square `index` show what the board holds (after restoring or editing the board).
    void refreshCell(int index);
    void refreshBoard();

    // The burst where a coin reaches the counter.
    void showCoinArrived(eng::Vec2 at);
    // Shows a one-shot skeleton animation that removes itself when done.
    static void playOnce(eng::SkeletonAnimation* animation);
    void playSoundAfter(SoundType type, float delay);

    Cell* getCell(int index) const { return _cells[static_cast<size_t>(index)]; }
    eng::Sprite* getLineHighlight(int i) const { return _lineHighlights[static_cast<size_t>(i)]; }
    eng::Sprite* getBoardSprite() const { return _boardSprite; }

private:
    void buildCells();
    void buildLineHighlights();
    void revertTileLater(const tess::rules::TileRevert& revert);
    void showBreakEffect(const tess::rules::Effect& effect);
    void flyCoin(int index, float delay, bool first);

    eng::Node* _screen = nullptr;
    const tess::rules::Board* _board = nullptr;
    // Read once with the screen; holding them keeps their page images loaded.
    eng::RefPtr<eng::SkeletonData> _stoneBreak;
    eng::RefPtr<eng::SkeletonData> _iceBreak;
    eng::RefPtr<eng::SkeletonData> _coinGet;
    CoinArrived _coinArrived;
    eng::Sprite* _boardSprite = nullptr;
    std::array<Cell*, tess::rules::Board::kSquareCount> _cells{};
    std::array<eng::Sprite*, kHighlightCount> _lineHighlights{};
};
