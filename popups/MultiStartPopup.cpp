/*
 * Runs the ready and go images of a versus match as a chain of timers. onEnter grows the ready
 * image and tells the host, checkReady swaps it for go after 1.1 s, and gameStart follows 1 s
 * later, starts the match and removes the popup. The match therefore starts about 2.1 s after
 * entry, and _started keeps the swap from happening twice.
 */
#include "popups/MultiStartPopup.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "core/bridge/HostBridge.h"
#include "core/bridge/Message.h"
#include "engine/actions/ScaleTo.h"
#include "engine/director/Scheduler.h"
#include "gameplay/GameScene.h"
#include "gameplay/versus/VersusMode.h"
#include "popups/DialogFrame.h"

namespace {

constexpr int kImageZ = 10;
const eng::Vec2 kCentre(360, 640);

} // namespace

eng::RefPtr<MultiStartPopup> MultiStartPopup::create() { return eng::makeInitialized<MultiStartPopup>(); }

eng::RefPtr<eng::Node> MultiStartPopup::createFor(GameScene& scene)
{
    eng::RefPtr<MultiStartPopup> popup = create();
    if (popup) popup->setGameScene(&scene);
    return popup;
}

bool MultiStartPopup::init()
{
    if (!VelPopup::init()) return false;
    DialogFrame::addDimmer(this);

    eng::RefPtr<eng::Sprite> ready = eng::Sprite::create("res/ingame/3multi/ready.webp");
    ready->setPosition(kCentre);
    // Starts at nothing, so onEnter's action grows it to full size.
    ready->setScale(0);
    addChild(ready, kImageZ);
    _readyImage = ready;
    return true;
}

void MultiStartPopup::onEnter()
{
    VelPopup::onEnter();
    if (_readyImage) _readyImage->runAction(eng::ScaleTo::create(kGrowTime, 1.0f));
    // The first call comes at 1.1 s, just after the 1 s growth has ended. With interval 0 and
    // endless repeats it then runs every frame until the popup goes.
    scheduler().schedule([this](float dt) { checkReady(dt); }, this, 0, eng::Scheduler::kRepeatForever, kReadyDelay,
                         false, "checkReady");
    HostBridge::getInstance()->send(MSG_MULTI_READY);
}

// The opponent's readiness is cleared, not awaited: the start never waits on the other side.
void MultiStartPopup::checkReady(float)
{
    GameManager::getInstance()->setReadyForStart(false);
    // Later frames only clear the readiness flag again. Without this return, each would add
    // another go image and schedule gameStart again.
    if (_started) return;
    _started = true;
    if (_readyImage) _readyImage->removeFromParent();
    _readyImage = nullptr;
    SoundManager::getInstance()->playEffect(SOUND_GO);
    eng::RefPtr<eng::Sprite> go = eng::Sprite::create("res/ingame/3multi/go.webp");
    go->setName("go");
    go->setPosition(kCentre);
    addChild(go, kImageZ);
    scheduleOnce([this](float d) { gameStart(d); }, kGoTime, "gameStart");
}

void MultiStartPopup::gameStart(float)
{
    // Removal below may free this popup: keep it alive until the call returns.
    eng::RefPtr<MultiStartPopup> self(this);
    // With no scene, or one without a versus mode, nothing is started, but the popup still removes
    // itself.
    if (_gameScene) {
        if (VersusMode* versus = VersusMode::find(*_gameScene)) versus->startMulti(*_gameScene);
    }
    removeFromParent();
}
