#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "engine/base/Geometry.h"
#include "engine/render/Texture2D.h"

namespace eng {

class TextureAtlas;

// Where an image lives: a texture and the image's rectangle in it (pixels, top-left origin).
struct TextureRegion {
    RefPtr<Texture2D> texture;
    Rect rect;
};

// TextureCache: decodes image files (WebP, PNG) once and hands out the shared texture by path,
// or a region of a shared atlas page for small images so sprites showing them batch together.
// Holds one count on each cached texture and page; sprites hold their own. Process-wide
// singleton; reset() drops it with every cached texture (tests). Allocates on each first load.
class TextureCache {
public:
    static constexpr int kAtlasSide = 1024;
    static constexpr int kMaxPackedSide = 256;

    TextureCache();
    ~TextureCache();
    static TextureCache* getInstance();
    static void reset();

    // The texture of an image file found through FileUtils; null when missing or undecodable.
    RefPtr<Texture2D> addImage(const std::string& path);
    // An image no larger than kMaxPackedSide on each side comes packed into an atlas page, a larger
    // one as its whole own texture; a null texture when missing or undecodable.
    TextureRegion addImageRegion(const std::string& path);
    // The cached texture for a path, or null; never loads.
    Texture2D* getTextureForKey(const std::string& path) const;
    // A packed image's room in its page is not reused.
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Drops whole textures and atlas pages nothing outside the cache holds (the scenes that
    // showed them are gone); a page goes with all its images, which are read again if asked for.
    void removeUnusedTextures();
    size_t getTextureCount() const { return _textures.size(); }
    // Image files read and decoded so far; a frame that raises it was a loading frame.
    size_t getDecodeCount() const { return _decodes; }

    // Runs over every image right after it is decoded, before it becomes a texture (it paints the
    // player's language into art); kept across reset(). Textures made before stay as they are.
    using ImageFilter = std::function<void(const std::string& path, std::vector<uint8_t>& rgba, int width, int height)>;
    static void setImageFilter(ImageFilter filter);

    // Decodes an encoded image in memory to straight RGBA, top row first. False for bad bytes.
    static bool decodeImage(std::string_view bytes, std::vector<uint8_t>& rgba, int& width, int& height);

private:
    std::string keyFor(const std::string& path) const;
    bool decodeFile(const std::string& key, const std::string& path, std::vector<uint8_t>& rgba, int& width,
                    int& height);
    RefPtr<Texture2D> insertWhole(const std::string& key, const std::string& path, const std::vector<uint8_t>& rgba,
                                  int width, int height);
    TextureRegion pack(const std::vector<uint8_t>& rgba, int width, int height);
    // True (and the page's images forgotten) when no sprite holds the page.
    bool dropIfUnused(const TextureAtlas& page);

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
    std::unordered_map<std::string, TextureRegion> _regions;
    std::vector<std::unique_ptr<TextureAtlas>> _atlases; // the last one takes new images
    size_t _decodes = 0;
};

} // namespace eng
