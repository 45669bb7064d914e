/*
 * Recognises WebP data by its container header and decodes it straight into the caller's buffer,
 * sized beforehand from the image's own header.
 */
#include "engine/render/WebpImage.h"
#include <webp/decode.h>

namespace eng {

bool WebpImage::isWebp(std::string_view bytes)
{
    return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP";
}

bool WebpImage::decode(std::string_view bytes, std::vector<uint8_t>& rgba, int& width, int& height)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    int w = 0, h = 0;
    if (!WebPGetInfo(data, bytes.size(), &w, &h) || w <= 0 || h <= 0) return false;
    const size_t stride = static_cast<size_t>(w) * 4;
    rgba.resize(stride * static_cast<size_t>(h));
    if (!WebPDecodeRGBAInto(data, bytes.size(), rgba.data(), rgba.size(), static_cast<int>(stride))) {
        // Width and height are written only on success, so a failed decode leaves the caller's
        // values alone.
        rgba.clear();
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace eng
