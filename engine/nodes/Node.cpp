/*
 * Keeps a tree of counted nodes and drives their placement, lifecycle, actions, timers and
 * drawing. Changes to a child's z-order or membership only mark the list unsorted; the sort
 * happens when the list is next read in draw order or visited. Lifecycle callbacks run down the
 * tree and switch this node's timers, actions and event listeners between paused and resumed,
 * while the director's managers hold that work under the node's pointer. Drawing goes down from
 * the root, passing the accumulated transform and opacity, so neither is stored in the nodes.
 */
#include "engine/nodes/Node.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

namespace {
// One counter serves all nodes, so a later insertion or reorder gets a larger number than any
// earlier one, whichever parent it concerns. The increment is unsynchronised, so trees must be
// changed from one thread.
uint64_t nextArrival()
{
    static uint64_t counter = 0;
    return ++counter;
}
} // namespace

RefPtr<Node> Node::create() { return makeInitialized<Node>(); }

Node::~Node()
{
    // A child that someone else still holds outlives this node, so its unowned parent pointer must
    // be cleared.
    for (auto& child : _children) child->_parent = nullptr;
    // The managers know this node by its raw pointer, and the update timer captures it as well, so
    // both must let go before the memory does. The check covers nodes destroyed when no director
    // exists.
    if (Director::hasInstance()) {
        Director* d = Director::getInstance();
        d->getActionManager()->removeAllActionsFromTarget(this);
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

Scheduler& Node::scheduler() const { return *Director::getInstance()->getScheduler(); }
ActionManager& Node::actionManager() const { return *Director::getInstance()->getActionManager(); }

// --- geometry ---

void Node::setPosition(Vec2 p) { _position = p; }
void Node::setAnchorPoint(Vec2 a) { _anchor = a; }
void Node::setContentSize(Size s) { _contentSize = s; }
void Node::setScaleX(float s) { _scaleX = s; }
void Node::setScaleY(float s) { _scaleY = s; }
void Node::setRotation(float degrees) { _rotation = degrees; }

AffineTransform Node::getNodeToParentTransform() const
{
    // Rotation is clockwise on screen (y up), so the angle enters negated.
    const double rad = -static_cast<double>(_rotation) * std::numbers::pi / 180.0;
    const auto cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    const float ax = _anchor.x * _contentSize.width, ay = _anchor.y * _contentSize.height;
    AffineTransform t;
    // At 90 degrees cs is 0 and sn is -1, so with unit scale the content point (1, 0) maps to (0,
    // -1): the right edge turns downwards, clockwise.
    t.a = cs * _scaleX;
    t.b = sn * _scaleX;
    t.c = -sn * _scaleY;
    t.d = cs * _scaleY;
    // The anchor point lands on the position.
    t.tx = _position.x - (t.a * ax + t.c * ay);
    // Position (100, 50), size 40 x 20, anchor (0.5, 0.5), scale 2, no rotation: the anchor offset
    // is (20, 10) and the translation (60, 30), so the centre maps to 2 * 20 + 60 = 100 and 2 * 10
    // + 30 = 50.
    t.ty = _position.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies on the left, so a point passes through the nearest parent first and
    // the root last. Nothing is cached; the cost grows with the depth.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// --- look ---

bool Node::isVisibleInTree() const
{
    for (const Node* n = this; n; n = n->_parent)
        if (!n->isVisible()) return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const
{
    unsigned o = _opacity;
    // Own opacity always counts, while an ancestor that does not cascade is skipped. Two nodes at
    // 128 give 128 * 128 / 255 = 64, rounded down at each step.
    for (const Node* p = _parent; p; p = p->_parent)
        if (p->cascadesOpacity()) o = o * p->_opacity / 255;
    return static_cast<uint8_t>(o);
}

void Node::setProgram(ShaderProgram* program) { _program = program; }

// --- tree ---

void Node::setLocalZOrder(int z)
{
    if (_parent) {
        // Going through the parent also renews the arrival number, so setting even an unchanged z
        // moves the node on top of siblings with that z.
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) return;
    child->_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) return;
    child->_name = name;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder)
{
    // A child already in a tree, or this node itself, cannot be added again.
    if (!child || child->_parent || child == this) return;
    insertChild(child, localZOrder);
    // The child is already linked, so its callbacks can see the parent. If this node's own
    // transition is unfinished, the child gets the second callback later, from
    // onEnterTransitionDidFinish().
    if (_running) {
        child->onEnter();
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder)
{
    _children.emplace_back(child);
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextArrival();
    _childrenUnsorted = true;
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->_parent != this) return;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextArrival();
    _childrenUnsorted = true;
}

void Node::detachChild(size_t index, bool cleanupChild)
{
    RefPtr<Node> child = _children[index]; // keep it alive through its exit
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and timers stay registered but paused, and resume when the child
    // enters a running tree again.
    if (cleanupChild) child->cleanup();
    child->_parent = nullptr;
    // The exit callbacks may have changed the list; find the child again.
    const auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    if (!child || child->_parent != this) return;
    const auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(static_cast<size_t>(it - _children.begin()), cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild) { removeChild(getChildByTag(tag), cleanupChild); }

// Loops until the list is empty, so children added by exit callbacks are removed too. Taking the
// last one first avoids shifting the rest.
void Node::removeAllChildren(bool cleanupChild)
{
    while (!_children.empty()) detachChild(_children.size() - 1, cleanupChild);
}

void Node::removeFromParent(bool cleanupSelf)
{
    if (_parent) _parent->removeChild(this, cleanupSelf);
}

Node* Node::getChildByTag(int tag) const
{
    // Searches direct children only, in their current stored order; with duplicate tags the first
    // one found wins.
    for (const auto& c : _children)
        if (c->_tag == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (const auto& c : _children)
        if (c->_name == name) return c.get();
    return nullptr;
}

void Node::sortChildrenIfNeeded() const
{
    if (!_childrenUnsorted) return;
    std::stable_sort(_children.begin(), _children.end(), [](const RefPtr<Node>& l, const RefPtr<Node>& r) {
        if (l->_localZOrder != r->_localZOrder) return l->_localZOrder < r->_localZOrder;
        return l->_orderOfArrival < r->_orderOfArrival;
    });
    _childrenUnsorted = false;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const
{
    // The result is the live list, so copy it before adding or removing children while iterating.
    sortChildrenIfNeeded();
    return _children;
}

// --- lifecycle ---
// Children are walked over a copy: a callback may add or remove children.

void Node::onEnter()
{
    // Set before the children enter, so a child added by a callback enters through addChild(); it
    // is not in the copy and does not enter twice.
    _running = true;
    _transitionFinished = false;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
    Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
    const auto children = _children;
    for (const auto& c : children) c->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    _transitionFinished = true;
    const auto children = _children;
    for (const auto& c : children)
        if (c->_parent == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    const auto children = _children;
    for (const auto& c : children)
        if (c->_parent == this) c->onExitTransitionDidStart();
}

void Node::onExit()
{
    // Cleared first, so children added and actions started during the exit stay inactive.
    _running = false;
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
    const auto children = _children;
    for (const auto& c : children)
        if (c->_parent == this) c->onExit();
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    // Walks the list itself, so an override of cleanup() must not change its parent's children.
    for (const auto& c : _children) c->cleanup();
}

// --- actions ---

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    // Outside a running scene the action is added paused; onEnter() resumes it.
    actionManager().addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager().getNumberOfRunningActionsInTarget(this); }

// --- timers ---

void Node::scheduleUpdate()
{
    scheduler().scheduleUpdate(
        this, 0, [this](float dt) { update(dt); }, !_running);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(TimerCallback cb, float interval, const std::string& key)
{
    // The interval is passed again as the initial delay, so the first call comes after one full
    // interval.
    scheduler().schedule(std::move(cb), this, interval, Scheduler::kRepeatForever, interval, !_running, key);
}

void Node::scheduleOnce(TimerCallback cb, float delay, const std::string& key)
{
    scheduler().schedule(std::move(cb), this, 0, 0, delay, !_running, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

// --- drawing ---

void Node::visit(RenderQueue& queue, const AffineTransform& parentToWorld, uint8_t parentOpacity)
{
    if (!_visible) return;
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    const auto opacity = static_cast<uint8_t>(unsigned(_opacity) * parentOpacity / 255);
    // Under a parent opacity of 255, a node at 128 that does not cascade draws at 128 while its
    // children still receive 255.
    const uint8_t childOpacity = cascadesOpacity() ? opacity : parentOpacity;
    sortChildrenIfNeeded();
    size_t i = 0;
    // The sorted list lets one index serve both loops, stopping at the first child with z >= 0.
    // Draw code must not add or remove children here, since no copy is taken.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) _children[i]->visit(queue, world, childOpacity);
    draw(queue, world, opacity);
    for (; i < _children.size(); ++i) _children[i]->visit(queue, world, childOpacity);
}

void Node::walkInDrawOrder(const std::function<void(Node*)>& fn)
{
    if (!_visible) return;
    sortChildrenIfNeeded();
    // The copy lets fn change the tree; a child removed meanwhile is still walked, and one added
    // to this node is not.
    const auto children = _children;
    size_t i = 0;
    for (; i < children.size() && children[i]->_localZOrder < 0; ++i) children[i]->walkInDrawOrder(fn);
    fn(this);
    for (; i < children.size(); ++i) children[i]->walkInDrawOrder(fn);
}

} // namespace eng
