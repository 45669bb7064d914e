#pragma once
#include <functional>

namespace eng {

class Director;

// Drives the frame loop: frame(dt) runs once per frame until it returns false. On the desktop a
// loop paced by a real-time FrameClock at the Director's interval; in the browser one frame per
// animation frame, paced by the browser, and this call never returns to its caller.
using FrameFn = std::function<bool(float dt)>;
void runMainLoop(const Director& director, FrameFn frame);

} // namespace eng
