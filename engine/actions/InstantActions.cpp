/*
 * Actions that do their whole work in one execute call: run a function, or remove, show, hide or
 * place the target. Each clone is built anew from the stored setting and then tagged.
 */
#include "engine/actions/InstantActions.h"
#include "engine/nodes/Node.h"

namespace eng {

namespace {
// Returns the concrete type, so each clone can tag a fresh action in one expression.
template <class T>
RefPtr<T> withTag(RefPtr<T> a, int tag)
{
    a->setTag(tag);
    return a;
}
} // namespace

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn)
{
    RefPtr<CallFunc> a(new CallFunc());
    a->_fn = std::move(fn);
    return a;
}
// Copies the std::function, so state captured by value is separate in the clone, while captured
// references stay shared.
RefPtr<Action> CallFunc::clone() const { return withTag(create(_fn), _tag); }
void CallFunc::execute()
{
    // Calling an empty std::function would throw, so an empty one is skipped.
    if (_fn) _fn();
}

RefPtr<RemoveSelf> RemoveSelf::create() { return RefPtr<RemoveSelf>(new RemoveSelf()); }
RefPtr<Action> RemoveSelf::clone() const { return withTag(create(), _tag); }
void RemoveSelf::execute()
{
    if (_target) _target->removeFromParent(true);
}

RefPtr<SetVisible> SetVisible::create(bool visible)
{
    RefPtr<SetVisible> a(new SetVisible());
    a->_visible = visible;
    return a;
}
RefPtr<Action> SetVisible::clone() const { return withTag(create(_visible), _tag); }
void SetVisible::execute()
{
    if (_target) _target->setVisible(_visible);
}

RefPtr<Place> Place::create(Vec2 position)
{
    RefPtr<Place> a(new Place());
    a->_position = position;
    return a;
}
RefPtr<Action> Place::clone() const { return withTag(create(_position), _tag); }
void Place::execute()
{
    if (_target) _target->setPosition(_position);
}

} // namespace eng
