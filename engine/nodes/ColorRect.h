#pragma once
#include "engine/nodes/Node.h"

namespace eng {

// ColorRect: a plain rectangle of one colour, its alpha taken as the node's opacity.
// Anchor (0.5, 0.5), so a rectangle of the screen's size at the screen's centre covers it.
class ColorRect : public Node {
public:
    ColorRect();
    static RefPtr<ColorRect> create(Color4B color, float width, float height);
    static RefPtr<ColorRect> create(Color4B color, Size size) { return create(color, size.width, size.height); }

    void draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity) override;
    bool cascadesOpacity() const override { return false; }
    const char* getDescription() const override { return "ColorRect"; }
};

// Fills a node's content rectangle with its colour at the given opacity (shared by the solid kinds).
void drawSolidContent(const Node& node, RenderQueue& queue, const AffineTransform& world, uint8_t opacity);

} // namespace eng
