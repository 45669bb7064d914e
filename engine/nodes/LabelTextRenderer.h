#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "engine/base/Geometry.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct LabelTextStyle {
    std::string font;         // a font file found through FileUtils, or a family name
    bool useFallbacks = true; // also try the system fallback fonts, glyph by glyph
    int size = 12;
    bool bold = false;
    Size box; // 0 width: no wrapping; 0 height: as tall as the text
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    float smallestScale = 0.5f; // how far a text may shrink to fit its box, as a share of size
};

// LabelTextRenderer: lays UTF-8 text out in lines inside a box (SDL_ttf fonts, a fallback font per
// glyph run so mixed scripts render) and rasterises it to white RGBA with the glyphs in alpha.
// Text too big for its box is set smaller (by default down to half its size) before any word is
// split or a line cut off; short wrapped texts get lines of even length, so no word is left alone.
// Fonts are opened once per (file, size, bold) and kept for the process; layouts own their strings.
class LabelTextRenderer {
public:
    // False when no font could be opened (the canvas is then empty).
    bool layout(const std::string& utf8, const LabelTextStyle& style);
    // The box where given, else the text's extent; whole pixels.
    int canvasWidth() const { return _canvasWidth; }
    int canvasHeight() const { return _canvasHeight; }
    size_t lineCount() const { return _lines.size(); }
    // The text of each laid-out line, UTF-8.
    std::vector<std::string> lineTexts() const;
    // The size the text was set at (the style's, or smaller to fit) and the extent of its lines.
    int fontSize() const { return _size; }
    int textWidth() const { return _textWidth; }
    int textHeight() const { return _textHeight; }
    // False when even the smallest size leaves the text wider or taller than the box (it is cut).
    bool fitsBox() const { return _fits; }
    // canvasWidth * canvasHeight * 4 bytes, top row first; empty for an empty canvas.
    std::vector<uint8_t> rasterize() const;

    // Fonts tried after the requested one, in order (file names through FileUtils or absolute).
    static void setSystemFontFallbacks(std::vector<std::string> files);
    static const std::vector<std::string>& getSystemFontFallbacks();
    // Font files opened so far (each size and weight once); a frame that raises it was loading.
    static size_t getFontOpenCount();

private:
    struct Run {
        TTF_Font* font;
        const char* script; // ISO 15924 code for shaping
        std::string utf8;
        int x, width;
    };
    struct Line {
        std::vector<Run> runs;
        int x = 0, width = 0;
    };

    bool layoutAt(const std::u32string& text, const LabelTextStyle& style, int size);
    std::vector<Run> makeRuns(const std::u32string& text) const;
    // Opens fallback fonts, in order, until every character of the text has one.
    void addFallbacksFor(const std::u32string& text, int size, bool bold);
    int measure(const std::u32string& text) const;
    std::vector<std::u32string> wrapGreedy(const std::u32string& paragraph, const std::vector<size_t>& breaks,
                                           int maxWidth, bool& splitWord) const;
    void breakParagraph(const std::u32string& paragraph, int maxWidth, bool balance);
    void addLine(const std::u32string& text);
    void placeLines(const LabelTextStyle& style);

    std::vector<TTF_Font*> _fonts;
    std::vector<Line> _lines;
    int _lineHeight = 0, _ascent = 0, _size = 0;
    int _textWidth = 0, _textHeight = 0;
    int _canvasWidth = 0, _canvasHeight = 0, _top = 0;
    bool _fits = true, _splitWord = false;
};

} // namespace eng
