/*
 * Shows the outcome of a move as sprites, timed actions and sounds on an image tree that build()
 * creates once; it must run before any non-static method that uses that tree. Results from the
 * rules arrive with the board data already changed, so `_board` tells what a square holds now,
 * while the delay indices in the results spread the images over time. Cells, line bars and flying
 * coins are placed in the board image's space, break effects and score numbers in the screen's,
 * and kBoardOrigin converts between the two.
 */
#include "gameplay/BoardView.h"

#include "core/SoundManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "gameplay/EffectArt.h"
#include "gameplay/rules/BoardGeometry.h"
#include "ui/SpriteNumber.h"

namespace {

using tess::rules::Board;

// Z values only compare between siblings: kBoardZ, kScoreEffectZ and kSkeletonZ order children of
// the screen, kBoardCellZ, kHighlightZ and kCoinFlyZ children of the board image, and kFlashZ
// belongs to a child of a cell.
constexpr int kBoardZ = 15;
constexpr int kBoardCellZ = 10;
constexpr int kHighlightZ = 11;
constexpr int kScoreEffectZ = 15;
constexpr int kFlashZ = 20;
constexpr int kCoinFlyZ = 21;
constexpr int kSkeletonZ = 50;
constexpr int kShakeTag = 7001;

// The image starts one unit below the board origin the squares are laid out from; the first
// shake settles it on the origin, as the game has always looked.
const eng::Vec2 kBoardImagePos(31, 229);
const eng::Vec2 kBoardShakePos(36, 235);
const eng::Vec2 kCoinTarget(44, 855); // the coin counter, in board space
constexpr float kImageLag = 0.1f;     // a destroyed image outlives its square's data this long

tess::rules::PointF toPointF(eng::Vec2 v) { return {v.x, v.y}; }
eng::Vec2 toVec2(tess::rules::PointF p) { return {p.x, p.y}; }
const eng::Vec2 kBoardOrigin = toVec2(tess::rules::kBoardOrigin);

// Squares are numbered column by column: index 19 is 19 / 8 = column 2 and 19 % 8 = row 3.
eng::Vec2 squareIndex(int index)
{
    return {static_cast<float>(index / Board::kSize), static_cast<float>(index % Board::kSize)};
}

float rippleDelay(int delayIndex) { return static_cast<float>(delayIndex) * tess::rules::kRippleStep; }

void playEffect(SoundType type) { SoundManager::getInstance()->playEffect(type); }

eng::RefPtr<eng::Action> seq(std::vector<eng::RefPtr<eng::Action>> steps)
{
    return eng::Sequence::create(std::move(steps));
}

eng::RefPtr<eng::Action> after(float delay, std::function<void()> call)
{
    return eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(std::move(call)));
}

// The white flash of a destroyed square (also the clear item's).
eng::RefPtr<eng::Action> flashAction(float delay)
{
    // The sprite must start at opacity 0. It fades in, shrinks to nothing, then gets its size back
    // while transparent, because the faint second glow (opacity 32) could not be seen at scale 0.
    // It removes itself 0.75 s after `delay`.
    return seq({eng::DelayTime::create(delay), eng::FadeTo::create(0.1f, 255), eng::ScaleTo::create(0.3f, 0),
                eng::ScaleTo::create(0, 1), eng::FadeTo::create(0, 0), eng::FadeTo::create(0.05f, 32),
                eng::DelayTime::create(0.2f), eng::FadeTo::create(0.1f, 0), eng::RemoveSelf::create()});
}

} // namespace

