#pragma once
// PngImage: an RGB canvas with a few drawing calls and a minimal PNG writer (one IDAT chunk,
// zlib-compressed, no filtering). Owns its pixel buffer.

#include <cstdint>
#include <string>
#include <vector>

namespace tess::levelgen {

struct Rgb {
    uint8_t r, g, b;
};

class PngImage {
public:
    PngImage(int width, int height, Rgb background);

    int width() const noexcept { return _width; }
    int height() const noexcept { return _height; }
    void setPixel(int x, int y, Rgb colour) noexcept; // off-canvas points are ignored
    Rgb pixel(int x, int y) const noexcept;
    void fillRect(int x0, int y0, int x1, int y1, Rgb colour) noexcept; // inclusive corners
    void drawLine(int x0, int y0, int x1, int y1, Rgb colour) noexcept;
    // Digits, '.', '%' and capital letters from a 3 x 5 pixel font, scaled.
    void drawText(int x, int y, const std::string& text, Rgb colour, int scale = 2) noexcept;

    // The PNG file bytes.
    std::string encode() const;
    bool save(const std::string& path) const;

private:
    int _width;
    int _height;
    std::vector<uint8_t> _pixels; // rows top first, RGB
};

} // namespace tess::levelgen
