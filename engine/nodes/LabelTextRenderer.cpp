/*
 * Turns a UTF-8 string into positioned lines of font runs, and those into an RGBA bitmap. Layout
 * runs in passes at falling sizes until the text fits or the smallest size is reached, and each
 * pass rebuilds fonts, lines and metrics from scratch. Within a pass the fonts are gathered first,
 * because every width measured later picks a font per character from that list. Placement then
 * fixes the offsets that rasterize reads, so a layout must succeed before there are pixels to
 * fetch. The font cache, fallback list and open counter are shared by all renderers in the
 * process.
 */
#include "engine/nodes/LabelTextRenderer.h"
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include "engine/base/Utf8.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/LineBreaks.h"

namespace eng {

namespace {

// Returns a reference to the one shared list, so the setter replaces it by assigning through this
// function. Order matters: addFallbacksFor tries the entries front to back.
std::vector<std::string>& fallbackList()
{
    static std::vector<std::string> files = {
        "fonts/arial.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
    };
    return files;
}

// Raised just before each open attempt, so cache hits leave it alone.
size_t fontOpens = 0;

// Fonts stay open until the process ends: layouts keep raw pointers to them.
struct FontCache {
    // Keyed by resolved path, so two names that lead to the same file share a font. A null value
    // records a file that would not open, hence the check before closing.
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts;
    ~FontCache()
    {
        for (const auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
    }
};

TTF_Font* openFont(const std::string& name, int size, bool bold)
{
    if (name.empty()) return nullptr;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) return nullptr;
    static FontCache cache;
    const auto key = std::make_tuple(path, size, bold);
    if (const auto it = cache.fonts.find(key); it != cache.fonts.end()) return it->second;
    // A failed start of SDL_ttf is not cached, so the next call tries again.
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    ++fontOpens;
    // Index 0 takes the first face when the file is a collection such as a .ttc.
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), size, 0);
    // The style is a property of the font object, which is why bold is part of the key: regular
    // and bold text need separate objects.
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // Failures are stored too, so a missing or broken font is not reopened on every layout.
    cache.fonts[key] = font;
    return font;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Combining marks belong to the character before them; a line never starts with one.
bool isMark(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F) ||
           (c >= 0x0951 && c <= 0x0957) || c == 0x0962 || c == 0x0963;
}

// Characters shared by every script stay in the font of the run around them.
bool isNeutral(char32_t c)
{
    // Digits and ASCII punctuation count as neutral, Latin letters do not. After Thai text, " 12"
    // stays in the Thai font if it has those glyphs, while "a" searches the font list from the
    // front.
    const bool asciiSymbol = c < 0x80 && !((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'));
    return asciiSymbol || isSpace(c) || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F);
}

// Null means the character says nothing about the script, and makeRuns then lets a later character
// of the run decide.
const char* scriptOf(char32_t c)
{
    if (c >= 0x0E00 && c <= 0x0E7F) return "Thai";
    if (c >= 0x0900 && c <= 0x097F) return "Deva";
    return nullptr;
}

std::u32string trimRight(std::u32string s)
{
    while (!s.empty() && isSpace(s.back())) s.pop_back();
    return s;
}

// The script stays set on the shared font object, so it has to be set again before each
// measurement or rendering. "Zyyy", the code for common characters, clears what an earlier run
// left behind.
void setScript(TTF_Font* font, const char* script) { TTF_SetFontScriptName(font, script ? script : "Zyyy"); }

// Composites alpha only and leaves the colour bytes as they are. The loop bounds clip the glyphs
// to the canvas: with x0 = -3, copying starts at source column 3, which lands in canvas column 0.
void blendAlpha(std::vector<uint8_t>& canvas, int canvasW, int canvasH, const SDL_Surface* rgba, int x0, int y0)
{
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = std::max(0, -y0); y < rgba->h && y0 + y < canvasH; ++y) {
        for (int x = std::max(0, -x0); x < rgba->w && x0 + x < canvasW; ++x) {
            const unsigned sa = src[y * rgba->pitch + x * 4 + 3];
            uint8_t& da =
                canvas[(static_cast<size_t>(y0 + y) * static_cast<size_t>(canvasW) + static_cast<size_t>(x0 + x)) * 4 +
                       3];
            // Source-over blending keeps overlapping runs from erasing each other and cannot pass
            // 255: 128 over 128 gives 128 + 128 * 127 / 255 = 191.
            da = static_cast<uint8_t>(sa + da * (255 - sa) / 255);
        }
    }
}

} // namespace

