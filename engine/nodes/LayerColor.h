#pragma once
#include "engine/nodes/Scene.h"

namespace eng {

// LayerColor: a layer filled with one colour (alpha as the layer's opacity). Anchor (0, 0);
// the screen's size unless given one. Children draw over the fill as on any layer.
class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);

    void draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity) override;
    bool cascadesOpacity() const override { return false; }
    const char* getDescription() const override { return "LayerColor"; }
};

} // namespace eng
