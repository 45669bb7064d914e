/*
 * Wraps a screen's root in a fresh scene, overwriting whatever scale the root had with the screen
 * scale.
 */
#include "consent/ScreenScene.h"
#include "core/SafeareaManager.h"

eng::RefPtr<eng::Scene> makeScreenScene(eng::Node* root)
{
    if (!root) return nullptr;
    const eng::Vec2 scale = SafeareaManager::getInstance()->getScreenScale();
    root->setScale(scale.x, scale.y);
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(root);
    return scene;
}
