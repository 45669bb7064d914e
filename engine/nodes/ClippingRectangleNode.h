#pragma once
#include "engine/nodes/Node.h"

namespace eng {

// ClippingRectangleNode: shows its children only inside a rectangle of its own space (by scissor,
// so under rotation the clip is the rectangle's axis-aligned bounds on screen). Draws nothing itself.
class ClippingRectangleNode : public Node {
public:
    static RefPtr<ClippingRectangleNode> create();
    static RefPtr<ClippingRectangleNode> create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region) { _region = region; }
    const Rect& getClippingRegion() const { return _region; }
    void setClippingEnabled(bool enabled) { _enabled = enabled; }
    bool isClippingEnabled() const { return _enabled; }

    void visit(RenderQueue& queue, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;
    const char* getDescription() const override { return "ClippingRectangleNode"; }

private:
    Rect _region;
    bool _enabled = true;
};

} // namespace eng
