#pragma once
#include "engine/nodes/Scene.h"

namespace eng {

// TransitionScene: runs while one scene replaces another. It holds both scenes (they are not its
// children, so no touch reaches them), drives their lifecycle, and hands the incoming one to the
// Director when its time is up. The outgoing scene gets its exit start at once, its exit at the end.
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    // 0 at the start, 1 at the end.
    float getProgress() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    // Ends the outgoing scene; the Director then runs the incoming one.
    void finishOut();
    bool isFinished() const { return _finished; }

protected:
    bool initTransition(float duration, Scene* inScene);

    RefPtr<Scene> _inScene, _outScene;
    float _duration = 0;
    double _elapsed = 0;
    bool _finished = false;
};

// Fade through black: the old screen darkens for half the time, the new one brightens for the rest.
class TransitionFade : public TransitionScene {
public:
    static RefPtr<TransitionFade> create(float duration, Scene* inScene, Color3B color = Color3B::BLACK);
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;
    const char* getDescription() const override { return "TransitionFade"; }

private:
    Color3B _color;
};

// The new screen slides in from the left over the old one.
class TransitionSlideInL : public TransitionScene {
public:
    static RefPtr<TransitionSlideInL> create(float duration, Scene* inScene);
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;
    void onExit() override;
    const char* getDescription() const override { return "TransitionSlideInL"; }
};

} // namespace eng
