/*
 * Shared building blocks for the popups: dimmer, stretched panel, text, tagged buttons and ad
 * messages. The add functions create a node, place it, hand it to the parent and return a plain
 * pointer that stays valid while the parent keeps the node. Buttons are also registered with their
 * owner, whose callback_btn receives the presses.
 */
#include "popups/DialogFrame.h"
#include "core/SafeareaManager.h"
#include "core/bridge/HostBridge.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "ui/Button.h"
#include "ui/ButtonLayer.h"

eng::Node* DialogFrame::addDimmer(eng::Node* parent)
{
    eng::RefPtr<eng::ColorRect> dimmer = eng::ColorRect::create(eng::Color4B(0, 0, 0, 255), 720, 1280);
    // The colour itself is opaque black; how much shows through is set by kDimOpacity alone.
    dimmer->setOpacity(kDimOpacity);
    dimmer->setPosition(360, 640);
    const eng::Vec2 scale = SafeareaManager::getInstance()->getBgScale();
    // At a scale of 1 the rectangle covers exactly the 720 x 1280 layout; a larger background
    // scale stretches it past those edges.
    dimmer->setScale(scale.x, scale.y);
    // Added without a z order, so what should cover it at the same level has to be added later, as
    // addDialogFrame does with its panel.
    parent->addChild(dimmer);
    return dimmer;
}

eng::Scale9Sprite* DialogFrame::addPanel(eng::Node* parent, eng::Size size, eng::Vec2 position, int zOrder)
{
    eng::RefPtr<eng::Scale9Sprite> panel = eng::Scale9Sprite::create("res/popup_bg.webp");
    // A nine-part image stretches its middle to the wanted size and keeps its corners undistorted.
    panel->setPreferredSize(size);
    panel->setPosition(position);
    parent->addChild(panel, zOrder);
    return panel;
}

eng::Scale9Sprite* DialogFrame::addDialogFrame(eng::Node* popup)
{
    addDimmer(popup);
    return addPanel(popup, kDialogSize, kPanelPosition, kPanelZ);
}

// Turns an offset from the panel's middle into the panel's own coordinates, which start at its
// corner. On a 600 x 400 panel, (-160, -100) becomes (140, 100).
eng::Vec2 DialogFrame::fromCentre(const eng::Node* panel, float dx, float dy)
{
    const eng::Size size = panel->getContentSize();
    return {size.width / 2 + dx, size.height / 2 + dy};
}

eng::Label* DialogFrame::addText(eng::Node* parent, const std::string& text, float size, eng::Size box,
                                 eng::Vec2 position, int zOrder, eng::TextHAlignment hAlign, eng::TextVAlignment vAlign)
{
    // The text is laid out inside box, and both alignments apply within it.
    eng::RefPtr<eng::Label> label = eng::Label::createWithSystemFont(text, kFont, size, box, hAlign, vAlign);
    label->setPosition(position);
    parent->addChild(label, zOrder);
    return label;
}

Button* DialogFrame::addTagButton(ButtonLayer& owner, eng::Node* parent, const std::string& image, int tag,
                                  eng::Vec2 position, int zOrder)
{
    // The button's callback keeps this address, so the owner must outlive the button. The tag is
    // copied into the callback.
    ButtonLayer* target = &owner;
    eng::RefPtr<Button> button =
        Button::create(image, [target, tag](Button* b) { target->callback_btn(b, static_cast<TAG_BTN>(tag)); });
    // Callers that use the result must expect null when the button could not be made; nothing has
    // been added or registered then.
    if (!button) return nullptr;
    button->setTag(tag);
    button->setPosition(position);
    parent->addChild(button, zOrder);
    // The parent may be a panel inside the owner, so being in the tree is not enough: the owner
    // has to be told about the button separately.
    owner.addButton(button);
    return button;
}

void DialogFrame::sendAd(std::initializer_list<int> codes)
{
    // Codes go out in list order, which AdDialog relies on to hide the popup ad before its leaving
    // code is heard.
    for (const int code : codes) HostBridge::getInstance()->send(code);
}
