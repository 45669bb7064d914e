/*
 * Plays an online match on top of the normal game. A drop takes life from the opponent at once and
 * is sent through the host bridge; a scheduled clock tick counts down, takes in the opponent's
 * attacks and looks for the end. drawMultiUI has to run before startMulti, because the tick writes
 * to the display it builds. Without a referee, time or a life at 0 ends the match here; with one,
 * the tick waits for the finish flag from the manager.
 */
#include "gameplay/versus/VersusMode.h"
#include <algorithm>
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "core/bridge/HostBridge.h"
#include "core/bridge/Message.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "gameplay/EffectArt.h"
#include "gameplay/GameScene.h"
#include "gameplay/rules/VersusLife.h"

namespace {

constexpr int kAttackType = MULTI_DATA::kAttackType;
constexpr int kAttackEffectZ = 16;
// Has to match the place VersusHud::buildPlayers gives the opponent's life number.
const eng::Vec2 kEnemyCounter(530, 975); // the opponent's life

GameManager* manager() { return GameManager::getInstance(); }

GameScene::PopupHook& startPopupHook()
{
    static GameScene::PopupHook hook;
    return hook;
}

} // namespace

std::unique_ptr<GamePart> VersusMode::create(GameScene&)
{
    if (!manager()->isCorrectMode(GameScene::kModeMulti)) return nullptr;
    return std::make_unique<VersusMode>();
}

VersusMode* VersusMode::find(const GameScene& scene)
{
    for (const auto& part : scene.getParts())
        if (auto* versus = dynamic_cast<VersusMode*>(part.get())) return versus;
    return nullptr;
}

void VersusMode::setStartPopupHook(GameScene::PopupHook hook) { startPopupHook() = std::move(hook); }

void VersusMode::drawMultiUI(GameScene& scene) { _hud.build(scene, _myLife, _enemyLife); }

void VersusMode::onEnter(GameScene& scene)
{
    if (!startPopupHook()) return;
    if (eng::RefPtr<eng::Node> popup = startPopupHook()(scene)) scene.getPopupContainer()->addChild(popup);
}

void VersusMode::startMulti(GameScene& scene)
{
    // _started is not reset when the match ends, so a second call cannot schedule another clock,
    // and a board that is already over does not start one.
    if (_started || scene.isGameOverShown()) return;
    _started = true;
    _running = true;
    // The callback holds this part and the scene by plain pointer and reference, so both have to
    // outlive the schedule; endGame removes it under the same key.
    scene.schedule([this, &scene](float dt) { refreshMultiUI(scene, dt); }, kClockKey);
}

void VersusMode::onDrop(GameScene&, const tess::rules::DropResult& drop)
{
    // Only the field changes here; the shown number follows at the next clock tick in
    // checkEnemyLife. The same gain goes out in the message, and a receiver running
    // takeQueuedAttack takes it from its own life.
    _enemyLife = tess::rules::takeAttack(_enemyLife, drop.gain);
    const auto bytes = MULTI_DATA::make(kAttackType, drop.gain).toBytes();
    HostBridge::getInstance()->send(MSG_MULTI_DATA, bytes.data(), static_cast<int>(bytes.size()));
}

void VersusMode::onScoreEffect(GameScene& scene, eng::Vec2 position)
{
    SoundManager::getInstance()->playEffect(SOUND_SCORE);
    eng::RefPtr<eng::Sprite> attack = eng::Sprite::create(effect_art::kAttackImage);
    attack->setPosition(position);
    attack->setOpacity(0);
    attack->setScale(0);
    scene.addChild(attack, kAttackEffectZ);
    // Purely visual, 0.8 s in all: grow in for 0.2 s, shrink for 0.1, fly for 0.3, then fade out
    // for 0.2 and remove itself.
    attack->runAction(
        eng::Sequence::create({eng::Spawn::create(eng::FadeTo::create(0.2f, 255), eng::ScaleTo::create(0.2f, 0.8f)),
                               eng::ScaleTo::create(0.1f, 0.3f), eng::MoveTo::create(0.3f, kEnemyCounter),
                               eng::Spawn::create(eng::FadeTo::create(0.2f, 0), eng::ScaleTo::create(0.2f, 1.0f)),
                               eng::RemoveSelf::create()}));
}

