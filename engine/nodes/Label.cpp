/*
 * Works in two stages. Setters that change the text or its style lay it out at once, so the
 * content size is current when they return, and mark the texture stale; the next draw rasterizes
 * once, however many setters ran. Setters given an unchanged value return early and keep the
 * texture, which makes repeating them every frame cheap.
 */
#include "engine/nodes/Label.h"
#include <cmath>
#include "engine/io/FileUtils.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TextureFactory.h"

namespace eng {

namespace {
LabelTextStyle makeStyle(const std::string& font, float size, Size box, TextHAlignment h, TextVAlignment v)
{
    LabelTextStyle style;
    style.font = font;
    style.size = static_cast<int>(std::lround(size));
    style.box = box;
    style.hAlign = h;
    style.vAlign = v;
    return style;
}

// Multiplies two channels with 255 as one, rounding down: 128 by 128 gives 64, and 255 leaves the
// other value unchanged.
uint8_t scaled(uint8_t a, uint8_t b) { return static_cast<uint8_t>(unsigned(a) * b / 255); }
} // namespace

RefPtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float size, Size dimensions,
                                          TextHAlignment hAlign, TextVAlignment vAlign)
{
    return makeInitialized<Label>(text, makeStyle(font, size, dimensions, hAlign, vAlign), false);
}

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float size, Size dimensions,
                                   TextHAlignment hAlign, TextVAlignment vAlign)
{
    return makeInitialized<Label>(text, makeStyle(fontFile, size, dimensions, hAlign, vAlign), true);
}

bool Label::init(const std::string& text, const LabelTextStyle& style, bool requireFont)
{
    _anchor = Vec2(0.5f, 0.5f);
    _text = text;
    _style = style;
    // A missing font file leaves an empty label rather than no label: callers never check.
    if (requireFont && FileUtils::getInstance()->fullPathForFilename(style.font).empty()) {
        // Fallbacks go off together with the name; left on, the system fonts could still supply
        // glyphs for the missing file.
        _style.useFallbacks = false;
        _style.font.clear();
    }
    relayout();
    return true;
}

void Label::relayout()
{
    _hasFont = _renderer.layout(_text, _style);
    _dirty = true;
    // Without a font the size drops to zero, even where the style asks for a box.
    setContentSize(_hasFont
                       ? Size(static_cast<float>(_renderer.canvasWidth()), static_cast<float>(_renderer.canvasHeight()))
                       : Size());
}

void Label::setString(const std::string& text)
{
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::enableBold(bool bold)
{
    if (bold == _style.bold) return;
    _style.bold = bold;
    relayout();
}

void Label::setSystemFontSize(float size)
{
    // Compared after rounding, so asking for 18.2 on a label already at 18 costs no new layout.
    const int points = static_cast<int>(std::lround(size));
    if (points == _style.size) return;
    _style.size = points;
    relayout();
}

void Label::setDimensions(float width, float height)
{
    if (Size(width, height) == _style.box) return;
    _style.box = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign)
{
    if (hAlign == _style.hAlign && vAlign == _style.vAlign) return;
    _style.hAlign = hAlign;
    _style.vAlign = vAlign;
    relayout();
}

void Label::updateTexture()
{
    if (!_dirty) return;
    // Cleared before rendering, so an empty result is not retried on every draw but waits for the
    // next relayout.
    _dirty = false;
    const std::vector<uint8_t> pixels = _hasFont ? _renderer.rasterize() : std::vector<uint8_t>();
    // Empty pixels also release the previous texture, so old text does not stay on screen.
    _texture = pixels.empty()
                   ? nullptr
                   : createTextureFromPixels(pixels.data(), _renderer.canvasWidth(), _renderer.canvasHeight());
}

void Label::draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity)
{
    updateTexture();
    if (!_texture || _text.empty()) return;
    const Color4B color(scaled(_textColor.r, _color.r), scaled(_textColor.g, _color.g), scaled(_textColor.b, _color.b),
                        scaled(_textColor.a, opacity));
    // Tested on the product, which can round down to 0 when neither factor is 0: 15 by 16 gives
    // 240 / 255, hence 0.
    if (color.a == 0) return;
    Vertex v[4];
    makeQuad(v, world, Rect(0, 0, _contentSize.width, _contentSize.height), color);
    DrawState state;
    state.texture = _texture;
    state.program = _program;
    state.scissor = queue.currentScissor();
    queue.addQuad(state, getGlobalZOrder(), v);
}

} // namespace eng
