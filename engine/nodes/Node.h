#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

class Action;
class RenderQueue;
class ShaderProgram;
class Scheduler;
class ActionManager;

// Node: an element of the scene tree. A parent owns its children (counted); the parent pointer
// is not owning. Children draw in local z-order (ties keep insertion order); z < 0 below the node.
// Actions and timers run only while the node is in the running scene; cleanup() stops them for good.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Construct through create(); the constructor is public only so makeInitialized can reach it.
    Node() = default;
    static RefPtr<Node> create();
    virtual bool init() { return true; }

    // --- geometry ---
    virtual void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }

    virtual void setAnchorPoint(Vec2 a);
    const Vec2& getAnchorPoint() const { return _anchor; }
    virtual void setContentSize(Size s);
    const Size& getContentSize() const { return _contentSize; }

    void setScale(float s)
    {
        setScaleX(s);
        setScaleY(s);
    }
    void setScale(float sx, float sy)
    {
        setScaleX(sx);
        setScaleY(sy);
    }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(Vec2 p) const { return getNodeToWorldTransform().apply(p); }
    Vec2 convertToNodeSpace(Vec2 p) const { return getWorldToNodeTransform().apply(p); }
    // The content rectangle in the parent's coordinates.
    virtual Rect getBoundingBox() const;

    // --- look ---
    virtual void setVisible(bool v) { _visible = v; }
    virtual bool isVisible() const { return _visible; }
    // Visible only when every ancestor is.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t o) { _opacity = o; }
    uint8_t getOpacity() const { return _opacity; }
    // Own opacity times the ancestors' (opacity cascades down the tree).
    uint8_t getDisplayedOpacity() const;
    // False for kinds whose opacity tints only their own fill (a clear touch catcher keeps its
    // icons visible); their children then see the ancestors' opacity.
    virtual bool cascadesOpacity() const { return true; }
    virtual void setColor(const Color3B& c) { _color = c; }
    const Color3B& getColor() const { return _color; }
    void setProgram(ShaderProgram* program);
    ShaderProgram* getProgram() const { return _program; }

    // --- identity and order ---
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& getName() const { return _name; }
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setGlobalZOrder(float z) { _globalZOrder = z; }
    float getGlobalZOrder() const { return _globalZOrder; }

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int localZOrder);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in draw order (sorted lazily by local z-order, then arrival).
    const std::vector<RefPtr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    template <class T>
    T* getChildByTag(int tag) const
    {
        return dynamic_cast<T*>(getChildByTag(tag));
    }

    // --- lifecycle (called by the tree and the director) ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree for good.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers ---
    using TimerCallback = std::function<void(float)>;
    // update(dt) every frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // interval 0: every frame. Repeats forever.
    void schedule(TimerCallback cb, float interval, const std::string& key);
    void schedule(TimerCallback cb, const std::string& key) { schedule(std::move(cb), 0, key); }
    void scheduleOnce(TimerCallback cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- drawing ---
    // Draws the subtree: children below zero, this node, the other children.
    virtual void visit(RenderQueue& queue, const AffineTransform& parentToWorld, uint8_t parentOpacity);
    // Draws this node only; `world` maps its content to world coordinates.
    virtual void draw(RenderQueue& /*queue*/, const AffineTransform& /*world*/, uint8_t /*opacity*/) {}
    // Walks the subtree in draw order (visible nodes only), calling fn on each node.
    void walkInDrawOrder(const std::function<void(Node*)>& fn);

    // A readable class name for dumps of the tree.
    virtual const char* getDescription() const { return "Node"; }

protected:
    ~Node() override;

    void sortChildrenIfNeeded() const;
    Scheduler& scheduler() const;
    ActionManager& actionManager() const;

    Vec2 _position, _anchor;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1, _rotation = 0;
    bool _visible = true;
    uint8_t _opacity = 255;
    Color3B _color;
    RefPtr<ShaderProgram> _program;

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);

    int _tag = kInvalidTag;
    std::string _name;
    int _localZOrder = 0;
    float _globalZOrder = 0;
    uint64_t _orderOfArrival = 0;
    mutable std::vector<RefPtr<Node>> _children;
    mutable bool _childrenUnsorted = false;
    Node* _parent = nullptr;
    bool _running = false;
    bool _transitionFinished = false;
};

} // namespace eng
