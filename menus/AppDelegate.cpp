/*
 * Drives the app through launch, background and return. applicationDidFinishLaunching goes through
 * prepareFirstScene, which runs prepareLaunch and then createFirstScene, and hands the result to
 * the Director. The preparation must come first, because choosing the first screen reads the
 * profile and the GDPR state it sets up.
 */
#include "menus/AppDelegate.h"
#include "consent/AgreeScene.h"
#include "consent/GDPRScene.h"
#include "consent/GdprManager.h"
#include "consent/IntroSceneFactory.h"
#include "core/GameManager.h"
#include "core/ImageCaptions.h"
#include "core/PlayerInfo.h"
#include "core/SceneRoutes.h"
#include "core/StringUtil.h"
#include "core/bridge/GameSceneFactory.h"
#include "engine/director/Director.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Scene.h"
#include "gameplay/GameScene.h"
#include "menus/CrossManager.h"
#include "menus/DevScene.h"
#include "menus/GooglePopup.h"
#include "menus/IntroScene.h"
#include "menus/MainScene.h"
#include "menus/MenuRoutes.h"
#include "menus/MoreScene.h"
#include "menus/PromoManagersReceiver.h"
#include "menus/SettingPopup.h"
#include "popups/AttendancePopup.h"

bool AppDelegate::applicationDidFinishLaunching()
{
    eng::RefPtr<eng::Scene> first = prepareFirstScene();
    // Without a scene the Director is not started, and the caller learns it from false.
    if (!first) return false;
    eng::Director::getInstance()->runWithScene(first);
    return true;
}

eng::RefPtr<eng::Scene> AppDelegate::prepareFirstScene()
{
    prepareLaunch();
    return createFirstScene();
}

void AppDelegate::prepareLaunch()
{
    eng::Director* director = eng::Director::getInstance();
    director->setAnimationInterval(kFrameInterval);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    PlayerInfo::getInstance()->load();
    StringUtil::getInstance()->loadTxt(GameManager::getInstance()->getMyLanguage());
    ImageCaptions::getInstance()->apply();
    // createFirstScene asks GdprManager for the outcome, so the check has to be started before it.
    GdprManager::getInstance()->checkGdprOn();
    // Routes are set before the first scene is built, so a screen can follow them from its start.
    registerSceneRoutes();
    registerPromoManagers();
}

// Sound is left as it is: only the frame loop stops.
// A phone may end a program in the background without a word: saves still queued go down now.
void AppDelegate::applicationDidEnterBackground()
{
    eng::Director::getInstance()->stopAnimation();
    eng::BackgroundWriter::getInstance()->flush();
    eng::KeyValueStore::getInstance()->commit();
}
void AppDelegate::applicationWillEnterForeground() { eng::Director::getInstance()->startAnimation(); }

void AppDelegate::registerSceneRoutes()
{
    SceneRoutes::setMenuScene(&MainScene::createScene);
    SceneRoutes::setMoreScene(&MoreScene::createScene);
    // MoreScene holds its own factory for the menu, separate from the SceneRoutes entry above.
    MoreScene::setMainMenuFactory(&MainScene::createScene);
    IntroSceneFactory::setFactory(&IntroScene::createScene);
    GameSceneFactory::setFactory(&GameScene::createScene);
    MenuRoutes::setDevScene(&DevScene::createScene);
    // The popup is built when the route is called, not now; the lambda returns it as the base
    // eng::Node.
    MenuRoutes::setGooglePopup([] { return eng::RefPtr<eng::Node>(GooglePopup::create()); });
    MenuRoutes::setSettingPopup([] { return eng::RefPtr<eng::Node>(SettingPopup::create()); });
    MenuRoutes::setAttendancePopup([] { return eng::RefPtr<eng::Node>(AttendancePopup::create()); });
}

eng::RefPtr<eng::Scene> AppDelegate::createFirstScene()
{
    // Korean-language users who have not agreed to the terms see AgreeScene first, even with a
    // GDPR check still open.
    if (CrossManager::getInstance()->isKoreanLanguage() && !PlayerInfo::getInstance()->isUseAgree()) {
        return AgreeScene::createScene();
    }
    const GdprManager* gdpr = GdprManager::getInstance();
    // A pending IP check opens GDPRScene as well, since whether consent is needed is not yet
    // known.
    if (gdpr->isIpCheckPending() || gdpr->isShowConsent()) return GDPRScene::createScene();
    return IntroScene::createScene();
}
