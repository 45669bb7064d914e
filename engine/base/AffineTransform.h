/*
 * Composes, inverts and applies 2D transforms to points and rectangles; each operation returns a
 * new value and leaves its operands unchanged.
 */
#pragma once
#include "engine/base/Geometry.h"

namespace eng {

// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // this ∘ child: first child, then this.
    AffineTransform operator*(const AffineTransform& t) const
    {
        return {a * t.a + c * t.b, b * t.a + d * t.b,        a * t.c + c * t.d,
                b * t.c + d * t.d, a * t.tx + c * t.ty + tx, b * t.tx + d * t.ty + ty};
    }

    // Undoes apply(): scale 2 with tx 10 maps x 3 to 16, and its inverse, scale 0.5 with tx -5,
    // maps 16 back to 3. A zero determinant means the map flattens the plane and cannot be undone,
    // so identity is returned.
    AffineTransform inverse() const
    {
        const float det = a * d - b * c;
        if (det == 0) return {};
        const float k = 1.0f / det;
        return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
    }

    // Axis-aligned bounds of a rectangle after mapping.
    Rect applyToRect(const Rect& r) const
    {
        // Rotation can move the extremes to different corners, so all four are mapped: with a 0, b
        // 1, c -1, d 0 the rectangle (0, 0, 2, 1) becomes (-1, 0, 1, 2).
        const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                           apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

} // namespace eng
