/*
 * Runs callbacks every frame, or after a delay and then at intervals, for targets known only by
 * their address. update() goes through the per-frame updates in priority order, then the timers,
 * and afterwards sweeps out dead entries and merges in what callbacks added. While _updating is
 * set the live lists must neither grow nor shrink, so additions go to the pending lists and
 * removals only set a dead flag. Outside a pass the same calls change the live lists directly.
 */
#include "engine/director/Scheduler.h"
#include <algorithm>

namespace eng {

namespace {
// Float frame times summed over many frames land a hair short of the mark; accept that.
constexpr double kTimeEpsilon = 1e-6;

template <class T>
void setPausedFor(std::vector<T>& items, const void* target, bool paused)
{
    for (T& item : items)
        if (item.target == target) item.paused = paused;
}
} // namespace

void Scheduler::scheduleUpdate(const void* target, int priority, Callback cb, bool paused)
{
    unscheduleUpdate(target);
    Update u{target, priority, std::move(cb), paused, false};
    if (_updating) {
        _pendingUpdates.push_back(std::move(u));
        return;
    }
    // upper_bound puts a new entry behind those of equal priority, so they run in the order they
    // were scheduled: a 0 added to -1, 0, 5 lands between 0 and 5.
    const auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                      [](int p, const Update& e) { return p < e.priority; });
    _updates.insert(pos, std::move(u));
}

void Scheduler::unscheduleUpdate(const void* target)
{
    for (auto* list : {&_updates, &_pendingUpdates})
        for (Update& u : *list)
            if (u.target == target) u.dead = true;
    if (!_updating) purgeDead();
}

void Scheduler::schedule(Callback cb, const void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key)
{
    // Rescheduling a key replaces the old timer.
    unschedule(key, target);
    Timer t{target, key, std::move(cb), interval, delay, 0.0, repeat, false, paused, false};
    (_updating ? _pendingTimers : _timers).push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    for (auto* list : {&_timers, &_pendingTimers})
        for (Timer& t : *list)
            if (t.target == target && t.key == key) t.dead = true;
    if (!_updating) purgeDead();
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    unscheduleUpdate(target);
    for (auto* list : {&_timers, &_pendingTimers})
        for (Timer& t : *list)
            if (t.target == target) t.dead = true;
    if (!_updating) purgeDead();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    for (const auto* list : {&_timers, &_pendingTimers})
        for (const Timer& t : *list)
            if (!t.dead && t.target == target && t.key == key) return true;
    return false;
}

// Covers the pending lists too, so a target paused in the pass that scheduled it joins paused. A
// paused timer gathers no elapsed time and goes on from where it stopped.
void Scheduler::pauseTarget(const void* target)
{
    setPausedFor(_updates, target, true);
    setPausedFor(_pendingUpdates, target, true);
    setPausedFor(_timers, target, true);
    setPausedFor(_pendingTimers, target, true);
}

void Scheduler::resumeTarget(const void* target)
{
    setPausedFor(_updates, target, false);
    setPausedFor(_pendingUpdates, target, false);
    setPausedFor(_timers, target, false);
    setPausedFor(_pendingTimers, target, false);
}

void Scheduler::unscheduleAll()
{
    for (Update& u : _updates) u.dead = true;
    for (Timer& t : _timers) t.dead = true;
    _pendingUpdates.clear();
    _pendingTimers.clear();
    if (!_updating) purgeDead();
}

void Scheduler::runTimer(Timer& t, float dt)
{
    t.elapsed += dt;
    if (!t.started) {
        if (t.elapsed + kTimeEpsilon < t.delay) return;
        // Time beyond the delay counts toward the first interval: with a delay of 1 and 1.25
        // elapsed, 0.25 is kept. The max stops a firing within the epsilon from leaving a negative
        // remainder.
        t.elapsed = std::max(0.0, t.elapsed - t.delay);
        t.started = true;
        t.cb(static_cast<float>(t.delay > 0 ? t.delay : dt));
        // The repeat count excludes this first call, so 0 means a single shot and 2 gives three
        // calls.
        if (t.remaining == 0) t.dead = true;
        return;
    }
    if (t.interval <= 0) {
        t.elapsed = 0;
        t.cb(dt);
    } else {
        if (t.elapsed + kTimeEpsilon < t.interval) return;
        // Fires at most once per update: with an interval of 0.5 and 1.25 elapsed, one call is
        // made and 0.75 stays, so the next frame fires again however short it is.
        t.elapsed = std::max(0.0, t.elapsed - t.interval);
        t.cb(static_cast<float>(t.interval));
    }
    if (t.remaining != kRepeatForever && --t.remaining == 0) t.dead = true;
}

void Scheduler::update(float dt)
{
    _updating = true;
    // Index loops: callbacks only append to the pending lists and only mark entries dead, so
    // references stay valid and a callback is never destroyed while it runs.
    for (size_t i = 0; i < _updates.size(); ++i) {
        Update& u = _updates[i];
        if (!u.paused && !u.dead) u.cb(dt);
    }
    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer& t = _timers[i];
        if (t.paused || t.dead) continue;
        runTimer(t, dt);
    }
    _updating = false;
    purgeDead();
    // With _updating off, scheduleUpdate inserts directly, in priority order. It also marks this
    // very entry dead, which does not matter: its callback has been moved out and the list is
    // cleared next.
    for (Update& u : _pendingUpdates)
        if (!u.dead) scheduleUpdate(u.target, u.priority, std::move(u.cb), u.paused);
    _pendingUpdates.clear();
    for (Timer& t : _pendingTimers)
        if (!t.dead) _timers.push_back(std::move(t));
    _pendingTimers.clear();
}

void Scheduler::purgeDead()
{
    std::erase_if(_updates, [](const Update& u) { return u.dead; });
    std::erase_if(_timers, [](const Timer& t) { return t.dead; });
}

} // namespace eng
