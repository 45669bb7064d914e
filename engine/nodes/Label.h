#pragma once
#include <string>
#include "engine/nodes/LabelTextRenderer.h"
#include "engine/nodes/Node.h"
#include "engine/render/Texture2D.h"

namespace eng {

// Label: a line or box of text in a TrueType font, drawn as one textured quad. Holds its texture,
// re-rendered at the next draw after the text or its layout changed (colour changes do not
// re-render: glyphs are white, tinted in the vertices). Anchor (0.5, 0.5); content size = the box
// where given (a 0 height grows with the text), else the text's size; 0 when no font opens.
class Label : public Node {
public:
    // A font file (through FileUtils) or any family name, backed by the system fallback fonts.
    static RefPtr<Label> createWithSystemFont(const std::string& text, const std::string& font, float size,
                                              Size dimensions = Size(0, 0),
                                              TextHAlignment hAlign = TextHAlignment::LEFT,
                                              TextVAlignment vAlign = TextVAlignment::TOP);
    // Exactly this font file; glyphs it lacks still come from the fallbacks.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                       Size dimensions = Size(0, 0), TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);

    using Node::init;
    bool init(const std::string& text, const LabelTextStyle& style, bool requireFont);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // The glyph colour, tinted further by the node's colour and opacity.
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    void enableBold(bool bold = true);
    bool isBold() const { return _style.bold; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return static_cast<float>(_style.size); }
    void setDimensions(float width, float height);
    Size getDimensions() const { return _style.box; }
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, _style.vAlign); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(_style.hAlign, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return _style.hAlign; }
    TextVAlignment getVerticalAlignment() const { return _style.vAlign; }
    size_t getLineCount() const { return _renderer.lineCount(); }
    // The extent of the laid-out lines and the size they were set at (smaller than the system font
    // size when the text had to shrink into its box); false from fitsBox() when it still overflows.
    Size getTextSize() const
    {
        return Size(static_cast<float>(_renderer.textWidth()), static_cast<float>(_renderer.textHeight()));
    }
    float getRenderedFontSize() const { return static_cast<float>(_renderer.fontSize()); }
    bool fitsBox() const { return !_hasFont || _renderer.fitsBox(); }

    // The rendered text; null before the first draw, for empty text and without a font.
    Texture2D* getTexture() const { return _texture; }
    // Renders now if something changed (draw() does this on its own).
    void updateTexture();

    void draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity) override;
    const char* getDescription() const override { return "Label"; }

private:
    void relayout();

    std::string _text;
    LabelTextStyle _style;
    LabelTextRenderer _renderer;
    RefPtr<Texture2D> _texture;
    Color4B _textColor{255, 255, 255, 255};
    bool _hasFont = false, _dirty = true;
};

} // namespace eng
