/*
 * Starts a stage game from the map of the player's level, draws its mission in the top bar and
 * keeps that display current. drawHud picks a layout by mission type; each layout calls
 * drawTopBar, which makes the fill that refreshFill later animates. The targets and progress live
 * in the scene's mission, and the refresh methods read them anew, so the mission has to be updated
 * before they run. onDrop counts the score and redraws a score mission, while onClear redraws the
 * stone, tile and colour counts; both move the fill.
 */
#include "gameplay/modes/StageMode.h"

#include <algorithm>
#include <cstdio>

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ProgressTo.h"
#include "engine/nodes/ProgressTimer.h"
#include "gameplay/GameScene.h"
#include "gameplay/modes/HudNodes.h"

namespace {

using tess::rules::Mission;

constexpr float kRowY = 1085;
constexpr float kNumberScale = 0.37f;
constexpr float kIconScale = 0.5f;
constexpr float kColorStep = 85;
constexpr float kColorCentreX = 345;
const eng::Vec2 kColorNumberOffset(40, 0);
constexpr float kFillTime = 0.3f;

std::string colorIconPath(int colour)
{
    // Room for any int: 10 characters before it, at most 11 for the number, 5 after it and the
    // closing zero make 27. Colour 3 gives "res/block/03.webp".
    char name[32];
    std::snprintf(name, sizeof name, "res/block/%02d.webp", colour);
    return name;
}

// A mission part shows what is left, never below 0, greyed once nothing is left.
void showLeft(eng::Sprite* icon, SpriteNumber* number, int left)
{
    // addHudSprite and addHudNumber give null when they have no parent to add to.
    if (!icon || !number) return;
    number->setNum(std::max(0, left));
    if (left > 0) return;
    icon->setColor(StageMode::kDoneTint);
    number->setColorNum(StageMode::kDoneTint);
}

} // namespace

std::unique_ptr<GamePart> StageMode::create(GameScene&)
{
    if (!GameManager::getInstance()->isCorrectMode(GameScene::kModeStage)) return nullptr;
    return std::make_unique<StageMode>();
}

bool StageMode::startGame(GameScene& scene)
{
    scene.loadMap(PlayerInfo::getInstance()->getLevel());
    scene.setCreateAbleBlockList();
    scene.createDPBlock(false);
    return true;
}

bool StageMode::isCleared(const GameScene& scene) const { return scene.mission().isComplete(); }

void StageMode::drawHud(GameScene& scene)
{
    drawStageNumber(scene);
    switch (scene.mission().missionType) {
    case tess::rules::MISSION_SCORE: drawScoreUI(scene); break;
    case tess::rules::MISSION_STONE: drawStoneUI(scene); break;
    case tess::rules::MISSION_TILE: drawTileUI(scene); break;
    case tess::rules::MISSION_COLOR: drawColorUI(scene); break;
    default: break;
    }
    // Comes after the switch, because the fill exists only once one of the layouts has called
    // drawTopBar. With another mission type there is no fill and this does nothing.
    refreshFill(scene);
}

void StageMode::drawStageNumber(GameScene& scene)
{
    addHudSprite(&scene, "res/ingame/1stage/stage.webp", eng::Vec2(80, 1110), 0.6f);
    _levelNumber =
        addHudNumber(&scene, std::to_string(PlayerInfo::getInstance()->getLevel()), eng::Vec2(80, 1075), 0.8f);
}

// The bar fills from the left as the mission gets done: its rounded fill image is shown up to the
// share done. The fill is the bar's child, so it lies over the bar's image and under the
// mission's numbers.
void StageMode::drawTopBar(GameScene& scene)
{
    eng::Sprite* bar = addHudSprite(&scene, "res/ingame/ui_topbar.webp", eng::Vec2(360, kRowY), 1);
    if (!bar) return;
    eng::RefPtr<eng::ProgressTimer> fill =
        eng::ProgressTimer::create(eng::Sprite::create("res/ingame/1stage/mission_fill.webp"));
    if (!fill) return;
    fill->setType(eng::ProgressTimer::Type::Bar);
    // The midpoint's x of 0 pins the left edge, and the change rate (1, 0) lets the width alone
    // follow the percentage, at full height.
    fill->setMidpoint({0, 0.5f});
    fill->setBarChangeRate({1, 0});
    // Starts empty, so the refreshFill at the end of drawHud runs the bar up to the progress
    // already made.
    fill->setPercentage(0);
    fill->setAnchorPoint({0.5f, 0.5f});
    const eng::Size size = bar->getContentSize();
    fill->setPosition(size.width / 2, size.height / 2);
    bar->addChild(fill);
    _fill = fill;
}

// The share done, from 0 to 1. A mission with no positive target counts as 0, which also avoids
// dividing by zero.
float StageMode::missionDone(const Mission& mission)
{
    int done = 0, total = 0;
    if (mission.missionType == tess::rules::MISSION_COLOR) {
        for (size_t k = 0; k < mission.colorTargets.size(); ++k) {
            if (mission.colorTargets[k] <= 0) continue;
            total += mission.colorTargets[k];
            // Capped per colour, so a surplus in one cannot stand in for another: targets 10 and
            // 20 with progress 15 and 5 give 10 + 5 of 30, a half, not 20 of 30.
            done += std::clamp(mission.colorProgress[k], 0, mission.colorTargets[k]);
        }
    } else {
        total = mission.missionTarget;
        // The inner max keeps the upper bound from falling below 0, since std::clamp needs its
        // bounds in order.
        done = std::clamp(mission.missionProgress, 0, std::max(0, total));
    }
    return total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
}

