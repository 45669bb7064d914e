/*
 * Draws the part of a sprite's image that a percentage uncovers, as a list of triangles rather
 * than a quad. The setters only store clamped or plain values. draw() takes the content size from
 * the sprite, has buildShape() refill _shape in content coordinates, then maps each point to world
 * and texture coordinates. The radial and bar builders share _shape and _contentSize, so the size
 * must be current before they run.
 */
#include "engine/nodes/ProgressTimer.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Angle of d from straight up, growing in the sweep's direction (clockwise unless mirrored), 0..2pi.
float sweepAngle(Vec2 d, float mirror)
{
    // Passing x before y measures from straight up instead of from the x axis; negating x flips
    // the sweep. With mirror 1, (1, 0) gives pi/2; with mirror -1 it gives -pi/2, which wraps to
    // 3pi/2.
    const float a = std::atan2(d.x * mirror, d.y);
    return a < 0 ? a + kTwoPi : a;
}

// Where the ray from m (inside [0,w]x[0,h]) along dir leaves the rectangle.
Vec2 rayExit(Vec2 m, Vec2 dir, float w, float h)
{
    // The nearest side the ray heads for wins. A zero component is skipped, as it never reaches a
    // side and would divide by zero.
    float t = 1e30f;
    if (dir.x > 0) t = std::min(t, (w - m.x) / dir.x);
    if (dir.x < 0) t = std::min(t, -m.x / dir.x);
    if (dir.y > 0) t = std::min(t, (h - m.y) / dir.y);
    if (dir.y < 0) t = std::min(t, -m.y / dir.y);
    return {m.x + dir.x * t, m.y + dir.y * t};
}
} // namespace

ProgressTimer::ProgressTimer() { _anchor = Vec2(0.5f, 0.5f); }

RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite)
{
    if (!sprite) return nullptr;
    RefPtr<ProgressTimer> timer = makeInitialized<ProgressTimer>();
    timer->setSprite(sprite);
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    _sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percent) { _percentage = std::clamp(percent, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(Vec2 midpoint)
{
    // rayExit() needs the midpoint inside the rectangle; from outside, a side could lie behind the
    // ray.
    _midpoint = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::addTriangle(Vec2 a, Vec2 b, Vec2 c)
{
    _shape.push_back(a);
    _shape.push_back(b);
    _shape.push_back(c);
}

// Fans triangles around the midpoint from the top edge through each corner already swept, then to
// the point where the end ray leaves. In a 100x100 box with a centred midpoint, 0.25 passes only
// (100, 100) at pi/4 and ends near (100, 50), giving two triangles.
void ProgressTimer::buildRadial(float fraction)
{
    const float w = _contentSize.width, h = _contentSize.height;
    const Vec2 m(_midpoint.x * w, _midpoint.y * h);
    const float mirror = _reverse ? -1.0f : 1.0f;
    const float end = fraction * kTwoPi;
    // Corners in the order the sweep meets them.
    Vec2 corners[4] = {{w, h}, {w, 0}, {0, 0}, {0, h}};
    std::sort(std::begin(corners), std::end(corners),
              [&](Vec2 l, Vec2 r) { return sweepAngle(l - m, mirror) < sweepAngle(r - m, mirror); });

    Vec2 previous(m.x, h);
    for (const Vec2& c : corners) {
        const float angle = sweepAngle(c - m, mirror);
        // A corner at angle 0 lies on the starting ray, or is the midpoint itself, and would add
        // only an empty triangle.
        if (angle <= 0 || angle >= end) continue;
        addTriangle(m, previous, c);
        previous = c;
    }
    const Vec2 last = rayExit(m, {mirror * std::sin(end), std::cos(end)}, w, h);
    addTriangle(m, previous, last);
}

void ProgressTimer::buildBar(float fraction)
{
    const float w = _contentSize.width, h = _contentSize.height;
    // The shown share of each axis: rate 1 gives the fraction, rate 0 gives 1. With width 200,
    // fraction 0.25, rate 1 and midpoint 0.5, the bar is 50 wide and x0 is 0.5 * 0.75 * 200 = 75.
    const float fx = 1 - _barChangeRate.x * (1 - fraction);
    const float fy = 1 - _barChangeRate.y * (1 - fraction);
    const float x0 = _midpoint.x * (1 - fx) * w, y0 = _midpoint.y * (1 - fy) * h;
    const Vec2 bl(x0, y0), br(x0 + fx * w, y0), tl(x0, y0 + fy * h), tr(x0 + fx * w, y0 + fy * h);
    addTriangle(bl, br, tl);
    addTriangle(tl, br, tr);
}

const std::vector<Vec2>& ProgressTimer::buildShape()
{
    // The returned reference is to this same buffer, so the next call or draw() overwrites it.
    _shape.clear();
    if (_percentage <= 0 || _contentSize.width <= 0 || _contentSize.height <= 0) return _shape;
    const float fraction = _percentage / 100.0f;
    if (_type == Type::Radial) {
        buildRadial(fraction);
    } else {
        buildBar(fraction);
    }
    return _shape;
}

void ProgressTimer::draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity)
{
    if (!_sprite || !_sprite->getTexture() || opacity == 0) return;
    // Picks up a sprite whose size has changed since setSprite().
    setContentSize(_sprite->getContentSize());
    buildShape();
    if (_shape.empty()) return;

    float u0, v0, u1, v1;
    _sprite->getTexCoords(u0, v0, u1, v1);
    const float w = _contentSize.width, h = _contentSize.height;
    const auto alpha = static_cast<uint8_t>(unsigned(opacity) * _sprite->getOpacity() / 255);
    const Color4B color(_sprite->getColor(), alpha);
    _vertices.resize(_shape.size());
    for (size_t i = 0; i < _shape.size(); ++i) {
        const Vec2 p = world.apply(_shape[i]);
        const float sx = _shape[i].x / w, sy = _shape[i].y / h;
        // v runs against y: the content's bottom edge takes v1 and its top edge v0.
        _vertices[i] = {p.x, p.y, color, u0 + (u1 - u0) * sx, v1 + (v0 - v1) * sy};
    }
    DrawState state;
    state.texture = _sprite->getTexture();
    state.program = _program ? _program.get() : _sprite->getProgram();
    state.scissor = queue.currentScissor();
    queue.addTriangles(state, getGlobalZOrder(), _vertices.data(), static_cast<uint32_t>(_vertices.size()));
}

} // namespace eng
