#pragma once
#include <string>
#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

// A bold gold word ringed in dark brown with a shade under it, readable over blocks of any
// colour: it pops in with an overshoot, stays `hold` seconds, then rises a little and fades, and
// removes itself. A word of the same name on `parent` gives way to it. Returns the word (owned by
// `parent`); its last child is the gold face.
eng::Node* popWord(eng::Node* parent, const std::string& text, float size, eng::Vec2 at, const char* name, int zOrder,
                   float hold = 0.45f);