void LabelTextRenderer::setSystemFontFallbacks(std::vector<std::string> files) { fallbackList() = std::move(files); }

size_t LabelTextRenderer::getFontOpenCount() { return fontOpens; }

const std::vector<std::string>& LabelTextRenderer::getSystemFontFallbacks() { return fallbackList(); }

bool LabelTextRenderer::layout(const std::string& utf8, const LabelTextStyle& style)
{
    const std::u32string text = decodeUtf8(utf8);
    const int nominal = std::max(1, style.size);
    // Rounded up, then kept between 1 and the nominal size: size 5 at scale 0.5 gives 3, and a
    // scale above 1 cannot lift the minimum over the starting size.
    const int smallest =
        std::clamp(static_cast<int>(std::ceil(static_cast<float>(nominal) * style.smallestScale)), 1, nominal);
    int size = nominal;
    while (true) {
        // A zero canvas makes rasterize return an empty buffer after a failed layout.
        if (!layoutAt(text, style, size)) {
            _canvasWidth = _canvasHeight = 0;
            return false;
        }
        const bool tooTall = style.box.height > 0 && _textHeight > static_cast<int>(std::ceil(style.box.height));
        _fits = !tooTall && !_splitWord;
        if (_fits || size <= smallest) break;
        // Height shrinks with the square of the size once lines re-wrap; a split word needs a step.
        const float ratio = tooTall ? std::sqrt(style.box.height / static_cast<float>(_textHeight)) : 0.92f;
        // Going down by at least one guarantees that the loop ends. At size 40 with text 160 high
        // in a box of 100, the ratio is about 0.79 and the next size is 31.
        size = std::max(smallest, std::min(size - 1, static_cast<int>(static_cast<float>(size) * ratio)));
    }
    // A word split at the smallest size still stays inside the box, so only height can cut it.
    _fits = !(style.box.height > 0 && _textHeight > static_cast<int>(std::ceil(style.box.height)));
    placeLines(style);
    return true;
}

bool LabelTextRenderer::layoutAt(const std::u32string& text, const LabelTextStyle& style, int size)
{
    _fonts.clear();
    _lines.clear();
    _lineHeight = _ascent = _textWidth = _textHeight = 0;
    _splitWord = false;
    _size = size;
    // The requested font goes first, so it wins for every character it provides.
    if (TTF_Font* f = openFont(style.font, size, style.bold)) _fonts.push_back(f);
    if (style.useFallbacks) addFallbacksFor(text, size, style.bold);
    if (_fonts.empty()) return false;

    const int maxWidth = static_cast<int>(std::floor(style.box.width));
    // Body text of several paragraphs keeps full lines; evening out is for a single short text.
    const bool balance = text.find(U'\n') == std::u32string::npos;
    size_t start = 0;
    // The <= lets a trailing newline produce a last empty line: "a\n" gives two lines. Empty text
    // gives none.
    while (!text.empty() && start <= text.size()) {
        const size_t end = std::min(text.find(U'\n', start), text.size());
        breakParagraph(text.substr(start, end - start), maxWidth, balance);
        start = end + 1;
    }
    // Starting with the first font gives blank lines a height. Beyond that only fonts that occur
    // in a run count, so a tall fallback that was opened but not used does not spread the lines.
    std::vector<TTF_Font*> used{_fonts.front()};
    for (const Line& line : _lines) {
        _textWidth = std::max(_textWidth, line.width);
        for (const Run& run : line.runs) used.push_back(run.font);
    }
    for (TTF_Font* f : used) {
        _lineHeight = std::max(_lineHeight, TTF_FontLineSkip(f));
        _ascent = std::max(_ascent, TTF_FontAscent(f));
    }
    _textHeight = static_cast<int>(_lines.size()) * _lineHeight;
    return true;
}

