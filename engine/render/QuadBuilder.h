#pragma once
#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/render/RenderQueue.h"

namespace eng {

// Corners of a rectangle in node space mapped to world space, with texture rectangle (u0,v0)-(u1,v1)
// given top-left first, as images are stored.
void makeQuad(Vertex (&out)[4], const AffineTransform& world, const Rect& rect, Color4B color, float u0 = 0,
              float v0 = 0, float u1 = 1, float v1 = 1);

// A solid rectangle (no texture) into the queue.
void addSolidQuad(RenderQueue& queue, const AffineTransform& world, const Rect& rect, Color4B color, float globalZ);

} // namespace eng
