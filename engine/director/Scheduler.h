#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

// Scheduler: per-frame updates and timers keyed by (target, key). Timers added or removed while
// the scheduler runs take effect after the current pass, so a callback may unschedule itself.
// Time is exact: an interval timer keeps its remainder, so it does not drift with the frame rate.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = ~0u;

    // Per-frame update; lower priority runs first (system updates such as actions use negative ones).
    void scheduleUpdate(const void* target, int priority, Callback cb, bool paused = false);
    void unscheduleUpdate(const void* target);

    // Fires after `delay`, then every `interval` (0: every frame) for `repeat` more times.
    void schedule(Callback cb, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    void update(float dt);
    void unscheduleAll();

private:
    struct Update {
        const void* target;
        int priority;
        Callback cb;
        bool paused, dead;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback cb;
        double interval, delay, elapsed;
        unsigned remaining;
        bool started, paused, dead;
    };
    void runTimer(Timer& t, float dt);
    void purgeDead();

    std::vector<Update> _updates;
    std::vector<Timer> _timers;
    std::vector<Update> _pendingUpdates;
    std::vector<Timer> _pendingTimers;
    bool _updating = false;
};

} // namespace eng