void StageMode::refreshFill(GameScene& scene)
{
    if (!_fill) return;
    // Drops in quick succession would otherwise leave several actions setting the same percentage.
    _fill->stopAllActions();
    _fill->runAction(eng::easeOut(eng::ProgressTo::create(kFillTime, 100 * missionDone(scene.mission())), 2));
}

void StageMode::drawScoreUI(GameScene& scene)
{
    drawTopBar(scene);
    const Mission& mission = scene.mission();
    eng::Node* top = scene.getTopUi();
    // Right-aligned at 335 and left-aligned at 385, the two numbers grow away from the slash at
    // 360. The progress number alone is kept, as the target is not redrawn.
    _missionNumber = addHudNumber(top, groupedNumber(mission.missionProgress), eng::Vec2(335, kRowY), kNumberScale,
                                  SpriteNumber::RIGHT);
    addHudSprite(top, "res/ingame/num_topslash.webp", eng::Vec2(360, kRowY), kNumberScale);
    addHudNumber(top, groupedNumber(mission.missionTarget), eng::Vec2(385, kRowY), kNumberScale, SpriteNumber::LEFT);
}

void StageMode::drawLivesUI(GameScene& scene, const char* icon)
{
    drawTopBar(scene);
    eng::Node* top = scene.getTopUi();
    _missionIcon = addHudSprite(top, icon, eng::Vec2(335, kRowY), kIconScale);
    // The "0" is a placeholder that refreshStoneUI replaces at once with what is left.
    _missionNumber = addHudNumber(top, "0", eng::Vec2(385, kRowY), kNumberScale);
    refreshStoneUI(scene);
}

void StageMode::drawStoneUI(GameScene& scene) { drawLivesUI(scene, "res/block/20.webp"); }
void StageMode::drawTileUI(GameScene& scene) { drawLivesUI(scene, "res/block/30.webp"); }

void StageMode::drawColorUI(GameScene& scene)
{
    drawTopBar(scene);
    const Mission& mission = scene.mission();
    const int n = mission.getColorMissionCount();
    // Centres the row on 345: three colours start at 345 - 85 = 260 and stand at 260, 345 and 430,
    // each number 40 to the right of its icon.
    const float firstX = kColorCentreX - static_cast<float>(n - 1) * 0.5f * kColorStep;
    eng::Node* top = scene.getTopUi();
    _colorShown = 0;
    for (int k = 1; k <= 8 && _colorShown < std::min(n, kShownColorMax); ++k) {
        const int target = mission.colorTargets[static_cast<size_t>(k - 1)];
        if (target <= 0) continue;
        const eng::Vec2 at(firstX + static_cast<float>(_colorShown) * kColorStep, kRowY);
        // Slots are filled without gaps, while k is the colour: with targets 0, 5, 0, 7, colour 2
        // takes slot 0 and colour 4 slot 1.
        const auto j = static_cast<size_t>(_colorShown++);
        _colorIcons[j] = addHudSprite(top, colorIconPath(k), at, kIconScale);
        _colorNumbers[j] = addHudNumber(top, std::to_string(target), at + kColorNumberOffset, kNumberScale);
    }
    refreshColorUI(scene);
}

void StageMode::refreshScoreUI(GameScene& scene)
{
    if (_missionNumber) _missionNumber->setNum(groupedNumber(scene.mission().missionProgress));
}

void StageMode::refreshStoneUI(GameScene& scene)
{
    const Mission& mission = scene.mission();
    showLeft(_missionIcon, _missionNumber, mission.missionTarget - mission.missionProgress);
}

void StageMode::refreshColorUI(GameScene& scene)
{
    const Mission& mission = scene.mission();
    int j = 0;
    for (size_t k = 0; k < mission.colorTargets.size() && j < _colorShown; ++k) {
        // Must skip the same colours as drawColorUI, or the counts would land on the wrong icons.
        if (mission.colorTargets[k] <= 0) continue;
        showLeft(_colorIcons[static_cast<size_t>(j)], _colorNumbers[static_cast<size_t>(j)],
                 mission.colorTargets[k] - mission.colorProgress[k]);
        ++j;
    }
}

void StageMode::refreshMissionUI(GameScene& scene)
{
    switch (scene.mission().missionType) {
    case tess::rules::MISSION_STONE: refreshStoneUI(scene); break;
    case tess::rules::MISSION_TILE: refreshTileUI(scene); break;
    case tess::rules::MISSION_COLOR: refreshColorUI(scene); break;
    // A score mission has no case here: its number changes with a drop, in onDrop.
    default: break;
    }
}

void StageMode::onDrop(GameScene& scene, const tess::rules::DropResult& drop)
{
    // Counted first, because both the number and the fill below read the mission's progress.
    scene.mission().countScore(drop.score);
    if (scene.mission().missionType == tess::rules::MISSION_SCORE) refreshScoreUI(scene);
    refreshFill(scene);
}

void StageMode::onClear(GameScene& scene, const tess::rules::ClearResult&)
{
    refreshMissionUI(scene);
    refreshFill(scene);
}
