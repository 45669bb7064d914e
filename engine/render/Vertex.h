#pragma once
#include "engine/base/Color.h"

namespace eng {

// One vertex as the renderer's shaders take it: position (world/design units), colour, texture coordinate.
struct Vertex {
    float x = 0, y = 0;
    Color4B color;
    float u = 0, v = 0;
};

enum class BlendMode { Alpha, Additive };

} // namespace eng
