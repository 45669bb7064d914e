#pragma once
#include <vector>
#include "engine/nodes/Sprite.h"

namespace eng {

// ProgressTimer: shows part of a sprite's image as progress 0..100 %. Radial: a sector swept
// clockwise from 12 o'clock about the midpoint (counter-clockwise when reversed). Bar: a rectangle
// growing from the midpoint along the axes whose change rate is 1. Holds one count on the sprite;
// keeps its vertex buffer between frames, so drawing allocates only when the shape first grows.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    ProgressTimer();
    // Null without a sprite.
    static RefPtr<ProgressTimer> create(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    // Clamped to 0..100.
    void setPercentage(float percent);
    float getPercentage() const { return _percentage; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }
    // In the unit square of the content; radial: the centre; bar: where the bar grows from.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return _midpoint; }
    // Bar only: 1 on an axis that grows with the percentage, 0 on one shown whole.
    void setBarChangeRate(Vec2 rate) { _barChangeRate = rate; }
    Vec2 getBarChangeRate() const { return _barChangeRate; }

    // The shown shape as a triangle list in content coordinates (what draw() sends, before mapping).
    const std::vector<Vec2>& buildShape();

    void draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity) override;
    const char* getDescription() const override { return "ProgressTimer"; }

private:
    void buildRadial(float fraction);
    void buildBar(float fraction);
    void addTriangle(Vec2 a, Vec2 b, Vec2 c);

    RefPtr<Sprite> _sprite;
    Type _type = Type::Radial;
    float _percentage = 0;
    bool _reverse = false;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    std::vector<Vec2> _shape;
    std::vector<Vertex> _vertices;
};

} // namespace eng
