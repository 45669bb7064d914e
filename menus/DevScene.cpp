/*
 * Lays out a fixed 720 by 1280 screen with two buttons and a path label, and swaps the running
 * scene when a button is tapped. createScene wraps the layer in a scene; taps come back from
 * DevControls to callback_btn, which picks the scene to open by tag.
 */
#include "menus/DevScene.h"
#include "core/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"
#include "menus/DevControls.h"
#include "menus/MainScene.h"
#include "menus/MapToolScene.h"

namespace {

constexpr eng::Size kButtonSize(620, 150);
constexpr float kButtonFont = 40, kPathFont = 30;

void openScene(eng::RefPtr<eng::Scene> scene)
{
    // If the new scene could not be made, the developer screen stays in place.
    if (scene) eng::Director::getInstance()->replaceScene(scene);
}

} // namespace

eng::RefPtr<eng::Scene> DevScene::createScene()
{
    eng::RefPtr<DevScene> layer = create();
    // A layer whose init failed gives no scene, which callers must check for.
    if (!layer) return nullptr;
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

eng::RefPtr<DevScene> DevScene::create() { return eng::makeInitialized<DevScene>(); }

bool DevScene::init()
{
    if (!VelLayer::init()) return false;
    eng::RefPtr<eng::ColorRect> background = eng::ColorRect::create(eng::Color4B(eng::Color3B::WHITE), 720, 1280);
    background->setPosition(360, 640);
    addChild(background);

    // The 150-high boxes span 715 to 865 and 415 to 565, so they lie evenly around the screen's
    // middle at 640.
    DevControls::addBoxButton(*this, "PLAY", kButtonSize, kButtonFont, {360, 790}, TAG_PLAY);
    DevControls::addBoxButton(*this, "MAP TOOL", kButtonSize, kButtonFont, {360, 490}, TAG_MAP_TOOL);

    // The 680-wide text area leaves 20 on each side of the 720-wide screen for a centred path.
    eng::RefPtr<eng::Label> path =
        eng::Label::createWithSystemFont(eng::FileUtils::getInstance()->getWritablePath(), DevControls::kFont,
                                         kPathFont, eng::Size(680, 200), eng::TextHAlignment::CENTER);
    path->setTextColor(eng::Color4B(eng::Color3B::BLACK));
    path->setPosition(360, 200);
    addChild(path, DevControls::kButtonZ);
    // A plain pointer for the getter; the child list keeps the label alive.
    _pathLabel = path;
    return true;
}

void DevScene::callback_btn(Button*, TAG_BTN tag)
{
    // The tags belong to this class's own enum, so the value is compared as an int rather than as
    // a TAG_BTN.
    switch (static_cast<int>(tag)) {
    case TAG_PLAY:
        SoundManager::getInstance()->playEffect(SOUND_BUTTON);
        openScene(MainScene::createScene());
        break;
    case TAG_MAP_TOOL:
        SoundManager::getInstance()->playEffect(SOUND_BUTTON);
        openScene(MapToolScene::createScene());
        break;
    default: break; // the back key does nothing here
    }
}
