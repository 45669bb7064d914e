/*
 * Draws test images from small shader functions and returns them as PNG bytes ready to be served
 * or stored. Each drawing function hands png a lambda that maps a position in the unit square to a
 * colour, mostly by testing the outline first, then the mark, then a shaded ground colour.
 * Positions are relative to the image size, so shapes scale with it, and glyphs on wide images
 * need their x distance corrected by the aspect ratio. Output depends only on the arguments.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "engine/base/Color.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"
#include "engine/platform/Screenshot.h"

// Promotion images drawn in code and encoded as PNG bytes: app icons, a frame, buttons, a
// background and a promotion poster, each simple but recognisable in a screenshot.
namespace promo_art {

using Shader = std::function<eng::Color4B(float x, float y)>; // x, y in 0..1, y down

inline std::string png(int w, int h, const Shader& shade)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Samples pixel centres, so a width of 2 gives x = 0.25 and 0.75, and the edges 0 and
            // 1 are not hit.
            const eng::Color4B c = shade((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                                         (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
            // Rows lie one after another with four bytes per pixel: at width 150, pixel (2, 1)
            // starts at (150 + 2) * 4 = 608.
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    // A folder of its own: test programs run side by side.
    const TempDir scratch;
    const std::string file = scratch.path() + "art.png";
    eng::writePng(rgba, w, h, file);
    // The return value is read while scratch still exists, as locals are destroyed only after it
    // has been built.
    return eng::FileUtils::getInstance()->getDataFromFile(file);
}

// Inside a rounded rectangle inset by m (all in 0..1 units).
inline bool inRounded(float x, float y, float m, float r)
{
    // Measures how far the point lies beyond an inner box of half-size 0.5 - m - r, zero when
    // inside. With m 0.03 and r 0.18 that half-size is 0.29: (0.95, 0.5) is 0.16 beyond and inside
    // the shape, while (0.95, 0.95) gives 0.0512 against 0.0324 and is cut off. Units are per
    // axis, so corners stretch on images that are not square.
    const float cx = std::fmax(std::fabs(x - 0.5f) - (0.5f - m - r), 0.0f);
    const float cy = std::fmax(std::fabs(y - 0.5f) - (0.5f - m - r), 0.0f);
    return cx * cx + cy * cy <= r * r;
}

// Blends from a at t = 0 to b at t = 1 and drops the fraction: 200 towards 100 at 0.25 gives 175.
// There is no clamping, so t must keep the channels within 0 to 255.
inline eng::Color4B mix(eng::Color4B a, eng::Color4B b, float t)
{
    auto l = [t](uint8_t p, uint8_t q) { return static_cast<uint8_t>(static_cast<float>(p) + (q - p) * t); };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

constexpr eng::Color4B kClear{0, 0, 0, 0}, kWhite{255, 255, 255, 255};

// An app icon: a rounded tile in a colour of the index with one of four emblems.
inline std::string icon(int index, int size = 150)
{
    static const eng::Color4B colours[] = {{231, 76, 60, 255},  {52, 152, 219, 255}, {46, 204, 113, 255},
                                           {155, 89, 182, 255}, {241, 196, 15, 255}, {26, 188, 156, 255},
                                           {230, 126, 34, 255}, {52, 73, 94, 255}};
    // The index must not be negative. As 4 divides 8, the colour also fixes the emblem, so there
    // are eight different icons and index 8 repeats index 0.
    const eng::Color4B base = colours[index % 8];
    const int emblem = index % 4;
    return png(size, size, [=](float x, float y) {
        if (!inRounded(x, y, 0.03f, 0.18f)) return kClear;
        const float dx = x - 0.5f, dy = y - 0.5f;
        bool mark = false;
        switch (emblem) {
        case 0: mark = dx * dx + dy * dy < 0.07f; break;                                        // disc
        case 1: mark = std::fabs(dx) < 0.22f && std::fabs(dy) < 0.22f; break;                   // square
        // With y pointing down, the tip is at the top; the half-width grows from 0 to 0.47 * 0.6 =
        // 0.28 at the base.
        case 2: mark = dy > -0.25f && std::fabs(dx) < (dy + 0.25f) * 0.6f && dy < 0.22f; break; // triangle
        case 3:
            mark = (std::fabs(dx) < 0.08f || std::fabs(dy) < 0.08f) && std::fabs(dx) < 0.28f && std::fabs(dy) < 0.28f;
            break; // plus
        }
        return mark ? kWhite : mix(base, {0, 0, 0, 255}, y * 0.25f);
    });
}

inline std::string frame(int w = 200, int h = 200)
{
    return png(w, h, [](float x, float y) {
        if (!inRounded(x, y, 0.01f, 0.12f)) return kClear;
        // What passes the outer outline but fails this inner one is the border, 0.04 wide or 8
        // pixels at 200. The order of the two tests makes the ring.
        if (!inRounded(x, y, 0.05f, 0.09f)) return eng::Color4B{255, 214, 102, 255};
        return eng::Color4B{255, 250, 235, 235};
    });
}

inline std::string background(int w, int h)
{
    return png(w, h, [](float x, float y) {
        // x + y runs from 0 to 2, giving 28 diagonal bands: 0.45 falls in band 6 and is lightened,
        // 0.5 in band 7 and is not.
        const bool stripe = static_cast<int>((x + y) * 14) % 2 == 0;
        const eng::Color4B top{40, 60, 140, 255}, bottom{120, 40, 120, 255};
        eng::Color4B c = mix(top, bottom, y);
        return stripe ? mix(c, kWhite, 0.06f) : c;
    });
}

inline std::string button(int w, int h, eng::Color4B colour, int glyph)
{
    return png(w, h, [=](float x, float y) {
        if (!inRounded(x, y, 0.02f, 0.2f)) return kClear;
        // Scaling by the aspect ratio measures dx in button heights, which keeps glyphs from
        // stretching on wide buttons.
        const float dx = (x - 0.5f) * static_cast<float>(w) / static_cast<float>(h), dy = y - 0.5f;
        bool mark = false;
        // The triangle is 0.26 high on each side of the middle at its left edge and narrows to a
        // point at dx = 0.2. A glyph other than 0 or 1 leaves the button blank.
        if (glyph == 0) mark = dx > -0.15f && dx < 0.2f && std::fabs(dy) < (0.2f - dx) * 0.75f; // play
        if (glyph == 1) {                                                                       // three dots
            for (float c : {-0.3f, 0.0f, 0.3f}) mark = mark || (dx - c) * (dx - c) + dy * dy < 0.01f;
        }
        return mark ? kWhite : mix(colour, {0, 0, 0, 255}, y * 0.3f);
    });
}

inline std::string closeButton(int size = 90)
{
    return png(size, size, [](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f;
        if (dx * dx + dy * dy > 0.24f) return kClear;
        // Two diagonal bands form the cross, and the limit on dx trims their ends inside the disc.
        const bool cross = (std::fabs(dx - dy) < 0.08f || std::fabs(dx + dy) < 0.08f) && std::fabs(dx) < 0.22f;
        return cross ? kWhite : eng::Color4B{200, 40, 40, 255};
    });
}

inline std::string gotIt(int w = 110, int h = 44)
{
    return png(w, h, [](float x, float y) {
        if (!inRounded(x, y, 0.02f, 0.3f)) return kClear;
        // The factor 2.5 is the default 110 / 44, so other proportions distort the tick; py points
        // up. The short stroke falls from 0.2 to -0.15 and the long one rises to about 0.3.
        const float px = x * 2.5f - 1.25f, py = 0.5f - y;
        const bool tick = (std::fabs(py - (-px - 0.25f)) < 0.12f && px < -0.1f && px > -0.45f) ||
                          (std::fabs(py - (px * 0.9f - 0.1f)) < 0.12f && px >= -0.15f && px < 0.45f);
        return tick ? kWhite : eng::Color4B{39, 174, 96, 255};
    });
}

// A promotion poster: a big icon over a sky, as a feed image would be.
inline std::string poster(int w, int h, int index)
{
    return png(w, h, [=](float x, float y) {
        const float dx = (x - 0.5f) * static_cast<float>(w) / static_cast<float>(h), dy = y - 0.4f;
        if (dx * dx + dy * dy < 0.03f) return eng::Color4B{255, 255, 255, 255};
        if (y > 0.75f) return eng::Color4B{46, 204, 113, 255};
        // The ground is returned first, so y is at most 0.75 here and t at most 0.75 + 0.2 = 0.95
        // for indexes from 0 up, within the range mix needs.
        return mix(eng::Color4B{90, 170, 250, 255}, eng::Color4B{20, 60, 160, 255}, y + 0.1f * (index % 3));
    });
}

} // namespace promo_art
