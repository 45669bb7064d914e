/*
 * Builds a touchable node from one or two images, switches its look while held and fires a stored
 * callback. The create overloads end in initWithNode, which attaches the images through setButton.
 * After that an owner tests points against getRect, reports press and release through setClick,
 * and calls callback to fire. With a click image a press trades visibility; without one it changes
 * opacity as the image tags say.
 */
#include "ui/Button.h"
#include "engine/actions/Action.h"
#include "engine/nodes/Sprite.h"

namespace {

eng::RefPtr<eng::Node> spriteOrNone(const std::string& path)
{
    if (path.empty()) return nullptr;
    return eng::Sprite::create(path);
}

} // namespace

eng::RefPtr<Button> Button::create(eng::Node* normal, eng::Node* click, Callback callback)
{
    eng::RefPtr<Button> button(new Button());
    if (!button->initWithNode(normal, click, std::move(callback))) return nullptr;
    return button;
}

eng::RefPtr<Button> Button::create(eng::Node* normal, Callback callback)
{
    return create(normal, nullptr, std::move(callback));
}

eng::RefPtr<Button> Button::create(const std::string& normalPath, const std::string& clickPath, Callback callback)
{
    eng::RefPtr<Button> button(new Button());
    if (!button->initWithFile(normalPath, clickPath, std::move(callback))) return nullptr;
    return button;
}

eng::RefPtr<Button> Button::create(const std::string& normalPath, Callback callback)
{
    return create(normalPath, std::string(), std::move(callback));
}

bool Button::initWithNode(eng::Node* normal, eng::Node* click, Callback callback)
{
    // The normal image is required, since getRect takes the hit box from it; a null one fails here
    // and create then returns null.
    if (!normal || !eng::Node::init()) return false;
    setButton(normal, click);
    _callback = std::move(callback);
    return true;
}

bool Button::initWithFile(const std::string& normalPath, const std::string& clickPath, Callback callback)
{
    if (normalPath.empty()) return false;
    // The temporary references last until the call returns, and by then setButton has made the
    // images children, which keeps them alive.
    return initWithNode(spriteOrNone(normalPath), spriteOrNone(clickPath), std::move(callback));
}

void Button::setButton(eng::Node* normal, eng::Node* click)
{
    // Keep the new images alive while the old ones (possibly the same nodes) are detached.
    const eng::RefPtr<eng::Node> keepNormal(normal), keepClick(click);
    if (_normal) removeChild(_normal);
    if (_click) removeChild(_click);
    _normal = normal;
    _click = click;
    if (_normal) addChild(_normal);
    if (_click) {
        _click->setVisible(false);
        addChild(_click);
    }
}

void Button::setButton(const std::string& normalPath, const std::string& clickPath)
{
    setButton(spriteOrNone(normalPath), spriteOrNone(clickPath));
}

void Button::setSprite(const std::string& normalPath, const std::string& clickPath)
{
    setButton(normalPath, clickPath);
}

void Button::setButtonAction(eng::Action* forNormal, eng::Action* forClick)
{
    if (_normal && forNormal) _normal->runAction(forNormal);
    if (_click && forClick) _click->runAction(forClick);
}

// The pointers trade places along with the visibility, so getRect and setClick follow the image
// now showing. At rest with A normal and B click, one call leaves B shown as normal and A hidden
// as click.
void Button::swapButton()
{
    if (!_normal || !_click) return;
    _normal->setVisible(!_normal->isVisible());
    _click->setVisible(!_click->isVisible());
    std::swap(_normal, _click);
}

eng::Rect Button::getRect() const
{
    if (!_normal) return {};
    return getNodeToWorldTransform().applyToRect(_normal->getBoundingBox());
}

void Button::callback()
{
    if (!_callback || !isVisible()) return;
    // The callback may replace itself or close the screen that holds this button.
    const eng::RefPtr<Button> keep(this);
    const Callback fire = _callback;
    fire(this);
}

bool Button::isVisible() const
{
    if (!eng::Node::isVisible()) return false;
    // The parent answers for the rest of the chain; a button without a parent depends on its own
    // flag alone.
    return !getParent() || getParent()->isVisibleInTree();
}

void Button::setClick(bool pressed)
{
    if (_click) {
        if (_normal) _normal->setVisible(!pressed);
        _click->setVisible(pressed);
        return;
    }
    if (!_normal) return;
    applyPressedOpacity(_normal, pressed);
    // Fading covers the image and its direct children, each by its own tag, and goes no deeper.
    for (const auto& child : _normal->getChildren()) applyPressedOpacity(child, pressed);
}

// The image's tag encodes its look: negative = fade to 130, 0..255 = rest at the tag and vanish.
void Button::applyPressedOpacity(eng::Node* node, bool pressed)
{
    const int tag = node->getTag();
    // Must come before the sign test: 999 would otherwise reach the last branch and be narrowed to
    // 231 on release.
    if (tag == kKeepOpacityTag) return;
    if (tag < 0) {
        node->setOpacity(pressed ? kPressedOpacity : 255);
    } else {
        // An image tagged 128 rests at opacity 128 and drops to 0 while held.
        node->setOpacity(pressed ? 0 : static_cast<uint8_t>(tag));
    }
}
