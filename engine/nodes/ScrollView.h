#pragma once
#include "engine/events/EventListener.h"
#include "engine/nodes/Node.h"

namespace eng {

// ScrollView: a vertical scrolling window of a given view size (its content size, anchor (0, 0)).
// Children added to it go into its container node, which moves under a drag, keeps going with
// inertia and springs back when pulled past an end; drawing is clipped to the view. Owns the
// container and one touch listener (scene-graph priority, claims touches inside the view).
class ScrollView : public Node {
public:
    static RefPtr<ScrollView> create(Size viewSize);

    using Node::init;
    bool init(Size viewSize);

    using Node::addChild;
    // Into the container.
    void addChild(Node* child, int localZOrder) override;
    Node* getContainer() const { return _container; }

    void setViewSize(Size size);
    Size getViewSize() const { return _contentSize; }
    // The scrolled area; scrolls back to the top.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return _container->getContentSize(); }

    // The container's position in the view: y runs from getMinOffsetY() (top of the content in view)
    // to getMaxOffsetY() (its bottom in view). Set values are held within those bounds.
    void setContentOffset(Vec2 offset);
    Vec2 getContentOffset() const { return _container->getPosition(); }
    float getMinOffsetY() const;
    float getMaxOffsetY() const;
    void scrollToTop();
    void scrollToBottom();

    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow) { _listener->setSwallowTouches(swallow); }
    bool isDragging() const { return _dragging; }
    // Dragged, gliding or springing back.
    bool isScrolling() const;

    void update(float dt) override;
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;
    const char* getDescription() const override { return "ScrollView"; }

private:
    bool onTouchBegan(const Touch& touch);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded();
    float clampY(float y) const;
    void setOffsetY(float y);

    RefPtr<Node> _container;
    RefPtr<EventListenerTouchOneByOne> _listener;
    float _velocity = 0; // units per second, during inertia
    float _dragSinceFrame = 0;
    bool _dragging = false, _touchEnabled = true;
};

} // namespace eng
