/*
 * Reads a PNG or WebP size by checking the signature bytes and then picking width and height at
 * fixed offsets. The PNG layout is tried first, then the WebP one, and bytes that match neither
 * give nullopt. The byte readers do no bounds checks, so both parsers test the length before they
 * index.
 */
#include "menus/PromoImageHeader.h"
#include <cstdint>

namespace {

// The cast keeps a byte such as 0xFF at 255; a signed char would widen to a huge number.
std::uint32_t byteAt(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }

std::uint32_t bigEndian32(std::string_view b, std::size_t at)
{
    return byteAt(b, at) << 24 | byteAt(b, at + 1) << 16 | byteAt(b, at + 2) << 8 | byteAt(b, at + 3);
}

std::uint32_t littleEndian(std::string_view b, std::size_t at, int count)
{
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = v << 8 | byteAt(b, at + static_cast<std::size_t>(i));
    return v;
}

// Signature, then the IHDR chunk: length, type, width, height (big-endian).
std::optional<PromoImageSize> pngSize(std::string_view b)
{
    // 24 bytes reach the end of the height field, at offsets 20 to 23.
    if (b.size() < 24 || b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8) || b.substr(12, 4) != "IHDR")
        return std::nullopt;
    return PromoImageSize{static_cast<long>(bigEndian32(b, 16)), static_cast<long>(bigEndian32(b, 20))};
}

// RIFF container, then the first chunk: lossy (VP8), lossless (VP8L) or extended (VP8X).
std::optional<PromoImageSize> webpSize(std::string_view b)
{
    if (b.size() < 30 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WEBP") return std::nullopt;
    const std::string_view chunk = b.substr(12, 4);
    if (chunk == "VP8 ") {
        if (b.substr(23, 3) != std::string_view("\x9d\x01\x2a", 3)) return std::nullopt;
        // The low 14 bits hold the size; the top two are a scaling hint, masked off.
        return PromoImageSize{static_cast<long>(littleEndian(b, 26, 2) & 0x3FFF),
                              static_cast<long>(littleEndian(b, 28, 2) & 0x3FFF)};
    }
    if (chunk == "VP8L") {
        if (byteAt(b, 20) != 0x2F) return std::nullopt;
        const std::uint32_t bits = littleEndian(b, 21, 4);
        // Both sizes are stored minus one, 14 bits each: a stored 719 means 720 pixels.
        return PromoImageSize{static_cast<long>((bits & 0x3FFF) + 1), static_cast<long>(((bits >> 14) & 0x3FFF) + 1)};
    }
    if (chunk == "VP8X") {
        return PromoImageSize{static_cast<long>(littleEndian(b, 24, 3)) + 1,
                              static_cast<long>(littleEndian(b, 27, 3)) + 1};
    }
    return std::nullopt;
}

} // namespace

std::optional<PromoImageSize> readPromoImageSize(std::string_view bytes)
{
    if (std::optional<PromoImageSize> png = pngSize(bytes)) return png;
    return webpSize(bytes);
}
