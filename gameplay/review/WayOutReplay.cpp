/*
 * Shows the outcome of a finished search as a chain of timed steps on one node. The per-frame
 * update drives only the search; once that ends it switches itself off, and from then on each step
 * starts the next: a flight ends in a landing, the landing waits and asks for the next move, and
 * running out of moves brings the verdict. The board and tray copies are advanced by each landing,
 * so every step, including the final marking of pieces, works on the state the earlier moves left.
 * The move counter steps forward only on landing.
 */
#include "gameplay/review/WayOutReplay.h"

#include "core/SafeareaManager.h"
#include "core/SoundManager.h"
#include "core/StringUtil.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/feel/PulsingFrame.h"

namespace {

using tess::rules::WayOutFinding;

constexpr const char* kFont = "fonts/arial.ttf";
constexpr int kBackgroundZ = 0;
constexpr int kTextZ = 40;
constexpr int kTrayZ = 30;
constexpr int kGhostZ = 50;
constexpr uint8_t kGhostOpacity = 200;
const eng::Color4B kWhite(255, 255, 255, 255);
const eng::Color4B kMarkRed(235, 40, 40, 255);
constexpr float kMarkThickness = 6;
constexpr float kMarkMargin = 10;

// Centres of the three slots, 220 apart: x is 140, 360 and 580 for slots 0, 1 and 2.
eng::Vec2 trayHome(int slot) { return eng::Vec2(140.0f + 220.0f * static_cast<float>(slot), 130); }

// The returned plain pointer stays valid because the parent holds the label once it is added; the
// local reference ends with this function.
eng::Label* addLabel(eng::Node* parent, const std::string& text, float size, float height, float y, bool bold)
{
    eng::RefPtr<eng::Label> label = eng::Label::createWithSystemFont(
        text, kFont, size, eng::Size(660, height), eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    label->setTextColor(kWhite);
    label->enableBold(bold);
    label->setPosition(360, y);
    parent->addChild(label, kTextZ);
    return label;
}

const std::string& text(const char* key) { return StringUtil::getInstance()->getText(key); }

} // namespace

eng::RefPtr<WayOutReplay> WayOutReplay::create(const tess::rules::DealRecord& record)
{
    eng::RefPtr<WayOutReplay> replay(new WayOutReplay());
    if (!replay->init() || !replay->initWith(record)) return nullptr;
    return replay;
}

bool WayOutReplay::initWith(const tess::rules::DealRecord& record)
{
    // The review must take the record first, since the starting board and tray are then read back
    // from it. buildScreen draws from these copies, so they have to be filled before it runs.
    _review.begin(record);
    _board = _review.startBoard();
    _tray = _review.startTray();
    buildScreen();
    scheduleUpdate();
    return true;
}

void WayOutReplay::buildScreen()
{
    eng::RefPtr<eng::Sprite> background = eng::Sprite::create("res/ingame/bg.webp");
    const eng::Vec2 bgScale = SafeareaManager::getInstance()->getBgScale();
    if (background) {
        background->setScale(bgScale.x, bgScale.y);
        background->setPosition(360, 640);
        addChild(background, kBackgroundZ);
    }
    _view.build(this, _board, [](bool) {});
    _view.refreshBoard();
    for (int slot = 0; slot < 3; ++slot) {
        // An empty slot still gets a Block, just without cells, so no entry of _pieces is null
        // when a move or the marking looks it up.
        eng::RefPtr<Block> piece = Block::create();
        const tess::rules::Piece& dealt = _tray[static_cast<std::size_t>(slot)];
        piece->setPosition(trayHome(slot));
        piece->setScale(Block::kTrayScale);
        if (dealt.isEnabledBlock()) {
            piece->createBlock(dealt.shapeId());
            piece->setGold(dealt.isGold());
        }
        addChild(piece, kTrayZ);
        _pieces[static_cast<std::size_t>(slot)] = piece;
    }
    eng::RefPtr<eng::ColorRect> panel = eng::ColorRect::create(eng::Color4B(0, 0, 0, 255), 680, 290);
    panel->setOpacity(140);
    panel->setPosition(360, 1050);
    // One layer below the labels and above the tray and its frames; ghosts, at 50, fly over the
    // panel and text alike.
    addChild(panel, kTextZ - 1);
    addLabel(this, text("WAYOUT_ASK"), 34, 60, 1150, true);
    _verdict = addLabel(this, text("WAYOUT_SEARCHING"), 28, 80, 1060, true);
    _detail = addLabel(this, "", 24, 60, 975, false);
}

void WayOutReplay::update(float)
{
    // Each frame spends one slice of the search, and step() returning true ends it. The phase test
    // keeps a later update from starting the replay a second time.
    if (_phase != Phase::Searching || !_review.step(kPlacementsPerFrame)) return;
    unscheduleUpdate();
    _phase = Phase::Replaying;
    _verdict->setString("");
    playNextMove();
}

// The ghost of the move's piece flies from its slot, growing to board size, onto its square.
void WayOutReplay::playNextMove()
{
    const auto& moves = _review.replay();
    // Also the way out when the review has no moves to show: the verdict then follows the search
    // at once.
    if (_next >= moves.size()) {
        showVerdict();
        return;
    }
    // Taken by value because the landing callback runs after this function has returned and needs
    // its own copy.
    const tess::rules::WayOutMove move = moves[_next];
    const tess::rules::Piece& piece = _tray[static_cast<std::size_t>(move.slot)];
    Block* slotPiece = _pieces[static_cast<std::size_t>(move.slot)];
    slotPiece->setVisible(false);

    eng::RefPtr<Block> ghost = Block::create();
    ghost->createBlock(piece.shapeId());
    ghost->setGold(piece.isGold());
    ghost->setOpacity(kGhostOpacity);
    ghost->setPosition(slotPiece->getPosition());
    ghost->setScale(Block::kTrayScale);
    addChild(ghost, kGhostZ);
    // A piece is positioned by its node, not by its first cell, so that cell's offset is
    // subtracted to put the cell itself on the move's square. The offset is used unscaled, which
    // is right because the ghost arrives at scale 1. A move to (2, 3) asks for square 2 * 8 + 3 =
    // 19.
    const eng::Vec2 target =
        _view.squareScreenPos(tess::rules::Board::index(move.x, move.y)) - ghost->getCell(0)->getPosition();
    // Landing comes before the ghost's removal, so the placed cells are drawn on the board before
    // the flying piece goes.
    ghost->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(kFlight, target), eng::ScaleTo::create(kFlight, 1.0f)),
        eng::CallFunc::create([this, move] { land(move); }), eng::RemoveSelf::create()));
}

