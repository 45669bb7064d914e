/*
 * Measures each frame from the previous tick and sleeps off what is left of the interval; without
 * a time source it just returns the interval.
 */
#include "engine/platform/FrameClock.h"
#include <SDL_timer.h>
#include <algorithm>
#include <cmath>

namespace eng {

FrameClock FrameClock::realTime()
{
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return FrameClock([frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; },
                      [](double seconds) { SDL_Delay(static_cast<Uint32>(std::lround(seconds * 1000))); });
}

FrameClock FrameClock::fixed() { return FrameClock(); }

FrameClock::FrameClock(NowFn now, SleepFn sleep) : _now(std::move(now)), _sleep(std::move(sleep)) {}

float FrameClock::tick(double interval)
{
    if (!_now) return static_cast<float>(interval);
    double now = _now();
    // Negative marks the first tick, which has nothing to measure from.
    if (_last < 0) {
        _last = now;
        return static_cast<float>(interval);
    }
    // With an interval of 0.016 and 0.010 already used, 0.006 is slept.
    const double remaining = interval - (now - _last);
    if (remaining > 0 && _sleep) {
        _sleep(remaining);
        // Read again, since a sleep may overrun.
        now = _now();
    }
    const double dt = std::min(now - _last, kMaxDt);
    _last = now;
    return static_cast<float>(dt);
}

} // namespace eng