void LabelTextRenderer::addFallbacksFor(const std::u32string& text, int size, bool bold)
{
    // Fallbacks open only when a character needs them: the CJK collection alone takes tens of ms.
    const std::vector<std::string>& names = fallbackList();
    // Shared by all characters of the call, so each fallback is tried at most once.
    size_t next = 0;
    const auto provided = [this](char32_t c) {
        return std::any_of(_fonts.begin(), _fonts.end(), [c](TTF_Font* f) { return TTF_GlyphIsProvided32(f, c); });
    };
    const auto openNext = [&]() -> TTF_Font* {
        while (next < names.size()) {
            TTF_Font* f = openFont(names[next++], size, bold);
            // The font may be in the list already, for instance when the requested font is itself
            // a fallback.
            if (f && std::find(_fonts.begin(), _fonts.end(), f) == _fonts.end()) {
                _fonts.push_back(f);
                return f;
            }
        }
        return nullptr;
    };
    // Without the requested font, any fallback that opens will do, so that layoutAt has something
    // to draw with.
    if (_fonts.empty()) openNext();
    for (const char32_t c : text) {
        if (c < 0x20 || provided(c)) continue;
        // Fonts passed over on the way stay in the list and can serve later characters.
        while (TTF_Font* f = openNext())
            if (TTF_GlyphIsProvided32(f, c)) break;
        if (next >= names.size()) return;
    }
}

// Splits text where the font changes, then measures each run whole so that kerning and shaping
// count. Runs sit end to end: widths 30 and 12 get x 0 and 30.
std::vector<LabelTextRenderer::Run> LabelTextRenderer::makeRuns(const std::u32string& text) const
{
    std::vector<Run> runs;
    TTF_Font* current = nullptr;
    for (const char32_t c : text) {
        TTF_Font* font = nullptr;
        if (current && isNeutral(c) && TTF_GlyphIsProvided32(current, c)) font = current;
        for (size_t i = 0; !font && i < _fonts.size(); ++i)
            if (TTF_GlyphIsProvided32(_fonts[i], c)) font = _fonts[i];
        // No font has the character, so it stays in the current run instead of starting a new one.
        if (!font) font = current ? current : _fonts.front();
        if (font != current || runs.empty()) runs.push_back({font, nullptr, {}, 0, 0});
        current = font;
        if (!runs.back().script) runs.back().script = scriptOf(c);
        appendUtf8(runs.back().utf8, c);
    }
    int x = 0;
    for (Run& run : runs) {
        setScript(run.font, run.script);
        int h = 0;
        if (TTF_SizeUTF8(run.font, run.utf8.c_str(), &run.width, &h) != 0) run.width = 0;
        run.x = x;
        x += run.width;
    }
    return runs;
}

// Uses the same runs as addLine, so the widths that decide wrapping match those of the finished
// lines.
int LabelTextRenderer::measure(const std::u32string& text) const
{
    const std::vector<Run> runs = makeRuns(text);
    return runs.empty() ? 0 : runs.back().x + runs.back().width;
}

void LabelTextRenderer::addLine(const std::u32string& text)
{
    Line line;
    line.runs = makeRuns(text);
    if (!line.runs.empty()) line.width = line.runs.back().x + line.runs.back().width;
    _lines.push_back(std::move(line));
}

// Greedy: the longest prefix ending at a break opportunity that fits, else as many characters
// as fit (at least one, with its marks), which counts as a split word.
std::vector<std::u32string> LabelTextRenderer::wrapGreedy(const std::u32string& paragraph,
                                                          const std::vector<size_t>& breaks, int maxWidth,
                                                          bool& splitWord) const
{
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        const std::u32string rest = paragraph.substr(start);
        if (maxWidth <= 0 || measure(rest) <= maxWidth) {
            lines.push_back(rest);
            return lines;
        }
        size_t end = start;
        // Break positions index the whole paragraph, so the search begins at the first one past
        // start. Trailing spaces are trimmed before measuring, so they cannot push a fitting word
        // to the next line.
        for (auto it = std::upper_bound(breaks.begin(), breaks.end(), start); it != breaks.end(); ++it) {
            if (measure(trimRight(paragraph.substr(start, *it - start))) > maxWidth) break;
            end = *it;
        }
        if (end == start) {
            splitWord = true;
            // Taking one character regardless of width guarantees progress in a box narrower than
            // a glyph.
            end = start + 1;
            while (end < paragraph.size() &&
                   (isMark(paragraph[end]) || measure(paragraph.substr(start, end + 1 - start)) <= maxWidth))
                ++end;
        }
        lines.push_back(trimRight(paragraph.substr(start, end - start)));
        start = end;
        while (start < paragraph.size() && isSpace(paragraph[start])) ++start;
        // Stops here when only spaces were left, so they do not become an empty line.
        if (start >= paragraph.size()) return lines;
    }
}

