#pragma once
#include <functional>
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

// CallFunc: calls a function when reached.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    RefPtr<Action> clone() const override;
    void execute() override;

private:
    std::function<void()> _fn;
};

// RemoveSelf: takes the target out of its parent (with cleanup) when reached.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create();
    RefPtr<Action> clone() const override;
    void execute() override;
};

// Show / Hide: set the target's visibility when reached.
class SetVisible : public ActionInstant {
public:
    static RefPtr<SetVisible> create(bool visible);
    RefPtr<Action> clone() const override;
    void execute() override;

private:
    bool _visible = true;
};

// Place: puts the target at a position when reached.
class Place : public ActionInstant {
public:
    static RefPtr<Place> create(Vec2 position);
    RefPtr<Action> clone() const override;
    void execute() override;

private:
    Vec2 _position;
};

} // namespace eng
