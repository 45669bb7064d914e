#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Director;

// Draws the director's running scene once more through its backend and writes the frame as a PNG
// (straight RGBA, top row first): the design area alone, or the whole frame with the band below
// it. False when there is no backend that can read pixels back, or the file cannot be written.
enum class ShotArea { Design, WholeFrame };
bool saveScreenshot(Director& director, const std::string& path, ShotArea area = ShotArea::Design);

// Writes width*height straight RGBA pixels, top row first, as a PNG.
bool writePng(const std::vector<uint8_t>& rgba, int width, int height, const std::string& path);

} // namespace eng
