#include "engine/nodes/Scale9Sprite.h"
#include "engine/render/QuadBuilder.h"

namespace eng {

namespace {
// Splits a side of `length` into [0, a, length - b, length], shrinking a and b evenly when they overlap.
void splitSide(float length, float a, float b, float (&out)[4])
{
    if (a + b > length && a + b > 0) {
        const float k = length / (a + b);
        a *= k;
        b *= k;
    }
    out[0] = 0;
    out[1] = a;
    out[2] = length - b;
    out[3] = length;
}
} // namespace

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& imagePath, const Rect& capInsets)
{
    RefPtr<Scale9Sprite> s = makeInitialized<Scale9Sprite>();
    // A small image sits on an atlas page; slices are cut from its rect there (the page's border
    // copies keep filtering inside it).
    s->setTexture(imagePath);
    s->_capInsets = capInsets;
    return s;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets)
{
    RefPtr<Scale9Sprite> s = makeInitialized<Scale9Sprite>();
    s->setSpriteFrame(frameName);
    s->_capInsets = capInsets;
    return s;
}

Rect Scale9Sprite::getCapInsets() const
{
    if (_capInsets.size.width > 0 && _capInsets.size.height > 0) return _capInsets;
    const Size& s = _textureRect.size;
    return Rect(s.width / 3, s.height / 3, s.width / 3, s.height / 3);
}

void Scale9Sprite::draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity)
{
    if (!_texture || opacity == 0 || _contentSize.width <= 0 || _contentSize.height <= 0) return;
    const Rect inset = getCapInsets();
    const Size& image = _textureRect.size;
    const float left = inset.getMinX(), right = image.width - inset.getMaxX();
    const float top = inset.getMinY(), bottom = image.height - inset.getMaxY();

    float xs[4], ys[4];
    splitSide(_contentSize.width, left, right, xs);
    splitSide(_contentSize.height, bottom, top, ys);
    // Image coordinates (pixels) of the slice lines, x left to right, y from the image's bottom up.
    const float tx[4] = {0, inset.getMinX(), inset.getMaxX(), image.width};
    const float ty[4] = {image.height, inset.getMaxY(), inset.getMinY(), 0};

    const auto texW = static_cast<float>(_texture->getPixelsWide());
    const auto texH = static_cast<float>(_texture->getPixelsHigh());
    const float ox = _textureRect.getMinX(), oy = _textureRect.getMinY();
    const DrawState state = makeDrawState(queue);
    const Color4B color = tint(opacity);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
            if (w <= 0 || h <= 0) continue;
            Vertex v[4];
            makeQuad(v, world, Rect(xs[col], ys[row], w, h), color, (ox + tx[col]) / texW, (oy + ty[row + 1]) / texH,
                     (ox + tx[col + 1]) / texW, (oy + ty[row]) / texH);
            queue.addQuad(state, getGlobalZOrder(), v);
        }
    }
}

} // namespace eng
