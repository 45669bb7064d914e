/*
 * Turns rectangles into four transformed corners and queues them as untextured quads. The corner
 * order, bottom-left, bottom-right, top-left, top-right, must match what RenderQueue::addQuad
 * splits into triangles.
 */
#include "engine/render/QuadBuilder.h"

namespace eng {

void makeQuad(Vertex (&out)[4], const AffineTransform& world, const Rect& r, Color4B color, float u0, float v0,
              float u1, float v1)
{
    // Each corner is transformed separately, since a rotated or skewed rectangle cannot be rebuilt
    // from two of them.
    const Vec2 p[4] = {world.apply({r.getMinX(), r.getMinY()}), world.apply({r.getMaxX(), r.getMinY()}),
                       world.apply({r.getMinX(), r.getMaxY()}), world.apply({r.getMaxX(), r.getMaxY()})};
    // Bottom corners take the bottom of the image (v1), top corners its top (v0).
    out[0] = {p[0].x, p[0].y, color, u0, v1};
    out[1] = {p[1].x, p[1].y, color, u1, v1};
    out[2] = {p[2].x, p[2].y, color, u0, v0};
    out[3] = {p[3].x, p[3].y, color, u1, v0};
}

void addSolidQuad(RenderQueue& queue, const AffineTransform& world, const Rect& rect, Color4B color, float globalZ)
{
    if (color.a == 0) return;
    Vertex v[4];
    makeQuad(v, world, rect, color);
    DrawState state;
    // The clip is captured now; later pushes and pops do not affect this quad.
    state.scissor = queue.currentScissor();
    queue.addQuad(state, globalZ, v);
}

} // namespace eng