// The drop as the game makes it: the cells land, full lines shake the board and clear.
void WayOutReplay::land(const tess::rules::WayOutMove& move)
{
    tess::rules::Piece& piece = _tray[static_cast<std::size_t>(move.slot)];
    // Shape and gold are read before the drop, because setDropBlock empties the piece and the view
    // still needs both to draw the placed cells.
    const int value = piece.shapeId();
    const bool gold = piece.isGold();
    _board.setDropBlock(piece, move.x, move.y, _drop);
    _view.showPlacement(_drop, value, gold);
    if (_drop.anyLine()) {
        SoundManager::getInstance()->playEffect(SOUND_LINE);
        _view.shakeBoard();
        _view.showScoreEffect(eng::Vec2(_drop.bonusPoint.x, _drop.bonusPoint.y), _drop.bonus);
    }
    _view.showClear(_drop.clear);
    _pieces[static_cast<std::size_t>(move.slot)]->clearBlock();
    // Counted before the pause, so the callback finds the following move, or the end of the list.
    ++_next;
    runAction(eng::Sequence::create(eng::DelayTime::create(kAfterLanding),
                                    eng::CallFunc::create([this] { playNextMove(); })));
}

// In the player's words: what the last deal allowed, and which piece, if any, fitted nowhere.
void WayOutReplay::showVerdict()
{
    _phase = Phase::Done;
    switch (_review.finding()) {
    case WayOutFinding::AtLastMove: showLines("WAYOUT_YES", "WAYOUT_SHOWN"); return;
    case WayOutFinding::FromDealOnly:
        showLines(_review.fromDeal() ? "WAYOUT_DEAL_YES" : "WAYOUT_RESUMED_YES", "WAYOUT_SHOWN");
        return;
    default: break;
    }
    // Judged on the board and tray as they stand after any moves shown. No mark at all means that
    // each remaining piece fits somewhere on its own, hence the separate text for that case; two
    // or three marks share the plural one.
    const int marked = markUnplaceable();
    showLines("WAYOUT_NO", marked == 0   ? "WAYOUT_NO_ORDER"
                           : marked == 1 ? "WAYOUT_PIECE_NOWHERE"
                                         : "WAYOUT_PIECES_NOWHERE");
}

void WayOutReplay::showLines(const char* verdict, const char* detail)
{
    _verdict->setString(text(verdict));
    _detail->setString(text(detail));
}

// The pieces of the shown tray that fit nowhere on the shown board get a red frame; returns how many.
int WayOutReplay::markUnplaceable()
{
    int marked = 0;
    for (int slot = 0; slot < 3; ++slot) {
        const tess::rules::Piece& piece = _tray[static_cast<std::size_t>(slot)];
        // Slots already played are skipped too, as their piece was emptied by the drop.
        if (!piece.isEnabledBlock() || _board.isPlayAble(piece)) continue;
        Block* shown = _pieces[static_cast<std::size_t>(slot)];
        eng::RefPtr<eng::Node> frame = pulsingFrame(pieceArea(*shown), kMarkRed, kMarkThickness);
        frame->setName(kMarkName);
        addChild(frame, kTrayZ + 1);
        _marks[static_cast<std::size_t>(slot)] = frame;
        ++marked;
    }
    return marked;
}

// The screen area of a tray piece's cells, with a margin.
eng::Rect WayOutReplay::pieceArea(const Block& piece)
{
    // The margin is added on both sides, so the size grows by twice its value: a box 100 wide
    // starting at x = 90 becomes 120 wide starting at 80.
    const eng::Rect box = piece.getBoundingBox();
    return eng::Rect(box.getMinX() - kMarkMargin, box.getMinY() - kMarkMargin, box.size.width + 2 * kMarkMargin,
                     box.size.height + 2 * kMarkMargin);
}
