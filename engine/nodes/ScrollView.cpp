/*
 * Scrolls a container node vertically inside a clipped view. Touch handlers move the container at
 * once and add up the movement; update() turns that into a speed each frame and, after release,
 * runs the glide or the spring back. The state they share is the container's position, _velocity,
 * _dragSinceFrame and _dragging. Programmatic moves go through setContentOffset(), which clamps
 * and stops the glide, while drags and glides use setOffsetY() and may pass an end.
 */
#include "engine/nodes/ScrollView.h"
#include <algorithm>
#include <cmath>
#include "engine/director/Director.h"
#include "engine/render/RenderQueue.h"

namespace eng {

namespace {
constexpr float kOverscrollResistance = 0.5f; // content follows half the finger past an end
constexpr float kDeceleration = 4.0f;         // per second, exponential, while gliding
constexpr float kOverscrollDeceleration = 30.0f;
constexpr float kSpringRate = 12.0f; // per second, exponential approach to the end
constexpr float kStopSpeed = 5.0f;   // units per second
constexpr float kSnapDistance = 0.5f;
constexpr float kVelocitySmoothing = 0.6f; // weight of the newest frame's speed
} // namespace

RefPtr<ScrollView> ScrollView::create(Size viewSize) { return makeInitialized<ScrollView>(viewSize); }

bool ScrollView::init(Size viewSize)
{
    _container = Node::create();
    // The base version is needed: this class's own addChild() would add the container to itself.
    // The container must also exist before setViewSize(), which reads its size.
    Node::addChild(_container, 0);
    setViewSize(viewSize);

    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(*t); };
    _listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(*t); };
    _listener->onTouchEnded = [this](Touch*, Event*) { onTouchEnded(); };
    _listener->onTouchCancelled = [this](Touch*, Event*) { onTouchEnded(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    scheduleUpdate();
    return true;
}

void ScrollView::addChild(Node* child, int localZOrder) { _container->addChild(child, localZOrder); }

void ScrollView::setViewSize(Size size)
{
    setContentSize(size);
    scrollToTop();
}

void ScrollView::setInnerContainerSize(Size size)
{
    _container->setContentSize(size);
    // The top offset depends on both sizes, so it has to be worked out again.
    scrollToTop();
}

// View 300 and content 1000 give -700, with a maximum of 0. Content of 200 gives 100 for both
// bounds, which pins short content to the top of the view.
float ScrollView::getMinOffsetY() const { return _contentSize.height - _container->getContentSize().height; }

float ScrollView::getMaxOffsetY() const { return std::max(0.0f, getMinOffsetY()); }

float ScrollView::clampY(float y) const { return std::clamp(y, getMinOffsetY(), getMaxOffsetY()); }

void ScrollView::setOffsetY(float y) { _container->setPosition(0, y); }

void ScrollView::setContentOffset(Vec2 offset)
{
    // Without this, update() would go on gliding away from the offset just set. Only offset.y is
    // used; x stays 0.
    _velocity = 0;
    setOffsetY(clampY(offset.y));
}

void ScrollView::scrollToTop() { setContentOffset(Vec2(0, getMinOffsetY())); }

void ScrollView::scrollToBottom() { setContentOffset(Vec2(0, getMaxOffsetY())); }

bool ScrollView::isScrolling() const
{
    const float y = getContentOffset().y;
    return _dragging || _velocity != 0 || y != clampY(y);
}

bool ScrollView::onTouchBegan(const Touch& touch)
{
    // A second finger is refused while one is dragging, so the two cannot pull the container
    // against each other.
    if (!_touchEnabled || _dragging || !isVisibleInTree()) return false;
    const Vec2 p = convertToNodeSpace(touch.getLocation());
    if (!Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(p)) return false;
    _dragging = true;
    _velocity = 0;
    _dragSinceFrame = 0;
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch)
{
    if (!_dragging) return;
    // Both points are converted so that the step is in the view's own units even when the view is
    // scaled.
    float dy = convertToNodeSpace(touch.getLocation()).y - convertToNodeSpace(touch.getPreviousLocation()).y;
    const float y = getContentOffset().y;
    // The whole step is halved if it starts or ends out of bounds: at -5 with a maximum of 0, a
    // move of 10 becomes 5 and lands on 0.
    if (y != clampY(y) || y + dy != clampY(y + dy)) dy *= kOverscrollResistance;
    setOffsetY(y + dy);
    _dragSinceFrame += dy;
}

// _velocity is kept, so the glide starts from the speed update() last smoothed.
void ScrollView::onTouchEnded() { _dragging = false; }

void ScrollView::update(float dt)
{
    if (dt <= 0) return;
    if (_dragging) {
        // Ten units in 0.02 s is 500 per second; from rest that gives 300, then 420 if the next
        // frame matches. A finger held still lets the speed fade, so releasing it then causes
        // little or no glide.
        _velocity = kVelocitySmoothing * (_dragSinceFrame / dt) + (1 - kVelocitySmoothing) * _velocity;
        _dragSinceFrame = 0;
        return;
    }
    const float y = getContentOffset().y, target = clampY(y);
    if (y != target) {
        if (std::fabs(_velocity) > kStopSpeed) {
            // Past an end the glide dies fast, then the spring takes over.
            _velocity *= std::exp(-kOverscrollDeceleration * dt);
            setOffsetY(y + _velocity * dt);
            return;
        }
        _velocity = 0;
        const float next = y + (target - y) * (1 - std::exp(-kSpringRate * dt));
        // The exponential approach alone would only creep towards the end; landing exactly on it
        // lets isScrolling() turn false.
        setOffsetY(std::fabs(target - next) < kSnapDistance ? target : next);
        return;
    }
    if (std::fabs(_velocity) <= kStopSpeed) {
        _velocity = 0;
        return;
    }
    // Left unclamped so that the glide can overrun an end; the next frame then takes the branch
    // above.
    setOffsetY(y + _velocity * dt);
    _velocity *= std::exp(-kDeceleration * dt);
}

void ScrollView::visit(RenderQueue& queue, const AffineTransform& parentToWorld, uint8_t parentOpacity)
{
    if (!isVisible()) return;
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    queue.pushScissor(world.applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height)));
    // Takes the parent's transform, not `world`, which already includes this node's own and serves
    // only the clip rectangle.
    Node::visit(queue, parentToWorld, parentOpacity);
    queue.popScissor();
}

} // namespace eng
