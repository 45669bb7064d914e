/*
 * Splits an RGBA colour into the node's colour and opacity and fills the content area through
 * drawSolidContent; the overload with a size builds on the plain one, then replaces the content
 * size.
 */
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ColorRect.h"

namespace eng {

RefPtr<LayerColor> LayerColor::create(Color4B color)
{
    RefPtr<LayerColor> layer = makeInitialized<LayerColor>();
    layer->setColor(Color3B{color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return layer;
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height)
{
    RefPtr<LayerColor> layer = create(color);
    layer->setContentSize(Size(width, height));
    return layer;
}

void LayerColor::draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity)
{
    drawSolidContent(*this, queue, world, opacity);
}

} // namespace eng
