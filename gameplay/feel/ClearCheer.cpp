#include "gameplay/feel/ClearCheer.h"

#include <algorithm>
#include "core/StringUtil.h"
#include "gameplay/GameScene.h"
#include "gameplay/feel/PopWord.h"
#include "gameplay/rules/BoardGeometry.h"

namespace {

constexpr float kBaseSize = 60;
constexpr float kSizePerLine = 14;
constexpr float kMaxSize = 104;
// Board rows (from the bottom) the word sits on: high when the bonus shows low, and low when high.
constexpr float kHighRow = 6.0f, kLowRow = 1.0f;
constexpr float kBoardMidY = 558;
constexpr float kWordStep = 105;

} // namespace

ClearCheer::Cheer ClearCheer::cheerFor(int lines)
{
    if (lines < 2) return {};
    const float size = std::min(kBaseSize + kSizePerLine * static_cast<float>(lines - 2), kMaxSize);
    return {lines >= 3 ? "CHEER_EXCELLENT" : "CHEER_GREAT", size};
}

float ClearCheer::cheerY(float bonusRow)
{
    const float row = bonusRow < 3.5f ? kHighRow : kLowRow;
    return tess::rules::index2pos({0, row}).y + tess::rules::kBoardOrigin.y;
}

float ClearCheer::secondWordY(const tess::rules::DropResult& drop, float freeY)
{
    if (!drop.anyLine()) return freeY;
    const float y = cheerY(drop.bonusPoint.y);
    if (!cheerFor(drop.lines).key) return y;
    // One word height toward the board's middle, still clear of the bonus number.
    return y + (y > kBoardMidY ? -kWordStep : kWordStep);
}

std::unique_ptr<GamePart> ClearCheer::create(GameScene&) { return std::make_unique<ClearCheer>(); }

void ClearCheer::onDrop(GameScene& scene, const tess::rules::DropResult& drop)
{
    if (drop.cellsPlaced <= 0) return;
    const Cheer cheer = cheerFor(drop.lines);
    if (!cheer.key) return;
    popWord(&scene, StringUtil::getInstance()->getText(cheer.key), cheer.size,
            eng::Vec2(360, cheerY(drop.bonusPoint.y)), kName, kZ);
}
