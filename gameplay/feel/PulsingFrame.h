#pragma once
#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

// A frame of four bars around `area` (in its parent's space) that pulses between bright and dim,
// to point at something on the screen: the board near its end, a piece that fits nowhere.
// Returns the frame for the caller to add; it owns its bars.
eng::RefPtr<eng::Node> pulsingFrame(const eng::Rect& area, eng::Color4B colour, float thickness);
