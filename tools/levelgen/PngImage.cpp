/*
 * Holds an RGB picture in memory, draws on it and turns it into PNG bytes. Rectangles, lines and
 * text all end in setPixel, which clips, so callers may draw across the edges. Encoding puts a
 * filter byte before each row, compresses the rows with zlib into one data chunk, and frames it
 * with the signature, header and end chunks.
 */
#include "tools/levelgen/PngImage.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace tess::levelgen {
namespace {

// PNG stores its numbers with the highest byte first: 258 becomes 0, 0, 1, 2.
void appendBigEndian(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void appendChunk(std::string& out, std::string_view type, const std::string& data)
{
    // The length counts the data alone, whereas the checksum below covers the type and the data.
    // An empty end chunk therefore has length 0 but still a checksum over its four letters.
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body(type);
    body += data;
    out += body;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    appendBigEndian(out, static_cast<uint32_t>(crc));
}

// 3 x 5 glyphs, one row of three bits per entry, top row first.
struct Glyph {
    char c;
    // Bit value 4 is the left column, 2 the middle and 1 the right, so 5 lights both sides and
    // leaves a gap.
    uint8_t rows[5];
};
constexpr Glyph kFont[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'%', {5, 1, 2, 4, 5}},
    {'A', {2, 5, 7, 5, 5}}, {'C', {7, 4, 4, 4, 7}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}},
    {'F', {7, 4, 6, 4, 4}}, {'G', {7, 4, 5, 5, 7}}, {'I', {7, 2, 2, 2, 7}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {7, 5, 5, 5, 7}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {7, 4, 7, 1, 7}}, {'T', {7, 2, 2, 2, 2}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}},
    {' ', {0, 0, 0, 0, 0}},
};

} // namespace

PngImage::PngImage(int width, int height, Rgb background)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height * 3))
{
    fillRect(0, 0, width - 1, height - 1, background);
}

void PngImage::setPixel(int x, int y, Rgb c) noexcept
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // Rows follow each other with three bytes per pixel: in an image 10 wide, pixel (2, 1) starts
    // at byte 36.
    const std::size_t i = static_cast<std::size_t>((y * _width + x) * 3);
    _pixels[i] = c.r;
    _pixels[i + 1] = c.g;
    _pixels[i + 2] = c.b;
}

// Reading outside the image gives black, which cannot be told from a black pixel inside it.
Rgb PngImage::pixel(int x, int y) const noexcept
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0};
    const std::size_t i = static_cast<std::size_t>((y * _width + x) * 3);
    return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
}

// Both corners are included, so equal corners paint one pixel and reversed ones paint nothing.
void PngImage::fillRect(int x0, int y0, int x1, int y1, Rgb c) noexcept
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) setPixel(x, y, c);
}

void PngImage::drawLine(int x0, int y0, int x1, int y1, Rgb c) noexcept
{
    // Bresenham.
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // dy is kept negative, so a single error term serves both axes. From (0, 0) to (3, 1) it
    // starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    int err = dx + dy;
    for (;;) {
        setPixel(x0, y0, c);
        if (x0 == x1 && y0 == y1) return;
        // Taken once before either step, so both tests use the same error; when both hold, the
        // line moves diagonally.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// The point (x, y) is the top left corner of the first glyph. At scale 2 a glyph is 6 by 10 pixels
// and the next one starts 8 pixels on.
void PngImage::drawText(int x, int y, const std::string& text, Rgb c, int scale) noexcept
{
    for (char ch : text) {
        for (const Glyph& g : kFont) {
            if (g.c != ch) continue;
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g.rows[row] & (4 >> col))
                        fillRect(x + col * scale, y + row * scale, x + (col + 1) * scale - 1, y + (row + 1) * scale - 1,
                                 c);
        }
        // The step is taken for characters missing from the font too, which leaves a blank and
        // keeps the rest aligned.
        x += 4 * scale;
    }
}

std::string PngImage::encode() const
{
    std::string raw;
    raw.reserve(static_cast<std::size_t>(_height * (_width * 3 + 1)));
    for (int y = 0; y < _height; ++y) {
        raw.push_back(0); // filter: none
        raw.append(reinterpret_cast<const char*>(&_pixels[static_cast<std::size_t>(y * _width * 3)]),
                   static_cast<std::size_t>(_width * 3));
    }
    // The size goes in as the buffer's capacity and comes back as the bytes used, hence the resize
    // after compressing.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBigEndian(header, static_cast<uint32_t>(_width));
    appendBigEndian(header, static_cast<uint32_t>(_height));
    // The explicit length is needed because the literal contains zero bytes, where a plain
    // conversion would stop.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, deflate, no filter, no interlace
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", {});
    return out;
}

// If the path cannot be opened, the write does nothing and the stream's failed state gives false.
bool PngImage::save(const std::string& path) const
{
    const std::string bytes = encode();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace tess::levelgen
