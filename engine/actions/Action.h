#pragma once
#include "engine/base/Ref.h"

namespace eng {

class Node;

// Action: something done to a target node over time. Run by the ActionManager, which retains it.
// step() returns the time it did not use, so a sequence hands leftover time to its next step and
// long chains end on the exact frame whatever the frame rate. clone() copies the recipe, not the state.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual RefPtr<Action> clone() const = 0;
    virtual void startWithTarget(Node* target);
    // Advance by dt; returns the unused part of dt (0 while the action still runs).
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop() { _target = nullptr; }
    // Total duration; 0 for instant actions, a very large number for endless ones.
    virtual float getDuration() const = 0;

    Node* getTarget() const { return _target; }
    void setTarget(Node* t) { _target = t; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Node* _target = nullptr;
    int _tag = kInvalidTag;
};

// An action with a duration: update(t) receives the progress 0..1.
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return _done; }
    float getDuration() const override { return _duration; }
    virtual void update(float progress) = 0;
    double getElapsed() const { return _elapsed; }

protected:
    explicit ActionInterval(float duration) : _duration(duration < 0 ? 0 : duration) {}

    float _duration;
    double _elapsed = 0;
    bool _firstStep = true;
    bool _done = false;
};

// An action that happens at once when it starts (uses no time).
class ActionInstant : public Action {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return _done; }
    float getDuration() const override { return 0; }
    virtual void execute() = 0;

protected:
    bool _done = false;
};

} // namespace eng
