/*
 * Builds the label and button styles that the showcase screens share.
 */
#include "app/ShowcaseArt.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "ui/Button.h"

eng::RefPtr<eng::Label> makeShowcaseLabel(const std::string& text, float size)
{
    auto label = eng::Label::createWithSystemFont(text, "fonts/arial.ttf", size, eng::Size(640, 0),
                                                  eng::TextHAlignment::CENTER);
    // A label that could not be created is returned as null, so callers can receive null.
    if (label) label->enableBold(true);
    return label;
}

eng::RefPtr<Button> makePressLookButton(const std::string& image)
{
    // Two separate sprites, so the tint and scale below affect only the pressed look.
    auto normal = eng::Sprite::create(image);
    auto pressed = eng::Sprite::create(image);
    pressed->setColor({190, 190, 190});
    pressed->setScale(0.94f);
    return Button::create(normal, pressed, nullptr);
}