// A short text that wraps to a few lines gets the narrowest width that keeps their number, so the
// lines come out even and no lone word or closing syllable hangs on the last one.
void LabelTextRenderer::breakParagraph(const std::u32string& paragraph, int maxWidth, bool balance)
{
    constexpr size_t kMostBalancedLines = 4;
    const std::vector<size_t> breaks = maxWidth > 0 ? findLineBreaks(paragraph) : std::vector<size_t>();
    bool split = false;
    std::vector<std::u32string> lines = wrapGreedy(paragraph, breaks, maxWidth, split);
    if (balance && !split && lines.size() >= 2 && lines.size() <= kMostBalancedLines) {
        // Binary search in which wideEnough has always been shown to work. Three lines in 300
        // pixels start with bounds 99 and 300, so the first width tried is 199.
        int tooNarrow = maxWidth / static_cast<int>(lines.size()) - 1, wideEnough = maxWidth;
        while (tooNarrow + 1 < wideEnough) {
            const int width = (tooNarrow + wideEnough) / 2;
            bool narrowSplit = false;
            if (wrapGreedy(paragraph, breaks, width, narrowSplit).size() <= lines.size() && !narrowSplit)
                wideEnough = width;
            else tooNarrow = width;
        }
        if (wideEnough < maxWidth) lines = wrapGreedy(paragraph, breaks, wideEnough, split);
    }
    _splitWord = _splitWord || split;
    for (const std::u32string& line : lines) addLine(line);
}

void LabelTextRenderer::placeLines(const LabelTextStyle& style)
{
    _canvasWidth = style.box.width > 0 ? static_cast<int>(std::ceil(style.box.width)) : _textWidth;
    _canvasHeight = style.box.height > 0 ? static_cast<int>(std::ceil(style.box.height)) : _textHeight;
    for (Line& line : _lines) {
        // Negative when a line is wider than the canvas; centred text then loses both ends and
        // right-aligned text its start.
        const int room = _canvasWidth - line.width;
        line.x = style.hAlign == TextHAlignment::LEFT ? 0 : style.hAlign == TextHAlignment::CENTER ? room / 2 : room;
    }
    const int roomY = _canvasHeight - _textHeight;
    _top = style.vAlign == TextVAlignment::TOP ? 0 : style.vAlign == TextVAlignment::CENTER ? roomY / 2 : roomY;
}

std::vector<std::string> LabelTextRenderer::lineTexts() const
{
    std::vector<std::string> texts;
    for (const Line& line : _lines) {
        texts.emplace_back();
        for (const Run& run : line.runs) texts.back() += run.utf8;
    }
    return texts;
}

std::vector<uint8_t> LabelTextRenderer::rasterize() const
{
    if (_canvasWidth <= 0 || _canvasHeight <= 0) return {};
    // White everywhere so filtering at glyph edges never pulls in dark colour.
    std::vector<uint8_t> canvas(static_cast<size_t>(_canvasWidth) * static_cast<size_t>(_canvasHeight) * 4, 255);
    for (size_t i = 3; i < canvas.size(); i += 4) canvas[i] = 0;
    for (size_t row = 0; row < _lines.size(); ++row) {
        // All runs of a line share this baseline, set by the largest ascent. With _ascent 20, a
        // run whose font has ascent 16 starts 4 pixels lower.
        const int baseline = _top + static_cast<int>(row) * _lineHeight + _ascent;
        for (const Run& run : _lines[row].runs) {
            setScript(run.font, run.script);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
            if (!glyphs) continue;
            // blendAlpha reads alpha from the fourth byte of each pixel, which this format
            // guarantees on any byte order.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(glyphs);
            if (!rgba) continue;
            blendAlpha(canvas, _canvasWidth, _canvasHeight, rgba, _lines[row].x + run.x,
                       baseline - TTF_FontAscent(run.font));
            SDL_FreeSurface(rgba);
        }
    }
    return canvas;
}

} // namespace eng
