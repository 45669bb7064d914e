#pragma once
#include <cstdint>
#include <string>

// Image files whose headers declare a size their few bytes cannot hold, as a hostile feed
// serves them: a decoder that trusts the header allocates for the declared pixels.
namespace declared_images {

inline void putBigEndian(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}
inline void putLittleEndian(std::string& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void putChunk(std::string& out, const char* type, const std::string& data)
{
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    putBigEndian(out, crc32(body));
}

// A PNG with a valid header chunk for width x height RGBA and `bodyBytes` of image data.
inline std::string png(std::uint32_t width, std::uint32_t height, std::size_t bodyBytes = 64)
{
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", std::string("\x78\x01", 2) + std::string(bodyBytes, '\0'));
    putChunk(out, "IEND", "");
    return out;
}

// A lossless WebP declaring width x height (1..16384 each).
inline std::string webpLossless(std::uint32_t width, std::uint32_t height)
{
    std::string chunk("\x2f", 1);
    putLittleEndian(chunk, (width - 1) | (height - 1) << 14, 4);
    chunk += std::string(32, '\0');
    std::string out = "RIFF";
    putLittleEndian(out, static_cast<std::uint32_t>(4 + 8 + chunk.size()), 4);
    out += "WEBPVP8L";
    putLittleEndian(out, static_cast<std::uint32_t>(chunk.size()), 4);
    return out + chunk;
}

// An extended WebP whose canvas is width x height (1..2^24 each).
inline std::string webpExtended(std::uint32_t width, std::uint32_t height)
{
    std::string chunk(4, '\0');
    putLittleEndian(chunk, width - 1, 3);
    putLittleEndian(chunk, height - 1, 3);
    std::string out = "RIFF";
    putLittleEndian(out, static_cast<std::uint32_t>(4 + 8 + chunk.size()), 4);
    out += "WEBPVP8X";
    putLittleEndian(out, static_cast<std::uint32_t>(chunk.size()), 4);
    return out + chunk;
}

} // namespace declared_images
