/*
 * Wraps a new scene in a timed fade and passes it to the director; both named routes go through
 * replaceWithFade.
 */
#include "popups/ScreenChange.h"
#include "core/SceneRoutes.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "gameplay/GameScene.h"

namespace {
constexpr float kFadeTime = 0.4f;
} // namespace

bool replaceWithFade(eng::RefPtr<eng::Scene> scene)
{
    // Checked before the fade is made, so a failed build leaves the current screen running.
    if (!scene) return false;
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(kFadeTime, scene));
    return true;
}

bool goToMenuScene() { return replaceWithFade(SceneRoutes::createMenuScene()); }
bool goToNewGameScene() { return replaceWithFade(GameScene::createScene()); }
