/*
 * Blocks the caller, alternating timed waits with frame callbacks.
 */
#include "engine/platform/MainLoop.h"
#include "engine/director/Director.h"
#include "engine/platform/FrameClock.h"

namespace eng {

void runMainLoop(const Director& director, FrameFn frame)
{
    FrameClock clock = FrameClock::realTime();
    // The interval is re-read every pass, so changes apply from the next tick.
    while (frame(clock.tick(director.getAnimationInterval()))) {}
}

} // namespace eng
