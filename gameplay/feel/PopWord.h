#pragma once
#include <string>
#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

inline constexpr float kPopWidth = 680;

// A bold gold word ringed in dark brown with a shade under it, centred in a box `width` wide,
// readable over blocks of any colour. Its last child is the gold face.
eng::RefPtr<eng::Node> ringedWord(const std::string& text, float size, float width);

// The ringed word popping over the board: it pops in with an overshoot, stays `hold` seconds,
// then rises a little and fades, and removes itself. A word of the same name on `parent` gives
// way to it. Returns the word (owned by `parent`).
eng::Node* popWord(eng::Node* parent, const std::string& text, float size, eng::Vec2 at, const char* name, int zOrder,
                   float hold = 0.45f);
