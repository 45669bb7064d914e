/*
 * Builds the more-games screen and answers its buttons. createScene makes the layer, whose init
 * copies the icons and decoration paths out of MoreManager and gives up when the manager has none
 * ready. Background, icon grid and buttons are then laid out from that copy, and the background
 * has to come first because it sets _k, the scale that frames and buttons share. Icon taps go to
 * the host as store requests, while close and play fade to whatever scene the registered factory
 * builds.
 */
#include "menus/MoreScene.h"
#include <algorithm>
#include "core/SafeareaManager.h"
#include "core/SoundManager.h"
#include "core/bridge/HostBridge.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "menus/CrossManager.h"
#include "ui/Button.h"

// x0 and y0 place the lower left corner of the first frame, and the steps lead from one frame's
// corner to the next. rows times columns must equal MoreManager::kIconCount, since addIcons reads
// one icon for each slot.
struct MoreScene::Layout {
    float x0, playRightMargin, y0, buttonBottom, columnStep, rowStep;
    int rows, columns;
};

namespace {

constexpr MoreScene::Layout kLandscape{0.03f, 0.03f, 0.25f, 0.027f, 0.159f, 0.285f, 2, 6};
// In portrait the last column starts at 0.047 + 2 * 0.328 = 0.703 of the width and the top row at
// 0.164 + 3 * 0.179 = 0.701 of the height.
constexpr MoreScene::Layout kPortrait{0.047f, 0.047f, 0.164f, 0.02f, 0.328f, 0.179f, 4, 3};
constexpr uint8_t kInstalledOpacity = 75;
constexpr float kPulseScale = 1.03f, kPulseTime = 0.35f, kPulsePause = 0.01f, kFadeTime = 0.4f;

// A function-local static is built on first use, so a factory can be registered at any point of
// start-up.
MoreScene::SceneFactory& mainMenuFactory()
{
    static MoreScene::SceneFactory factory;
    return factory;
}

} // namespace

eng::RefPtr<eng::Scene> MoreScene::createScene()
{
    auto layer = eng::makeInitialized<MoreScene>();
    if (!layer) return nullptr;
    const eng::Vec2 scale = SafeareaManager::getInstance()->getScreenScale();
    layer->setScale(scale.x, scale.y);
    auto scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

void MoreScene::setMainMenuFactory(SceneFactory factory) { mainMenuFactory() = std::move(factory); }

void MoreScene::gotoPackage(const std::string& package) { HostBridge::getInstance()->send(MSG_OPEN_STORE, package); }

bool MoreScene::init()
{
    if (!VelLayer::init()) return false;
    CrossManager::getInstance()->setCrossCDNEnable(false);
    MoreManager* manager = MoreManager::getInstance();
    // Must succeed before anything is added: the add methods below read _icons and _decor without
    // checking them.
    if (!manager->getIconlist(_icons, _decor)) return false;
    _visible = eng::Director::getInstance()->getVisibleSize();
    const Layout& layout = manager->getScreen() == VANTELO_SCREEN_ROW ? kLandscape : kPortrait;
    addBackground();
    addIcons(layout);
    addButtons(layout);
    return true;
}

// The banner is hidden on entering, not in init, so building the scene without showing it sends
// nothing.
void MoreScene::onEnter()
{
    VelLayer::onEnter();
    HostBridge::getInstance()->send(MSG_AD_BANNER_HIDE);
}

void MoreScene::addBackground()
{
    auto background = eng::Sprite::create(_decor.path[_MoreEtcImgInfo::BACKGROUND]);
    const eng::Size size = background->getContentSize();
    const eng::Vec2 bgScale = SafeareaManager::getInstance()->getBgScale();
    background->setPosition(_visible.width / 2, _visible.height / 2);
    background->setScale(_visible.width / size.width * bgScale.x, _visible.height / size.height * bgScale.y);
    addChild(background);
    // The background is stretched on each axis separately, but the other art keeps its proportions
    // by taking the smaller ratio. A 720x1280 image on a 1080x2160 view gives 1.5 and 1.6875, so
    // _k is 1.5.
    _k = std::min(_visible.width / size.width, _visible.height / size.height);
}

void MoreScene::addIcons(const Layout& layout)
{
    for (int r = 0; r < layout.rows; ++r) {
        for (int c = 0; c < layout.columns; ++c) {
            const eng::Vec2 corner(_visible.width * (layout.x0 + static_cast<float>(c) * layout.columnStep),
                                   _visible.height * (layout.y0 + static_cast<float>(r) * layout.rowStep));
            // Slots fill column by column, from the bottom up. In portrait, row 3 of column 2
            // takes icon 3 + 2 * 4 = 11, the last of the twelve.
            addIcon(_icons[r + c * layout.rows], corner);
        }
    }
}

// The app image hangs from the frame's top centre; an installed app is dimmed and badged.
void MoreScene::addIcon(const _IconInfo& icon, eng::Vec2 corner)
{
    auto frame = eng::Sprite::create(_decor.path[_MoreEtcImgInfo::ICON_FRAME]);
    frame->setAnchorPoint({0, 0});
    frame->setPosition(corner);
    frame->setScale(_k);
    addChild(frame);

    auto picture = eng::Sprite::create(icon.image);
    picture->setAnchorPoint({0.5f, 1.0f});
    const std::string package = icon.package;
    auto button = Button::create(picture, [package](Button*) {
        SoundManager::getInstance()->playEffect(SOUND_BUTTON);
        gotoPackage(package);
    });
    // Measured in the frame's own unscaled units: the button is its child and inherits _k, so the
    // picture must not be scaled again.
    button->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height);
    frame->addChild(button);
    addButton(button);
    // Icons are only handed out once the manager is ready, so state 1 means installed here and no
    // longer "image cached".
    if (icon.state != 1) return;
    picture->setOpacity(kInstalledOpacity);
    picture->setTag(kInstalledOpacity);
    // A child of the button, not of the dimmed image, so the badge keeps its full opacity.
    auto badge = eng::Sprite::create(_decor.path[_MoreEtcImgInfo::GOTIT]);
    badge->setAnchorPoint({0.5f, 0});
    // The picture hangs down from the button's origin, so minus its height is its bottom edge, and
    // the badge stands on that edge.
    badge->setPosition(0, -picture->getContentSize().height);
    badge->setTag(Button::kKeepOpacityTag);
    button->addChild(badge);
}