void BoardView::build(eng::Node* screen, const Board& board, CoinArrived coinArrived)
{
    _screen = screen;
    // Only the address is kept, so the board must outlive this view.
    _board = &board;
    _coinArrived = std::move(coinArrived);
    effect_art::preloadMoveArt();
    _stoneBreak = eng::SkeletonData::load(effect_art::kStoneBreakJson, effect_art::kStoneBreakAtlas, 1.0f);
    _iceBreak = eng::SkeletonData::load(effect_art::kIceBreakJson, effect_art::kIceBreakAtlas, 1.0f);
    _coinGet = eng::SkeletonData::load(effect_art::kCoinGetJson, effect_art::kCoinGetAtlas, 1.0f);
    eng::RefPtr<eng::Sprite> image = eng::Sprite::create("res/board/board.webp");
    image->setAnchorPoint(eng::Vec2(0, 0));
    image->setPosition(kBoardImagePos);
    screen->addChild(image, kBoardZ);
    // The tree keeps the image alive once the local reference ends. Both build calls below add
    // children to `_boardSprite`, so it has to be set first.
    _boardSprite = image;
    buildCells();
    buildLineHighlights();
}

void BoardView::buildCells()
{
    for (int i = 0; i < Board::kSquareCount; ++i) {
        eng::RefPtr<Cell> cell = Cell::create();
        cell->setPosition(index2pos(squareIndex(i)));
        _boardSprite->addChild(cell, kBoardCellZ);
        _cells[static_cast<size_t>(i)] = cell;
    }
}

// Bars 0 to 7 mark columns, 8 to 15 rows.
void BoardView::buildLineHighlights()
{
    for (int i = 0; i < kHighlightCount; ++i) {
        eng::RefPtr<eng::Sprite> bar = eng::Sprite::create("res/board/block_01.webp");
        const bool column = i < Board::kSize;
        // 3.5 is the middle of indices 0 to 7, which centres a bar on its line: bar 2 sits at (2,
        // 3.5) for column 2, bar 10 at (3.5, 2) for row 2.
        const float line = static_cast<float>(column ? i : i - Board::kSize);
        bar->setPosition(index2pos(column ? eng::Vec2(line, 3.5f) : eng::Vec2(3.5f, line)));
        if (column) bar->setRotation(90);
        bar->setVisible(false);
        _boardSprite->addChild(bar, kHighlightZ);
        _lineHighlights[static_cast<size_t>(i)] = bar;
    }
}

eng::Vec2 BoardView::index2pos(eng::Vec2 index) { return toVec2(tess::rules::index2pos(toPointF(index))); }
eng::Vec2 BoardView::pos2index(eng::Vec2 position) { return toVec2(tess::rules::pos2index(toPointF(position))); }

eng::Vec2 BoardView::squareScreenPos(int index) const
{
    // Adds the fixed origin, not the board image's current position, so effects do not shift with
    // a shake in progress.
    return _cells[static_cast<size_t>(index)]->getPosition() + kBoardOrigin;
}

void BoardView::showPlacement(const tess::rules::DropResult& drop, int value, bool gold)
{
    for (const tess::rules::PlacedSquare& placed : drop.placed) {
        Cell* cell = _cells[placed.index];
        cell->setBlock(value);
        cell->setGold(gold);
        if (placed.onTile) cell->setTileExtra(true);
        else cell->setLife(1);
        cell->runAction(eng::Sequence::create(eng::ScaleTo::create(0.05f, 1.1f), eng::ScaleTo::create(0.05f, 1.0f)));
    }
}

void BoardView::shakeBoard()
{
    // Two shakes running together would both set the position. Since the targets are absolute, a
    // shake cut short leaves no drift: the next one still ends on the origin.
    _boardSprite->stopActionByTag(kShakeTag);
    eng::RefPtr<eng::Action> shake =
        eng::Sequence::create(eng::MoveTo::create(0.05f, kBoardShakePos), eng::MoveTo::create(0.05f, kBoardOrigin));
    shake->setTag(kShakeTag);
    _boardSprite->runAction(shake);
}

