// The browser's frame loop: one frame per animation frame, the browser pacing it. The page can
// also run a frame at once (tess_frame_now) when the tab is being hidden, so the game handles
// the hiding (pause, save) before the browser stops giving it frames.
#include "engine/platform/MainLoop.h"
#include <algorithm>
#include <emscripten.h>
#include "engine/platform/FrameClock.h"

// The page keeps the figures its benchmarks read (frame times) and hears when the game ends.
EM_JS(void, tess_report_frame, (double ms), {
    if (Module.onFrame) Module.onFrame(performance.now(), ms);
});
EM_JS(void, tess_report_end, (), {
    if (Module.onGameEnded) Module.onGameEnded();
});

namespace eng {

namespace {

struct Loop {
    FrameFn frame;
    double last = -1;
    bool running = false;
};

Loop& loop()
{
    static Loop state;
    return state;
}

void runOneFrame(void*)
{
    Loop& l = loop();
    if (!l.running) return;
    const double now = emscripten_get_now() / 1000.0;
    const double dt = l.last < 0 ? 1.0 / 60 : std::min(now - l.last, FrameClock::kMaxDt);
    l.last = now;
    const bool goOn = l.frame(static_cast<float>(dt));
    tess_report_frame(emscripten_get_now() - now * 1000.0);
    if (!goOn) {
        l.running = false;
        emscripten_cancel_main_loop();
        tess_report_end();
    }
}

} // namespace

void runMainLoop(const Director&, FrameFn frame)
{
    loop().frame = std::move(frame);
    loop().running = true;
    emscripten_set_main_loop_arg(runOneFrame, nullptr, 0, 1);
}

} // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void tess_frame_now() { eng::runOneFrame(nullptr); }
