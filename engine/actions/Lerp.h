#pragma once
#include "engine/base/Geometry.h"

namespace eng {

// Blend written so that t = 0 gives a and t = 1 gives b exactly (timed actions end on their value).
inline float lerp(float a, float b, float t) { return a * (1 - t) + b * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

} // namespace eng
