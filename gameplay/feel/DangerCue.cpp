#include "gameplay/feel/DangerCue.h"

#include <bit>
#include "engine/actions/FadeTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/FindPart.h"
#include "gameplay/GameScene.h"
#include "gameplay/tutorial/TutorialGuide.h"

namespace {

constexpr float kThickness = 10;
constexpr float kPulseTime = 0.45f;
constexpr uint8_t kBright = 230, kDim = 60;
constexpr int kZ = 16; // over the board and its cells, under the tray, the flashes and popups
const eng::Color4B kRed(235, 40, 40, 255);

} // namespace

int DangerCue::fewestPlacements(const GameScene& scene)
{
    int fewest = -1;
    for (int slot = 0; slot < PieceTray::kSlotCount; ++slot) {
        const tess::rules::Piece& piece = scene.getCandidate(slot)->piece();
        if (!piece.isEnabledBlock()) continue;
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
        _frame = nullptr;
        return;
    }
    const eng::Sprite* board = scene.getBoardSprite();
    if (_frame || !board) return;
    const eng::Rect area = board->getBoundingBox();
    eng::RefPtr<eng::Node> frame = eng::Node::create();
    frame->setName(kName);
    const float midX = area.getMidX(), midY = area.getMidY();
    const struct {
        float x, y, w, h;
    } bars[] = {
        {midX, area.getMaxY(), area.size.width, kThickness},
        {midX, area.getMinY(), area.size.width, kThickness},
        {area.getMinX(), midY, kThickness, area.size.height},
        {area.getMaxX(), midY, kThickness, area.size.height},
    };
    for (const auto& b : bars) {
        eng::RefPtr<eng::ColorRect> bar = eng::ColorRect::create(kRed, b.w, b.h);
        bar->setPosition(b.x, b.y);
        bar->setOpacity(kBright);
        bar->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(kPulseTime, kDim), eng::FadeTo::create(kPulseTime, kBright))));
        frame->addChild(bar);
    }
    scene.addChild(frame, kZ);
    _frame = frame;
}
