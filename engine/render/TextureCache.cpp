/*
 * Loads image files into textures and keeps them in two maps under the resolved file path, one for
 * whole textures and one for regions. A request looks up its map, then decodes, filters and
 * uploads on a miss. Small images go to the newest atlas page, and the rest become whole textures
 * listed in both maps. Dropping unused textures compares reference counts with the counts the maps
 * and pages hold themselves, so a new place that stores a texture must be added to those sums.
 */
#include "engine/render/TextureCache.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include "engine/io/FileUtils.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/WebpImage.h"

namespace eng {

namespace {
std::unique_ptr<TextureCache>& instanceSlot()
{
    static std::unique_ptr<TextureCache> instance;
    return instance;
}

// Kept apart from the instance, so destroying the cache leaves the filter in place.
TextureCache::ImageFilter& imageFilter()
{
    static TextureCache::ImageFilter filter;
    return filter;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
} // namespace

// Defined here, where TextureAtlas is complete, because the vector of unique_ptr must be able to
// delete pages.
TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

TextureCache* TextureCache::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<TextureCache>();
    return slot.get();
}

void TextureCache::reset() { instanceSlot().reset(); }

bool TextureCache::decodeImage(std::string_view bytes, std::vector<uint8_t>& rgba, int& width, int& height)
{
    // SDL takes the length as an int, so a longer input would not survive the cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    if (WebpImage::isWebp(bytes)) return WebpImage::decode(bytes, rgba, width, height);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    // The 1 hands the stream to SDL_image, which closes it even when loading fails.
    SurfacePtr decoded(IMG_Load_RW(rw, 1));
    if (!decoded) return false;
    // RGBA32 is R, G, B, A in memory whatever the machine's byte order (ABGR8888 on little-endian).
    SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted || converted->w <= 0 || converted->h <= 0) return false;
    width = converted->w;
    height = converted->h;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    rgba.resize(rowBytes * static_cast<size_t>(height));
    SDL_LockSurface(converted.get());
    const auto* src = static_cast<const uint8_t*>(converted->pixels);
    const auto pitch = static_cast<size_t>(converted->pitch);
    // Row by row, because a surface's pitch may be larger than width * 4.
    for (size_t y = 0; y < static_cast<size_t>(height); ++y)
        std::memcpy(rgba.data() + rowBytes * y, src + pitch * y, rowBytes);
    SDL_UnlockSurface(converted.get());
    return true;
}

std::string TextureCache::keyFor(const std::string& path) const
{
    return FileUtils::getInstance()->fullPathForFilename(path);
}

void TextureCache::setImageFilter(ImageFilter filter) { imageFilter() = std::move(filter); }

bool TextureCache::decodeFile(const std::string& key, const std::string& path, std::vector<uint8_t>& rgba, int& width,
                              int& height)
{
    // Counted before decoding, so failed attempts count too.
    ++_decodes;
    if (!decodeImage(FileUtils::getInstance()->getDataFromFile(key), rgba, width, height)) {
        SDL_Log("TextureCache: cannot decode %s", key.c_str());
        return false;
    }
    // The filter gets the path as the caller wrote it, not the resolved key. It cannot change the
    // size, so it must leave width * height * 4 bytes in the buffer.
    if (imageFilter()) imageFilter()(path, rgba, width, height);
    return true;
}

RefPtr<Texture2D> TextureCache::insertWhole(const std::string& key, const std::string& path,
                                            const std::vector<uint8_t>& rgba, int width, int height)
{
    RefPtr<Texture2D> texture = createTextureFromPixels(rgba.data(), width, height);
    if (!texture) return nullptr;
    texture->setPath(path);
    _textures.emplace(key, texture);
    return texture;
}

RefPtr<Texture2D> TextureCache::addImage(const std::string& path)
{
    if (path.empty()) return nullptr;
    const std::string key = keyFor(path);
    if (key.empty()) return nullptr;
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!decodeFile(key, path, rgba, w, h)) return nullptr;
    return insertWhole(key, path, rgba, w, h);
}

TextureRegion TextureCache::pack(const std::vector<uint8_t>& rgba, int width, int height)
{
    // The first pass tries the newest page and the second a fresh one; older pages are not
    // searched again. An image of 256 pixels a side needs 256 + 2 * 2 = 260 with its border, well
    // within 1024.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!_atlases.empty()) {
            if (std::optional<Rect> rect = _atlases.back()->add(rgba.data(), width, height))
                return {_atlases.back()->getTexture(), *rect};
        }
        std::unique_ptr<TextureAtlas> page = TextureAtlas::create(kAtlasSide);
        if (!page) break;
        _atlases.push_back(std::move(page));
    }
    return {};
}

TextureRegion TextureCache::addImageRegion(const std::string& path)
{
    if (path.empty()) return {};
    const std::string key = keyFor(path);
    if (key.empty()) return {};
    if (auto it = _regions.find(key); it != _regions.end()) return it->second;

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!decodeFile(key, path, rgba, w, h)) return {};
    const Rect whole(0, 0, static_cast<float>(w), static_cast<float>(h));
    TextureRegion region;
    if (w <= kMaxPackedSide && h <= kMaxPackedSide) region = pack(rgba, w, h);
    if (!region.texture) {
        // Too large or not packed: share the texture addImage may already have made, or insert one
        // that addImage will find later.
        auto it = _textures.find(key);
        region = {it != _textures.end() ? it->second : insertWhole(key, path, rgba, w, h), whole};
    }
    // Failures are not remembered, so the next request tries the file again.
    if (region.texture) _regions.emplace(key, region);
    return region;
}

// Looks at whole textures only; an image that was just packed gives null here.
Texture2D* TextureCache::getTextureForKey(const std::string& path) const
{
    const auto it = _textures.find(keyFor(path));
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& path)
{
    const std::string key = keyFor(path);
    _textures.erase(key);
    _regions.erase(key);
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        const auto region = _regions.find(it->first);
        const bool alsoRegion = region != _regions.end() && region->second.texture == it->second;
        // A 300x300 image loaded as a region is held by both maps, so its idle count is 2; one
        // sprite makes it 3 and it stays.
        if (it->second->getReferenceCount() > 1 + (alsoRegion ? 1 : 0)) {
            ++it;
            continue;
        }
        if (alsoRegion) _regions.erase(region);
        it = _textures.erase(it);
    }
    std::erase_if(_atlases, [this](const std::unique_ptr<TextureAtlas>& page) { return dropIfUnused(*page); });
}

bool TextureCache::dropIfUnused(const TextureAtlas& page)
{
    const Texture2D* texture = page.getTexture();
    const auto onPage = [texture](const auto& entry) { return entry.second.texture == texture; };
    // With three listed images the idle count is 4. Removing an image's key releases its count and
    // its listing together, so the sum still holds.
    const auto listed = std::count_if(_regions.begin(), _regions.end(), onPage);
    // The page itself and its listed images hold one count each; any other is a sprite's.
    if (texture->getReferenceCount() > 1 + listed) return false;
    // Left behind, these regions would keep the texture alive and hand out a page the cache no
    // longer owns.
    std::erase_if(_regions, onPage);
    return true;
}

void TextureCache::removeAllTextures()
{
    _textures.clear();
    _regions.clear();
    _atlases.clear();
}

} // namespace eng
