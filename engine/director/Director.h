#pragma once
#include <memory>
#include "engine/actions/ActionManager.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/RenderQueue.h"

namespace eng {

class Node;
class Scene;
class TransitionScene;
class RenderBackend;

// Director: the frame loop's one owner of the running scene, the scheduler, the action manager,
// the event dispatcher and the draw list. A replaced scene is switched at the start of the next
// frame. The platform layer calls mainLoop(dt); tests call it with a manual clock.
class Director {
public:
    static Director* getInstance();
    static bool hasInstance();
    // Ends the running scene and forgets every listener, timer and action (tests start clean).
    static void destroyInstance();

    Scheduler* getScheduler() { return &_scheduler; }
    ActionManager* getActionManager() { return &_actionManager; }
    EventDispatcher* getEventDispatcher() { return &_eventDispatcher; }

    void setDesignResolutionSize(float width, float height);
    Size getVisibleSize() const { return _designSize; }
    Size getWinSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    // A band of this many design units below the design area, outside the game's view (where a
    // phone keeps its banner ad): the frame drawn is the design area plus the band, the scene
    // and the overlay keep design coordinates, so only what lies below y 0 shows in the band.
    void setBottomBand(float height) { _bottomBand = height > 0 ? height : 0; }
    float getBottomBand() const { return _bottomBand; }
    Size getFrameSize() const { return {_designSize.width, _designSize.height + _bottomBand}; }

    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene.get(); }
    bool isSendCleanupToScene() const { return true; }

    // One frame: switch scenes, run finished HTTP requests' handlers, actions, timers, then draw
    // when a backend is set.
    void mainLoop(float dt);
    void drawScene();
    uint64_t getTotalFrames() const { return _totalFrames; }

    // Background / foreground: a stopped director neither updates nor draws.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void end() { _ending = true; }
    bool isEnding() const { return _ending; }

    void setRenderBackend(RenderBackend* backend);
    RenderBackend* getRenderBackend() const { return _backend; }
    RenderQueue& getRenderQueue() { return _queue; }
    void setClearColor(Color4B c) { _clearColor = c; }
    Color4B getClearColor() const { return _clearColor; }
    // Fills the draw list of the running scene without drawing (benchmarks, tests).
    void buildDrawList();

    // A node drawn above every scene (the desktop host's ad areas, say); it takes no touches.
    void setOverlayNode(Node* overlay);
    Node* getOverlayNode() const { return _overlay.get(); }

    // Called by a transition when it has finished: its incoming scene becomes the running one.
    void finishTransition(TransitionScene* transition);

private:
    Director() = default;
    ~Director();
    void switchToNextScene();

    Scheduler _scheduler;
    ActionManager _actionManager;
    EventDispatcher _eventDispatcher;
    RenderQueue _queue;
    RenderBackend* _backend = nullptr;
    RefPtr<Scene> _runningScene, _nextScene;
    RefPtr<Node> _overlay;
    Size _designSize{720, 1280};
    float _bottomBand = 0;
    Color4B _clearColor{0, 0, 0, 255};
    double _animationInterval = 1.0 / 60;
    uint64_t _totalFrames = 0;
    static constexpr float kTexturePurgeSeconds = 2;
    float _sincePurge = 0;
    bool _animating = true;
    bool _ending = false;
};

} // namespace eng
