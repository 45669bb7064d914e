/*
 * Builds a side panel and a dimmed background as two buttons of one popup, then moves and fades
 * them together. A subclass calls initSlide, adds its buttons to the panel image, and calls start,
 * which begins the slide in. Taps and swipes go to callback_btn, where the subclass decides to
 * close. Both slides share the _isSliding flag, so a second slide cannot begin while one is
 * running.
 */
#include "menus/SlidePopup.h"
#include "core/SafeareaManager.h"
#include "core/SoundManager.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Sprite.h"
#include "popups/DialogFrame.h"
#include "ui/Button.h"

namespace {

constexpr float kScreenWidth = 720;
constexpr float kScreenHeight = 1280;

} // namespace

bool SlidePopup::initSlide(Edge edge)
{
    if (!VelPopup::init()) return false;
    // The edge has to be known before addPanel, which uses it to choose the mirroring and the
    // hidden position.
    _edge = edge;
    addDimmer();
    addPanel();
    return _panel != nullptr;
}

void SlidePopup::addDimmer()
{
    eng::RefPtr<eng::ColorRect> shade = eng::ColorRect::create(eng::Color4B(0, 0, 0, 255), kScreenWidth, kScreenHeight);
    // The shade starts fully transparent; slideIn fades this same node up to kDimOpacity.
    shade->setOpacity(0);
    shade->setTag(Button::kKeepOpacityTag);
    const eng::Vec2 scale = SafeareaManager::getInstance()->getBgScale();
    shade->setScale(scale.x, scale.y);
    eng::RefPtr<Button> dimmer =
        Button::create(shade, [this](Button* b) { callback_btn(b, static_cast<TAG_BTN>(kTagDimmer)); });
    dimmer->setTag(kTagDimmer);
    dimmer->setPosition(kScreenWidth / 2, kScreenHeight / 2);
    addChild(dimmer, 0);
    addButton(dimmer);
    _dimmer = dimmer;
}

// The right-edge panel is the left one mirrored: the image flips about its right edge, which sits
// on the panel button's origin once placed at (-width, 0).
void SlidePopup::addPanel()
{
    eng::RefPtr<eng::Sprite> image = eng::Sprite::create(kPanelImage);
    image->setTag(Button::kKeepOpacityTag);
    // The width comes from the image and must be read before hiddenPosition or the two-argument
    // addPanelButton is used, as both compute from it.
    _panelWidth = image->getContentSize().width;
    if (_edge == Edge::Left) {
        image->setAnchorPoint({0, 0});
    } else {
        image->setAnchorPoint({1, 0});
        image->setPosition(-_panelWidth, 0);
        image->setScaleX(-1);
    }
    eng::RefPtr<Button> panel = Button::create(image, nullptr);
    panel->setPosition(hiddenPosition());
    addChild(panel, kPanelZ);
    addButton(panel);
    _panel = panel;
    _panelImage = image;
}

eng::Vec2 SlidePopup::shownPosition() const
{
    return _edge == Edge::Left ? eng::Vec2(0, 0) : eng::Vec2(kScreenWidth, 0);
}

eng::Vec2 SlidePopup::hiddenPosition() const
{
    // With a panel 500 wide, the left one hides at x = -500; the right one hides at 1220 and shows
    // at 720, where its mirrored image covers 220 to 720.
    return _edge == Edge::Left ? eng::Vec2(-_panelWidth, 0) : eng::Vec2(kScreenWidth + _panelWidth, 0);
}

void SlidePopup::start()
{
    scheduleUpdate();
    slideIn();
}

Button* SlidePopup::addPanelButton(const std::string& image, int tag, float x, float y)
{
    // On the mirrored image x runs inwards from the right screen edge, so the same x gives the
    // same distance from the edge on either side.
    Button* button = DialogFrame::addTagButton(*this, _panelImage, image, tag, {x, y}, kButtonZ);
    if (button) unmirror(button);
    return button;
}

Button* SlidePopup::addPanelButton(const std::string& image, int tag, float y)
{
    return addPanelButton(image, tag, _panelWidth / 2, y);
}

void SlidePopup::unmirror(eng::Node* node) const
{
    // A second flip cancels the panel's own. It replaces the node's horizontal scale, so a custom
    // scale must be applied afterwards and keep the minus sign.
    if (_edge == Edge::Right) node->setScaleX(-1);
}

void SlidePopup::slideIn()
{
    if (_isSliding) return;
    _panel->runAction(eng::Sequence::create(eng::MoveTo::create(kSlideSeconds, shownPosition()).get(),
                                            eng::CallFunc::create([this] { setActionFinish(); }).get()));
    _dimmer->getNormal()->runAction(eng::FadeTo::create(kSlideSeconds, kDimOpacity));
    _isSliding = true;
}

void SlidePopup::slideOut()
{
    // The flag is not cleared after a slide out, since the popup removes itself when the movement
    // ends.
    if (_isSliding) return;
    _panel->runAction(eng::Sequence::create(eng::MoveTo::create(kSlideSeconds, hiddenPosition()).get(),
                                            eng::CallFunc::create([this] { closePopup(); }).get()));
    _dimmer->getNormal()->runAction(eng::FadeTo::create(kSlideSeconds, 0));
    _isSliding = true;
}

void SlidePopup::close()
{
    SoundManager::getInstance()->playEffect(SOUND_BACK);
    slideOut();
}

bool SlidePopup::isSwipeTowardsEdge(const eng::Touch& touch) const
{
    // Measured from where the touch began: on a left panel, going from x = 300 to 190 moves -110
    // and counts, while exactly 100 does not.
    const float moved = touch.getLocation().x - touch.getStartLocation().x;
    return _edge == Edge::Left ? -moved > kSwipeDistance : moved > kSwipeDistance;
}

// A press held on one of the panel's buttons keeps the panel open: only the panel itself swipes.
void SlidePopup::onTouchMoved(eng::Touch* touch, eng::Event* event)
{
    VelPopup::onTouchMoved(touch, event);
    if (isTouchProcessing() && _router.getPressedButton() != _panel) return;
    if (_isSliding || !isSwipeTowardsEdge(*touch)) return;
    cancelTouch();
    callback_btn(nullptr, TAG_BTN::BACK);
}