void BoardView::showClear(const tess::rules::ClearResult& clear)
{
    for (const tess::rules::Hit& hit : clear.hits) {
        const tess::rules::Square& square = (*_board)[hit.index];
        // The square was emptied by this pass, so its images are left to the destroyed loop below.
        // Squares that survive show their new life at once, without a ripple delay.
        if (square.value == tess::rules::kEmpty) continue;
        _cells[hit.index]->setLife(square.life);
        _cells[hit.index]->refreshLife();
    }
    for (const tess::rules::TileRevert& revert : clear.tilesToRevert) revertTileLater(revert);
    for (const tess::rules::Effect& effect : clear.effects) showBreakEffect(effect);
    bool firstCoin = true;
    for (const tess::rules::Destroyed& destroyed : clear.destroyed) {
        // Only the first gold square in list order passes true: for plain, gold, gold the calls
        // get false, true, false.
        destroySquare(destroyed, firstCoin && destroyed.gold);
        if (destroyed.gold) firstCoin = false;
    }
    for (int i = 0; i < Board::kSize; ++i) {
        // Bit i stands for ripple step i, so each step plays at most one sound of a kind however
        // many squares break in it. A mask of 5 (bits 0 and 2) plays at once and again after two
        // steps.
        if (clear.iceSoundMask & (1u << i)) playSoundAfter(SOUND_ICE, rippleDelay(i));
        if (clear.stoneSoundMask & (1u << i)) playSoundAfter(SOUND_STONE, rippleDelay(i));
    }
}

// The data is a bare tile already; the images follow after the ripple delay, unless a new
// piece covered the square in the meantime.
void BoardView::revertTileLater(const tess::rules::TileRevert& revert)
{
    Cell* cell = _cells[revert.index];
    cell->setValue(tess::rules::kTile);
    cell->setLife(revert.life);
    cell->refreshLife();
    // Copied because `revert` belongs to the caller's result, which need not last until the
    // delayed call.
    const int index = revert.index;
    cell->runAction(after(rippleDelay(revert.delay), [this, index] {
        if ((*_board)[index].value == tess::rules::kTile) _cells[static_cast<size_t>(index)]->revertTile();
    }));
}

void BoardView::showBreakEffect(const tess::rules::Effect& effect)
{
    const bool stone = effect.kind == tess::rules::BreakEffect::Stone;
    eng::RefPtr<eng::SkeletonAnimation> animation =
        eng::SkeletonAnimation::createWithData(stone ? _stoneBreak.get() : _iceBreak.get());
    animation->setPosition(squareScreenPos(effect.index));
    animation->setVisible(false);
    _screen->addChild(animation, kSkeletonZ);
    // A raw pointer, because a counted reference held by the animation's own action would make the
    // animation keep itself alive.
    eng::SkeletonAnimation* target = animation;
    animation->runAction(after(rippleDelay(effect.delay), [target] { playOnce(target); }));
}

void BoardView::destroySquare(const tess::rules::Destroyed& destroyed, bool firstCoin)
{
    Cell* cell = _cells[destroyed.index];
    const float delay = rippleDelay(destroyed.delay);
    if (destroyed.flash) {
        eng::RefPtr<eng::Sprite> flash = eng::Sprite::create(effect_art::kFlashImage);
        flash->setOpacity(0);
        cell->addChild(flash, kFlashZ);
        flash->runAction(flashAction(delay));
    }
    // Must come before clearCell: once detached, the colour image is no longer the cell's and
    // stays visible for the delay, while the cell itself is free for a new piece at once.
    cell->detachMainSprite(delay + kImageLag);
    if (destroyed.gold) flyCoin(destroyed.index, delay + kImageLag, firstCoin);
    cell->clearCell();
}

void BoardView::flyCoin(int index, float delay, bool first)
{
    eng::RefPtr<eng::Sprite> coin = eng::Sprite::create(Cell::kCoinImage);
    coin->setPosition(_cells[static_cast<size_t>(index)]->getPosition());
    _boardSprite->addChild(coin, kCoinFlyZ);
    // The coin arrives 0.3 s after `delay`. The action calls back through `this`, so the view must
    // live as long as the board image can run actions.
    coin->runAction(seq({eng::DelayTime::create(delay), eng::MoveTo::create(0.3f, kCoinTarget),
                         eng::CallFunc::create([this, first] { _coinArrived(first); }), eng::RemoveSelf::create()}));
}

void BoardView::playSoundAfter(SoundType type, float delay)
{
    if (delay <= 0) {
        playEffect(type);
        return;
    }
    _screen->runAction(after(delay, [type] { playEffect(type); }));
}

