/*
 * Counts the board anchors open to each enabled piece of the tray and keeps a pulsing frame up
 * while the lowest count is 0 to 3. The count is taken on entering the scene and after a move; the
 * end of the game takes the frame down without counting.
 */
#include "gameplay/feel/DangerCue.h"

#include <bit>
#include "engine/nodes/Sprite.h"
#include "gameplay/FindPart.h"
#include "gameplay/GameScene.h"
#include "gameplay/feel/PulsingFrame.h"
#include "gameplay/tutorial/TutorialGuide.h"

namespace {

constexpr float kThickness = 10;
constexpr int kZ = 16; // over the board and its cells, under the tray, the flashes and popups
const eng::Color4B kRed(235, 40, 40, 255);

} // namespace

int DangerCue::fewestPlacements(const GameScene& scene)
{
    int fewest = -1;
    for (int slot = 0; slot < PieceTray::kSlotCount; ++slot) {
        const tess::rules::Piece& piece = scene.getCandidate(slot)->piece();
        if (!piece.isEnabledBlock()) continue;
        // fitAnchors sets one bit per anchor, so pieces with 12, 3 and 5 anchors give 3, and a
        // piece that fits nowhere gives 0.
        const int placements = std::popcount(scene.board().fitAnchors(piece));
        if (fewest < 0 || placements < fewest) fewest = placements;
    }
    return fewest;
}

std::unique_ptr<GamePart> DangerCue::create(GameScene&) { return std::make_unique<DangerCue>(); }

// A lesson's board is full on purpose: no alarm while its guided step is open.
void DangerCue::refresh(GameScene& scene)
{
    const TutorialGuide* guide = findPart<TutorialGuide>(scene);
    const bool lesson = guide && !guide->isTutorialStepDone();
    const int fewest = fewestPlacements(scene);
    show(scene, !lesson && fewest >= 0 && fewest <= kFewPlacements);
}

void DangerCue::show(GameScene& scene, bool on)
{
    if (!on) {
        if (_frame) _frame->removeFromParent();
        // The scene's tree owned the frame, so the pointer must go with it; null is also what
        // isShown reads as hidden.
        _frame = nullptr;
        return;
    }
    const eng::Sprite* board = scene.getBoardSprite();
    // A frame already up is kept, so its pulse does not start over on each move.
    if (_frame || !board) return;
    eng::RefPtr<eng::Node> frame = pulsingFrame(board->getBoundingBox(), kRed, kThickness);
    frame->setName(kName);
    scene.addChild(frame, kZ);
    _frame = frame;
}
