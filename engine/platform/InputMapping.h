#pragma once
#include <cstdint>
#include "engine/base/Geometry.h"
#include "engine/events/KeyCode.h"

namespace eng {

// A point in window pixels (origin top-left, y down) in design units (origin bottom-left, y up),
// the design area and a band of bottomBand units below it being stretched over the whole window
// (points in the band come out below y 0).
Vec2 windowToDesign(int x, int y, int windowWidth, int windowHeight, Size design = Size(720, 1280),
                    float bottomBand = 0);

// The engine's key for an SDL key code (SDL_Keycode); NONE for keys the game does not use.
KeyCode keyCodeForSdlKey(int32_t sdlKey);

} // namespace eng