void MoreScene::addButtons(const Layout& layout)
{
    addImageButton(_MoreEtcImgInfo::CLOSE, {1, 1}, {_visible.width, _visible.height}, TAG_BTN::BACK);
    addImageButton(_MoreEtcImgInfo::MORE, {0, 0}, {_visible.width * layout.x0, _visible.height * layout.buttonBottom},
                   static_cast<TAG_BTN>(kTagMore));
    // This sprite only serves to measure the image. Play is anchored at its centre so that it
    // pulses in place, and the margins are therefore converted to a centre point: at width 1000,
    // margin 0.047, image width 200 and _k 1, x is 953 - 100 = 853.
    const eng::Size play = eng::Sprite::create(_decor.path[_MoreEtcImgInfo::PLAY])->getContentSize();
    const eng::Vec2 centre(_visible.width * (1 - layout.playRightMargin) - play.width * _k / 2,
                           _visible.height * layout.buttonBottom + play.height * _k / 2);
    Button* button = addImageButton(_MoreEtcImgInfo::PLAY, {0.5f, 0.5f}, centre, static_cast<TAG_BTN>(kTagPlay));
    // ScaleTo aims at an absolute scale, so both ends carry _k; without it the first beat would
    // lose the screen fit. One beat lasts 0.35 + 0.01 + 0.35 = 0.71 seconds.
    auto pulse = eng::Sequence::create(eng::ScaleTo::create(kPulseTime, kPulseScale * _k),
                                       eng::DelayTime::create(kPulsePause), eng::ScaleTo::create(kPulseTime, _k));
    button->setButtonAction(eng::RepeatForever::create(pulse), nullptr);
}

// The anchor is set on the picture, so it decides which point of the image lands on position: {1,
// 1} tucks the close image into the top right corner.
Button* MoreScene::addImageButton(int decor, eng::Vec2 anchor, eng::Vec2 position, TAG_BTN tag)
{
    auto picture = eng::Sprite::create(_decor.path[static_cast<std::size_t>(decor)]);
    picture->setAnchorPoint(anchor);
    picture->setScale(_k);
    auto button = Button::create(picture, [this, tag](Button* b) { callback_btn(b, tag); });
    button->setPosition(position);
    addChild(button);
    addButton(button);
    return button;
}

void MoreScene::callback_btn(Button*, TAG_BTN tag)
{
    // Compared as int because the play and more tags are this class's own constants, cast to
    // TAG_BTN when the buttons are made.
    switch (static_cast<int>(tag)) {
    case static_cast<int>(TAG_BTN::BACK):
        SoundManager::getInstance()->playEffect(SOUND_BACK);
        openMainMenu();
        break;
    case kTagPlay:
        SoundManager::getInstance()->playEffect(SOUND_BUTTON);
        openMainMenu();
        break;
    case kTagMore:
        SoundManager::getInstance()->playEffect(SOUND_BUTTON);
        HostBridge::getInstance()->send(MSG_MORE_GAMES);
        break;
    default: break;
    }
}

void MoreScene::openMainMenu()
{
    // Both an unset factory and one that returns null leave the current scene running.
    if (!mainMenuFactory()) return;
    if (auto menu = mainMenuFactory()()) {
        eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(kFadeTime, menu));
    }
}
