/*
 * Turns a node's content size and colour into one quad with no texture set, the colour's alpha
 * being kept as node opacity and put back into the vertices at draw time.
 */
#include "engine/nodes/ColorRect.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderQueue.h"

namespace eng {

void drawSolidContent(const Node& node, RenderQueue& queue, const AffineTransform& world, uint8_t opacity)
{
    const Size& size = node.getContentSize();
    if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
    Vertex v[4];
    makeQuad(v, world, Rect(0, 0, size.width, size.height), Color4B(node.getColor(), opacity));
    DrawState state;
    state.program = node.getProgram();
    // Captured as the quad is queued, so an ancestor's clip must still be pushed at this point.
    state.scissor = queue.currentScissor();
    queue.addQuad(state, node.getGlobalZOrder(), v);
}

ColorRect::ColorRect() { _anchor = Vec2(0.5f, 0.5f); }

RefPtr<ColorRect> ColorRect::create(Color4B color, float width, float height)
{
    RefPtr<ColorRect> r = makeInitialized<ColorRect>();
    r->setColor(Color3B{color.r, color.g, color.b});
    // Color3B drops the alpha, so it travels as opacity: {255, 0, 0, 128} becomes red at opacity
    // 128.
    r->setOpacity(color.a);
    r->setContentSize(Size(width, height));
    return r;
}

void ColorRect::draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity)
{
    drawSolidContent(*this, queue, world, opacity);
}

} // namespace eng
