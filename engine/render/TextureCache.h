#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "engine/render/Texture2D.h"

namespace eng {

// TextureCache: decodes image files (WebP, PNG) once and hands out the shared texture by path.
// Holds one count on each cached texture; sprites hold their own. Process-wide singleton; reset()
// drops it with every cached texture (tests). Allocates on each first load of a path.
class TextureCache {
public:
    static TextureCache* getInstance();
    static void reset();

    // The texture of an image file found through FileUtils; null when missing or undecodable.
    RefPtr<Texture2D> addImage(const std::string& path);
    // The cached texture for a path, or null; never loads.
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

    // Decodes an encoded image in memory to straight RGBA, top row first. False for bad bytes.
    static bool decodeImage(std::string_view bytes, std::vector<uint8_t>& rgba, int& width, int& height);

private:
    std::string keyFor(const std::string& path) const;

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
};

} // namespace eng
