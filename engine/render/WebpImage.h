#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

// WebpImage: WebP files decoded by libwebp straight into the straight-alpha RGBA buffer the
// texture is made from, with no surface or format conversion between (the game's art is WebP).
class WebpImage {
public:
    // A RIFF container of WebP data, whether or not it then decodes.
    static bool isWebp(std::string_view bytes);
    static bool decode(std::string_view bytes, std::vector<uint8_t>& rgba, int& width, int& height);
};

} // namespace eng
