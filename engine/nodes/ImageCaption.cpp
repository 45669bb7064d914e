/*
 * Lays out the text, takes glyph coverage from the rasterized alpha, widens it into an outline
 * mask, then blends shadow, outline and fill into the caller's pixels in that order, so each
 * covers the one before. Masks carry their own position in image pixels, which lets the outline
 * begin left of and above the glyphs. A mask may hang over the image's edges; composite skips what
 * falls outside.
 */
#include "engine/nodes/ImageCaption.h"
#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A coverage mask placed in image pixels.
struct Mask {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<uint8_t> alpha;
    uint8_t at(int mx, int my) const
    {
        return mx < 0 || my < 0 || mx >= w || my >= h
                   ? 0
                   : alpha[static_cast<size_t>(my) * static_cast<size_t>(w) + static_cast<size_t>(mx)];
    }
};

// Grows the mask by a disc of the radius: the outline an SVG stroke of twice that width draws.
Mask dilate(const Mask& in, float radius)
{
    // Rounded up so the disc fits: radius 1.5 gives r = 2, and a 10 x 4 mask becomes 14 x 8,
    // starting 2 pixels further left and up.
    const int r = static_cast<int>(std::ceil(radius));
    Mask out{in.x - r, in.y - r, in.w + 2 * r, in.h + 2 * r, {}};
    out.alpha.assign(static_cast<size_t>(out.w) * static_cast<size_t>(out.h), 0);
    // The disc's half-width for each row dy, stored at dy + r. Radius 1.5 gives 0, 1, 1, 1, 0; the
    // outer rows lie beyond the radius, where the max keeps the square root's argument from going
    // negative.
    std::vector<int> halfWidth(static_cast<size_t>(2 * r + 1));
    for (int dy = -r; dy <= r; ++dy)
        halfWidth[static_cast<size_t>(dy + r)] =
            static_cast<int>(std::floor(std::sqrt(std::max(0.0f, radius * radius - static_cast<float>(dy * dy)))));
    for (int y = 0; y < in.h; ++y) {
        for (int x = 0; x < in.w; ++x) {
            const uint8_t a = in.at(x, y);
            if (a == 0) continue;
            for (int dy = -r; dy <= r; ++dy) {
                const int hw = halfWidth[static_cast<size_t>(dy + r)];
                uint8_t* row = &out.alpha[static_cast<size_t>(y + r + dy) * static_cast<size_t>(out.w)];
                // Overlapping discs keep the strongest coverage instead of adding up, so soft
                // glyph edges stay soft and the byte cannot overflow. Since hw never exceeds r,
                // the index stays inside the grown row.
                for (int dx = -hw; dx <= hw; ++dx) row[x + r + dx] = std::max(row[x + r + dx], a);
            }
        }
    }
    return out;
}

uint8_t mix(uint8_t a, uint8_t b, float t)
{
    return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

// Straight-alpha "over" of a colour through the mask, shifted down by dy; the colour runs from
// top to bottom of the mask.
void composite(std::vector<uint8_t>& rgba, int width, int height, const Mask& mask, Color4B top, Color4B bottom,
               int dy = 0)
{
    for (int my = 0; my < mask.h; ++my) {
        const int y = mask.y + my + dy;
        if (y < 0 || y >= height) continue;
        // Runs from 0 on the first mask row to 1 on the last, so 5 rows step by 0.25. A single row
        // takes the top colour, avoiding a division by zero.
        const float t = mask.h > 1 ? static_cast<float>(my) / static_cast<float>(mask.h - 1) : 0.0f;
        const Color4B c(mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t),
                        mix(top.a, bottom.a, t));
        for (int mx = 0; mx < mask.w; ++mx) {
            const int x = mask.x + mx;
            const unsigned coverage = mask.at(mx, my);
            if (x < 0 || x >= width || coverage == 0) continue;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            const float sa = static_cast<float>(coverage * c.a) / (255.0f * 255.0f);
            const float da = p[3] / 255.0f;
            const float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            // Dividing by the resulting alpha keeps the colour unpremultiplied: white at half
            // alpha over a transparent pixel stays 255 instead of darkening to 128.
            const auto blend = [&](uint8_t s, uint8_t d) {
                return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa));
            };
            p[0] = blend(c.r, p[0]);
            p[1] = blend(c.g, p[1]);
            p[2] = blend(c.b, p[2]);
            p[3] = static_cast<uint8_t>(std::lround(oa * 255));
        }
    }
}

} // namespace

bool paintCaption(std::vector<uint8_t>& rgba, int width, int height, const ImageCaption& caption)
{
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    LabelTextRenderer renderer;
    if (!renderer.layout(caption.text, caption.style)) return false;
    const std::vector<uint8_t> pixels = renderer.rasterize();
    Mask glyphs{static_cast<int>(std::lround(caption.origin.x)),
                static_cast<int>(std::lround(caption.origin.y)),
                renderer.canvasWidth(),
                renderer.canvasHeight(),
                {}};
    // Mask::at indexes by the canvas width and height, so the rasterized pixels must match those
    // dimensions at four bytes each.
    glyphs.alpha.resize(pixels.size() / 4);
    for (size_t i = 0; i < glyphs.alpha.size(); ++i) glyphs.alpha[i] = pixels[i * 4 + 3];

    // A visible shadow is enough to need the widened mask: it takes the stroked shape even when
    // the stroke itself is transparent.
    const bool outlined = caption.strokeWidth > 0 && (caption.stroke.a > 0 || caption.shadow.a > 0);
    const Mask outline = outlined ? dilate(glyphs, caption.strokeWidth / 2) : glyphs;
    if (caption.shadow.a > 0)
        composite(rgba, width, height, outline, caption.shadow, caption.shadow,
                  static_cast<int>(std::lround(caption.shadowOffsetY)));
    if (outlined && caption.stroke.a > 0) composite(rgba, width, height, outline, caption.stroke, caption.stroke);
    composite(rgba, width, height, glyphs, caption.fillTop, caption.fillBottom);
    return renderer.fitsBox();
}

} // namespace eng
