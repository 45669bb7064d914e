/*
 * Builds a modal message box in layers: dimmer, then panel, then text and button. The OK button
 * reports through callback_btn, which closes the popup whatever tag it gets.
 */
#include "app/ShowcasePopup.h"
#include "app/ShowcaseArt.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "ui/Button.h"

namespace {
constexpr auto kTagOk = static_cast<TAG_BTN>(2);
} // namespace

eng::RefPtr<ShowcasePopup> ShowcasePopup::create() { return eng::makeInitialized<ShowcasePopup>(); }

bool ShowcasePopup::init()
{
    if (!VelPopup::init()) return false;
    // Alpha 204 of 255 is 80 % black over the whole 720 x 1280 design area.
    auto dim = eng::ColorRect::create(eng::Color4B(0, 0, 0, 204), 720, 1280);
    dim->setPosition(360, 640);
    addChild(dim);

    auto panel = eng::Scale9Sprite::create("res/popup_bg.webp");
    panel->setContentSize({580, 400});
    panel->setPosition(360, 640);
    addChild(panel, 1);

    auto message = makeShowcaseLabel("A popup takes every touch\nand the back key first.", 34);
    message->setPosition(360, 700);
    addChild(message, 2);

    auto ok = Button::create("res/popup/ok.webp", [this](Button* b) { callback_btn(b, kTagOk); });
    ok->setPosition(360, 540);
    addChild(ok, 2);
    addButton(ok);
    return true;
}

// The parent may hold the last reference, so nothing should use members after the removal.
void ShowcasePopup::callback_btn(Button*, TAG_BTN)
{
    // OK and back both close.
    removeFromParent();
}