void BoardView::showCoinArrived(eng::Vec2 at)
{
    eng::RefPtr<eng::SkeletonAnimation> animation = eng::SkeletonAnimation::createWithData(_coinGet.get());
    animation->setName("coinGetEffect");
    animation->setPosition(at);
    _screen->addChild(animation, kSkeletonZ);
    playOnce(animation);
}

// The animation must already be in the tree, which owns it from then on; the listener holds only a
// raw pointer. It is set before the animation starts, and without looping the completion leads to
// removal.
void BoardView::playOnce(eng::SkeletonAnimation* animation)
{
    if (!animation) return;
    animation->setVisible(true);
    // Removal goes through an action: the listener runs inside the animation's own update.
    animation->setCompleteListener(
        [animation](const std::string&) { animation->runAction(eng::RemoveSelf::create()); });
    animation->setAnimation(0, "animation", false);
}

eng::Vec2 BoardView::showScoreEffect(eng::Vec2 index, int points)
{
    const eng::Vec2 position = index2pos(index) + kBoardOrigin;
    eng::RefPtr<SpriteNumber> number = SpriteNumber::create(points, effect_art::kScoreDigits, "webp");
    number->setName("scoreEffect");
    number->setPosition(position);
    _screen->addChild(number, kScoreEffectZ);
    // Growing and shrinking take 1 s together, the same as the digits' own fade below, so the
    // number is removed just as it becomes transparent.
    number->runAction(
        seq({eng::ScaleTo::create(0.5f, 1.5f), eng::ScaleTo::create(0.5f, 1.0f), eng::RemoveSelf::create()}));
    number->runActionNum(eng::FadeTo::create(1.0f, 0));
    return position;
}

void BoardView::showShadow(Block* piece)
{
    // A piece without a cell in slot 0 counts as empty and casts no shadow.
    if (!piece || !piece->getCell(0)) return;
    const eng::Vec2 index = pos2index(piece->getCenterPos());
    for (int slot = 0; slot < Block::kMaxCells; ++slot) {
        eng::Sprite* shadow = piece->getShadow(slot);
        const Cell* cell = piece->getCell(slot);
        if (!shadow || !cell) continue;
        shadow->setVisible(true);
        // The shadow is a child of the piece, so the screen position of its square is made
        // relative to the piece: a square at (300, 500) under a piece at (280, 430) gives (20,
        // 70).
        shadow->setPosition(index2pos(index + cell->getOffset()) + kBoardOrigin - piece->getPosition());
    }
}

// Only switches bars on, so bars of an earlier outline stay lit until hideLineHighlights. Bit 2
// lights bar 2 in columnMask and bar 10 in rowMask.
void BoardView::showRemoveableOutline(const tess::rules::OutlineResult& outline)
{
    for (int i = 0; i < Board::kSize; ++i) {
        if (outline.columnMask & (1u << i)) _lineHighlights[static_cast<size_t>(i)]->setVisible(true);
        if (outline.rowMask & (1u << i)) _lineHighlights[static_cast<size_t>(Board::kSize + i)]->setVisible(true);
    }
}

void BoardView::hideLineHighlights()
{
    for (eng::Sprite* bar : _lineHighlights) bar->setVisible(false);
}

void BoardView::greyOut()
{
    // Row 7 is the top one and gets delay index 0; row 0 gets 7.
    for (int i = 0; i < Board::kSquareCount; ++i)
        _cells[static_cast<size_t>(i)]->setGameoverCell(true, Board::kSize - 1 - i % Board::kSize);
}

void BoardView::refreshCell(int index)
{
    if (index < 0 || index >= Board::kSquareCount) return;
    Cell* cell = _cells[static_cast<size_t>(index)];
    const tess::rules::Square& square = (*_board)[index];
    // Cleared first so nothing of the old look remains; an empty square needs no setBlock after
    // this.
    cell->clearCell();
    if (square.value != tess::rules::kEmpty) cell->setBlock(square.value, square.life, square.tile);
    cell->setGold(square.gold);
}

void BoardView::refreshBoard()
{
    for (int i = 0; i < Board::kSquareCount; ++i) refreshCell(i);
}
