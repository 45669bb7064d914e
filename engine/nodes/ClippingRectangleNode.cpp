/*
 * Brackets the ordinary node traversal with a scissor push and pop, so whatever the subtree queues
 * in between can pick up the rectangle as its current scissor.
 */
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/render/RenderQueue.h"

namespace eng {

RefPtr<ClippingRectangleNode> ClippingRectangleNode::create() { return makeInitialized<ClippingRectangleNode>(); }

RefPtr<ClippingRectangleNode> ClippingRectangleNode::create(const Rect& clippingRegion)
{
    RefPtr<ClippingRectangleNode> node = create();
    node->setClippingRegion(clippingRegion);
    return node;
}

void ClippingRectangleNode::visit(RenderQueue& queue, const AffineTransform& parentToWorld, uint8_t parentOpacity)
{
    if (!_visible) return;
    if (!_enabled) {
        Node::visit(queue, parentToWorld, parentOpacity);
        return;
    }
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    queue.pushScissor(world.applyToRect(_region));
    // Takes parentToWorld, as the unclipped branch does; world already includes this node's own
    // transform and is used for the region alone.
    Node::visit(queue, parentToWorld, parentOpacity);
    queue.popScissor();
}

} // namespace eng
