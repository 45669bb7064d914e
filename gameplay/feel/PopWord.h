#pragma once
#include <string>
#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

// A bold gold word with a dark shade under it, readable over any board: it pops in with an
// overshoot, stays `hold` seconds, then rises a little and fades, and removes itself. A word of
// the same name on `parent` gives way to it. Returns the word (owned by `parent`).
eng::Node* popWord(eng::Node* parent, const std::string& text, float size, eng::Vec2 at, const char* name, int zOrder,
                   float hold = 0.45f);
