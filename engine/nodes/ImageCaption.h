#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/LabelTextRenderer.h"

namespace eng {

// A line or box of text painted into an image's pixels when the image is decoded, so art can
// carry words in the player's language: a fill (flat or a top-to-bottom gradient), an outline of
// the given width round the glyphs and an optional drop shadow under both. Plain data.
struct ImageCaption {
    std::string text;
    LabelTextStyle style; // box = the room in the image, in pixels
    Vec2 origin;          // top-left corner of the box, pixels from the image's top-left
    Color4B fillTop{255, 255, 255, 255}, fillBottom{255, 255, 255, 255};
    Color4B stroke{0, 0, 0, 0};
    float strokeWidth = 0; // as an SVG stroke: half of it shows outside the glyphs
    Color4B shadow{0, 0, 0, 0};
    float shadowOffsetY = 0;
};

// Paints the caption over straight-alpha RGBA pixels (top row first). Returns the laid-out text's
// fit: false when even its smallest size overflows the box (the overflow is cut).
bool paintCaption(std::vector<uint8_t>& rgba, int width, int height, const ImageCaption& caption);

} // namespace eng
