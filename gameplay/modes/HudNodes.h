#pragma once
#include <string>
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "ui/SpriteNumber.h"

namespace eng {
class Node;
}

// The head-up display nodes of the modes and items: images, and numbers in the "num_top" digit
// set with thousands grouped by ",".
inline constexpr const char* kHudDigits = "res/ingame/num_top";
inline constexpr const char* kHudDigitsExt = "webp";
inline constexpr int kHudZ = 10;

std::string groupedNumber(int value);
// A number added to `parent` at z 10 with the given place, scale and alignment.
SpriteNumber* addHudNumber(eng::Node* parent, const std::string& text, eng::Vec2 position, float scale,
                           int align = SpriteNumber::CENTER);
// An image added to `parent` at the given place, scale and z.
eng::Sprite* addHudSprite(eng::Node* parent, const std::string& path, eng::Vec2 position, float scale = 1,
                          int z = kHudZ);
