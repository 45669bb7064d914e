/*
 * Finds each byte's cell in the character map by index arithmetic, so changing the text updates
 * only the string and the content size, and draw builds the quads afresh each time. Cells are
 * located within the image first, then shifted to where the image lies in its texture.
 */
#include "engine/nodes/LabelAtlas.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TextureCache.h"

namespace eng {

RefPtr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                      int itemHeight, int startChar)
{
    return makeInitialized<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startChar);
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                      int startChar)
{
    _anchor = Vec2(0.5f, 0.5f);
    // Negative sizes become 0, which getGlyphRect rejects before dividing by them.
    _itemWidth = std::max(0, itemWidth);
    _itemHeight = std::max(0, itemHeight);
    _startChar = startChar;
    const TextureRegion region = TextureCache::getInstance()->addImageRegion(charMapFile);
    _texture = region.texture;
    _imageRect = region.rect;
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text)
{
    _text = text;
    // Counts bytes, so a two-byte UTF-8 character takes the width of two cells.
    setContentSize(
        Size(static_cast<float>(_itemWidth) * static_cast<float>(_text.size()), static_cast<float>(_itemHeight)));
}

bool LabelAtlas::getGlyphRect(char c, Rect& out) const
{
    if (!_texture || _itemWidth <= 0 || _itemHeight <= 0) return false;
    // Whole cells only: an image 100 pixels wide with 16-pixel cells has 6 columns, the last 4
    // pixels unused.
    const int columns = static_cast<int>(_imageRect.size.width) / _itemWidth;
    const int rows = static_cast<int>(_imageRect.size.height) / _itemHeight;
    // The cast keeps bytes above 127 from turning negative. With startChar 48 and 6 columns, '8'
    // (56) gets index 8, which is column 2 of row 1.
    const int index = static_cast<unsigned char>(c) - _startChar;
    if (columns <= 0 || index < 0 || index >= columns * rows) return false;
    out = Rect(static_cast<float>(index % columns * _itemWidth), static_cast<float>(index / columns * _itemHeight),
               static_cast<float>(_itemWidth), static_cast<float>(_itemHeight));
    return true;
}

void LabelAtlas::draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity)
{
    if (!_texture || opacity == 0) return;
    DrawState state;
    state.texture = _texture;
    state.program = _program;
    state.scissor = queue.currentScissor();
    const auto texW = static_cast<float>(_texture->getPixelsWide());
    const auto texH = static_cast<float>(_texture->getPixelsHigh());
    const auto cellW = static_cast<float>(_itemWidth), cellH = static_cast<float>(_itemHeight);
    for (size_t i = 0; i < _text.size(); ++i) {
        Rect cell;
        // The position comes from i, so a skipped byte still takes up one cell.
        if (!getGlyphRect(_text[i], cell)) continue;
        cell.origin = cell.origin + _imageRect.origin;
        Vertex v[4];
        // Texture coordinates divide by the whole texture's size, as the image may fill only part
        // of it.
        makeQuad(v, world, Rect(static_cast<float>(i) * cellW, 0, cellW, cellH), Color4B(_color, opacity),
                 cell.getMinX() / texW, cell.getMinY() / texH, cell.getMaxX() / texW, cell.getMaxY() / texH);
        queue.addQuad(state, getGlobalZOrder(), v);
    }
}

} // namespace eng
