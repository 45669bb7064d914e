/*
 * Packs many images into one square page by filling horizontal shelves from left to right and
 * opening new shelves further down. add() reserves a spot for the image plus its border, uploads
 * the bordered copy, and returns the rectangle of the image alone. Space is never given back, so a
 * full page answers nullopt and the caller needs another one.
 */
#include "engine/render/TextureAtlas.h"
#include <algorithm>
#include <cstring>
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextureFactory.h"

namespace eng {

std::unique_ptr<TextureAtlas> TextureAtlas::create(int side)
{
    if (side <= 0) return nullptr;
    // Only packed images (with their borders) are ever sampled: the rest may stay undefined.
    RefPtr<Texture2D> page = createBlankTexture(side, side);
    if (!page) return nullptr;
    return std::unique_ptr<TextureAtlas>(new TextureAtlas(std::move(page), side));
}

std::vector<uint8_t> TextureAtlas::padded(const uint8_t* rgba, int width, int height)
{
    const int pw = width + 2 * kPadding, ph = height + 2 * kPadding;
    std::vector<uint8_t> out(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4);
    for (int y = 0; y < ph; ++y) {
        // Clamping repeats the nearest edge pixel into the border, so filtering at the image's
        // edge blends with its own colour and not with a neighbour or undefined pixels.
        const int sy = std::clamp(y - kPadding, 0, height - 1);
        const uint8_t* srcRow = rgba + static_cast<size_t>(sy) * static_cast<size_t>(width) * 4;
        uint8_t* dstRow = out.data() + static_cast<size_t>(y) * static_cast<size_t>(pw) * 4;
        for (int x = 0; x < pw; ++x) {
            const int sx = std::clamp(x - kPadding, 0, width - 1);
            std::memcpy(dstRow + static_cast<size_t>(x) * 4, srcRow + static_cast<size_t>(sx) * 4, 4);
        }
    }
    return out;
}

std::optional<TextureAtlas::Spot> TextureAtlas::place(int width, int height)
{
    // The lowest shelf that is tall enough and has room wastes the least height.
    Shelf* best = nullptr;
    // On a side of 100, sizes 40x20 and 50x30 open shelves at y 0 and y 20; a 30x10 then fits both
    // and goes to the shorter, at (40, 0).
    for (Shelf& shelf : _shelves) {
        if (shelf.height < height || shelf.used + width > _side) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        if (_nextShelfY + height > _side || width > _side) return std::nullopt;
        _shelves.push_back({_nextShelfY, height, 0});
        _nextShelfY += height;
        // Taken after push_back, which may move the shelves.
        best = &_shelves.back();
    }
    const Spot spot{best->used, best->y};
    best->used += width;
    return spot;
}

std::optional<Rect> TextureAtlas::add(const uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0) return std::nullopt;
    const int pw = width + 2 * kPadding, ph = height + 2 * kPadding;
    const std::optional<Spot> spot = place(pw, ph);
    if (!spot) return std::nullopt;
    const int x = spot->x, y = spot->y;
    // Without a backend the spot is still reserved and returned, so layout works the same with no
    // pixels uploaded.
    if (RenderBackend* backend = RenderContext::getBackend())
        backend->updateTexture(*_texture, x, y, padded(rgba, width, height).data(), pw, ph);
    return Rect(static_cast<float>(x + kPadding), static_cast<float>(y + kPadding), static_cast<float>(width),
                static_cast<float>(height));
}

} // namespace eng
