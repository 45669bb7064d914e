#pragma once
#include "engine/base/Geometry.h"

namespace eng {

// Touch: one finger, located in world (design) coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 startLocation;
    Vec2 previousLocation;

    const Vec2& getLocation() const { return location; }
    const Vec2& getStartLocation() const { return startLocation; }
    const Vec2& getPreviousLocation() const { return previousLocation; }
    int getId() const { return id; }
};

} // namespace eng