// With a referee, a board with no room concedes at once; the referee's result follows.
void VersusMode::onGameOver(GameScene& scene)
{
    // The clock stays scheduled here, but refreshMultiUI returns at once while this is false.
    _running = false;
    _linkOverlay.show(scene, false);
    // A win state of -1 is a loss. Once the finish flag is set a result is already in, so no
    // concession is sent.
    if (manager()->isRefereed() && !manager()->isGameFinish() && manager()->getWin() == -1)
        HostBridge::getInstance()->send(MSG_MULTI_LOSE);
}

void VersusMode::onGameoverPopup(GameScene&)
{
    // Without a referee the game reports its own result: 1 sends a win, -1 a loss, and other
    // values, such as a draw, send nothing.
    if (manager()->isRefereed()) return;
    const int win = manager()->getWin();
    if (win == 1) HostBridge::getInstance()->send(MSG_MULTI_WIN);
    else if (win == -1) HostBridge::getInstance()->send(MSG_MULTI_LOSE);
}

void VersusMode::refreshMultiUI(GameScene& scene, float dt)
{
    if (!_running) return;
    // The referee holds the clock while a link is lost, and its clock is the one that counts.
    _linkOverlay.show(scene, manager()->isLinkLost());
    if (!manager()->isLinkLost()) _timeLeft -= dt;
    // A negative value means there is no new referee clock and the own countdown goes on.
    // Otherwise it replaces the countdown: 453 tenths set 45.3 s.
    if (const int tenths = manager()->takeRefereeClock(); tenths >= 0) _timeLeft = static_cast<float>(tenths) / 10.0f;
    // The referee can move the clock back above the warning time, so the flag, not the time, keeps
    // the sound to one play.
    if (!_warningPlayed && _timeLeft <= kWarningTime) {
        _warningPlayed = true;
        SoundManager::getInstance()->playEffect(SOUND_TIME_WARN);
    }
    // The first check that ends the match skips the rest, so one tick opens one result. The
    // opponent's life is looked at before the queued attack is taken: without a referee, if both
    // would reach 0 on the same tick, this player wins.
    if (tickClock(scene) || checkFinished(scene) || checkEnemyLife(scene)) return;
    takeQueuedAttack(scene);
}

// Time out ends the game with the win state as the host left it: a draw unless it said more.
// With a referee the game waits at 0 for its result.
bool VersusMode::tickClock(GameScene& scene)
{
    _hud.showTime(std::max(_timeLeft, 0.0f));
    if (_timeLeft > 0 || manager()->isRefereed()) return false;
    endGame(scene);
    scene.showGameoverPopup();
    return true;
}

bool VersusMode::checkFinished(GameScene& scene)
{
    if (!manager()->isGameFinish()) return false;
    // Clears the flag so that one result is acted on once.
    manager()->setGameFinish(false);
    endGame(scene);
    scene.showGameoverPopup();
    return true;
}

bool VersusMode::checkEnemyLife(GameScene& scene)
{
    // The number is updated before the referee test, so it keeps following the life even where the
    // referee decides the end.
    if (_enemyLife != _hud.shownEnemyLife()) _hud.showEnemyLife(_enemyLife);
    if (_enemyLife > 0 || manager()->isRefereed()) return false;
    endGame(scene);
    scene.finishGame(1);
    return true;
}

void VersusMode::takeQueuedAttack(GameScene& scene)
{
    // At most one record is handled per tick, and one of another type leaves the life as it is.
    const MULTI_DATA record = manager()->getMultiData();
    if (record.type == kAttackType) _myLife = tess::rules::takeAttack(_myLife, record.getValue());
    if (_myLife != _hud.shownMyLife()) _hud.showMyLife(_myLife);
    if (_myLife > 0 || manager()->isRefereed()) return;
    endGame(scene);
    scene.finishGame(-1);
}

// The ending checks call this before they open the result, so no further tick can change the lives
// or end the match again behind it.
void VersusMode::endGame(GameScene& scene)
{
    _running = false;
    _linkOverlay.show(scene, false);
    scene.unschedule(kClockKey);
}
