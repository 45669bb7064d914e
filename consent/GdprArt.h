#pragma once
#include <string>
#include "engine/nodes/Sprite.h"
#include "ui/Button.h"
#include "ui/TagButton.h"

// GdprArt: what the consent screen and the consent popup both show (the board with its title
// and text images) and how they place and wire their buttons. Positions are fractions of the
// window. A plain helper: every node it makes belongs to the parent it was added to.
struct GdprArt {
    static constexpr int kArtZ = 5;
    static constexpr const char* kCloseImage = "res/gdpr/bt_close.webp";
    static constexpr const char* kLearnMoreImage = "res/gdpr/learnmore.webp";
    static constexpr float kCloseX = 0.88f, kCloseY = 0.72f;
    static constexpr float kLearnMoreX = 0.81f, kLearnMoreY = 0.46f;
    static constexpr float kButtonY = 0.34f;

    eng::Sprite* board = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* content = nullptr;

    static GdprArt addTo(eng::Node* parent);
    // (fx W, fy H) for the visible size W x H.
    static eng::Vec2 at(float fx, float fy);
    // A full-window rectangle of this colour, centred and scaled by the background scale.
    static void addBackground(eng::Node* parent, eng::Color4B color);

    // A button at (fx W, fy H) whose press calls owner->callback_btn(button, tag).
    template <class Owner>
    static Button* addButton(Owner* owner, const std::string& image, int tag, eng::Vec2 position, int z);
};

template <class Owner>
Button* GdprArt::addButton(Owner* owner, const std::string& image, int tag, eng::Vec2 position, int z)
{
    eng::RefPtr<Button> button = Button::create(
        image, [owner, tag](Button* pressed) { owner->callback_btn(pressed, static_cast<TAG_BTN>(tag)); });
    if (!button) return nullptr;
    button->setTag(tag);
    button->setPosition(position);
    owner->addChild(button, z);
    owner->addButton(button);
    return button;
}
