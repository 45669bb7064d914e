/*
 * Builds developer controls by making a face node (box, label or image) and passing it to
 * addButton, which wraps it in a Button, places it and registers it with the layer. A tap then
 * reaches the layer's callback_btn with the given tag.
 */
#include "menus/DevControls.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "ui/Button.h"
#include "ui/VelLayer.h"

Button* DevControls::addButton(VelLayer& owner, eng::Node* face, eng::Vec2 position, int tag)
{
    // The callback holds a plain pointer that does not keep the layer alive; it relies on the
    // layer outliving the button, which is its child.
    VelLayer* target = &owner;
    eng::RefPtr<Button> button =
        Button::create(face, [target, tag](Button* b) { target->callback_btn(b, static_cast<TAG_BTN>(tag)); });
    if (!button) return nullptr;
    button->setTag(tag);
    button->setPosition(position);
    owner.addChild(button, kButtonZ);
    owner.addButton(button);
    return button;
}

Button* DevControls::addBoxButton(VelLayer& owner, const std::string& text, eng::Size size, float fontSize,
                                  eng::Vec2 position, int tag, eng::Vec2 anchor)
{
    eng::RefPtr<eng::ColorRect> box = eng::ColorRect::create(eng::Color4B(kGrey), size);
    // The anchor decides which point of the box lies on `position`; the default 0.5, 0.5 centres
    // it there.
    box->setAnchorPoint(anchor);
    eng::RefPtr<eng::Label> label = eng::Label::createWithSystemFont(text, kFont, fontSize);
    // Relative to the box, so a 620 by 150 box has its text at (310, 75).
    label->setPosition(size.width / 2, size.height / 2);
    box->addChild(label);
    return addButton(owner, box, position, tag);
}

Button* DevControls::addLabelButton(VelLayer& owner, const std::string& text, float fontSize, eng::Vec2 position,
                                    int tag)
{
    return addButton(owner, eng::Label::createWithSystemFont(text, kFont, fontSize), position, tag);
}

Button* DevControls::addImageButton(VelLayer& owner, const std::string& image, float scale, eng::Vec2 position, int tag)
{
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(image);
    sprite->setScale(scale);
    return addButton(owner, sprite, position, tag);
}
