/*
 * Shows a logo layer and then picks the next scene. init() counts the launch before anything here
 * reads the count, and starts a timer; the timer and, from the second launch, a tap both end in
 * skip(), which makes the choice. The _skipped flag lets the first of them win.
 */
#include "menus/IntroScene.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/bridge/HostBridge.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/GameScene.h"
#include "menus/CrossManager.h"
#include "menus/MainScene.h"
#include "menus/MoreManager.h"
#include "menus/MoreScene.h"
#include "popups/ScreenChange.h"

eng::RefPtr<eng::Scene> IntroScene::createScene()
{
    eng::RefPtr<IntroScene> layer = create();
    if (!layer) return nullptr;
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

eng::RefPtr<IntroScene> IntroScene::create() { return eng::makeInitialized<IntroScene>(); }

bool IntroScene::init()
{
    if (!eng::Layer::init()) return false;
    HostBridge::getInstance()->send(MSG_SCREEN, "INTRO");
    eng::RefPtr<eng::ColorRect> white = eng::ColorRect::create(eng::Color4B(255, 255, 255, 255), 720, 1280);
    white->setPosition(360, 640);
    addChild(white);
    eng::RefPtr<eng::Sprite> logo = eng::Sprite::create("res/etc/CI_vantelo.png");
    logo->setPosition(360, 640);
    addChild(logo, kLogoZ);
    PlayerInfo* player = PlayerInfo::getInstance();
    // Raised before the checks here and in skip(), so a count of 1 means the first launch: a
    // stored 0 becomes 1.
    player->setPlayCount(player->getPlayCount() + 1);
    scheduleOnce([this](float dt) { skip(dt); }, kWaitSeconds, "skip");
    // The very first launch shows the logo whole.
    if (player->getPlayCount() > 1) listenForTap();
    return true;
}

void IntroScene::listenForTap()
{
    eng::RefPtr<eng::EventListenerTouchOneByOne> listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch; without that no end event would follow and a tap would do
    // nothing.
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { skip(0); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void IntroScene::skip(float)
{
    if (_skipped) return;
    _skipped = true;
    // After a tap the timer is still pending and is dropped by its key.
    unschedule("skip");
    const bool moreReady = MoreManager::getInstance()->isMoreViewOk();
    if (PlayerInfo::getInstance()->getPlayCount() == 1) {
        // The very first launch goes straight into play, without promotions.
        CrossManager::getInstance()->setCrossCDNEnable(false);
        // Mode and level are both set before the switch to the game.
        GameManager::getInstance()->setGameMode(GameScene::kModeStage);
        PlayerInfo::getInstance()->setLevel(1);
        goToNewGameScene();
        return;
    }
    // When replaceWithFade() reports failure, control falls through to the main menu.
    if (moreReady && replaceWithFade(MoreScene::createScene())) return;
    replaceWithFade(MainScene::createScene());
}
