/*
 * Formats numbers for display and builds number and image nodes that are already placed, scaled
 * and attached to a parent.
 */
#include "gameplay/modes/HudNodes.h"

#include "core/util/LocalNum.h"

std::string groupedNumber(int value) { return localSpriteNum(value); }

// Null without a parent. Otherwise the result is borrowed: the parent keeps the node alive after
// the local RefPtr goes.
SpriteNumber* addHudNumber(eng::Node* parent, const std::string& text, eng::Vec2 position, float scale, int align)
{
    if (!parent) return nullptr;
    eng::RefPtr<SpriteNumber> number = SpriteNumber::create(text, kHudDigits, kHudDigitsExt);
    number->setAlign(align);
    number->setScale(scale);
    number->setPosition(position);
    parent->addChild(number, kHudZ);
    return number;
}

eng::Sprite* addHudSprite(eng::Node* parent, const std::string& path, eng::Vec2 position, float scale, int z)
{
    if (!parent) return nullptr;
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(path);
    sprite->setPosition(position);
    sprite->setScale(scale);
    parent->addChild(sprite, z);
    return sprite;
}
