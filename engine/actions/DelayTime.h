/*
 * A timed action with an empty update, so that only its duration matters, for instance as a gap
 * between two steps of a Sequence.
 */
#pragma once
#include "engine/actions/Action.h"

namespace eng {

// DelayTime: waits; does nothing to the target.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float seconds) { return RefPtr<DelayTime>(new DelayTime(seconds)); }
    RefPtr<Action> clone() const override
    {
        // The copy gets the duration and tag, not the elapsed time.
        RefPtr<DelayTime> d = create(_duration);
        d->setTag(_tag);
        return d;
    }
    void update(float) override {}

private:
    explicit DelayTime(float seconds) : ActionInterval(seconds) {}
};

} // namespace eng
