#pragma once
#include <functional>

namespace eng {

// FrameClock: paces the frame loop. In real time it waits out the rest of each frame's interval
// and returns the time that really passed; in fixed mode (headless runs) it returns the interval
// at once, so runs are repeatable and as fast as the machine. Owns only its time sources.
class FrameClock {
public:
    using NowFn = std::function<double()>;       // seconds, monotonic
    using SleepFn = std::function<void(double)>; // seconds

    // Real time over SDL's performance counter and SDL_Delay.
    static FrameClock realTime();
    static FrameClock fixed();
    // Real time over the given sources (tests use a manual clock).
    FrameClock(NowFn now, SleepFn sleep);

    // Ends the current frame: waits until `interval` has passed since the last tick, then returns
    // the frame's dt. A long stall (a debugger, a dragged window) counts as kMaxDt at most.
    float tick(double interval);

    static constexpr double kMaxDt = 0.25;

private:
    FrameClock() = default;

    NowFn _now;
    SleepFn _sleep;
    double _last = -1;
};

} // namespace eng
