#include "engine/platform/Screenshot.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include "engine/director/Director.h"
#include "engine/render/RenderBackend.h"

namespace eng {

bool writePng(const std::vector<uint8_t>& rgba, int width, int height, const std::string& path)
{
    if (width <= 0 || height <= 0 || path.empty()) return false;
    if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
    // SDL only reads the pixels here; the cast is its C signature, not a write.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

namespace {

// Pixel rows of the frame that show the design area: the band below it is left out.
int designRows(const Director& director, int frameRows)
{
    const Size frame = director.getFrameSize();
    if (frame.height <= 0) return frameRows;
    const float rows = static_cast<float>(frameRows) * director.getWinSize().height / frame.height;
    return std::clamp(static_cast<int>(std::lround(rows)), 1, frameRows);
}

} // namespace

bool saveScreenshot(Director& director, const std::string& path, ShotArea area)
{
    RenderBackend* backend = director.getRenderBackend();
    if (!backend) return false;
    // Rendered without presenting: after a swap a real window's back buffer holds nothing defined.
    director.buildDrawList();
    backend->render(director.getRenderQueue(), director.getFrameSize(), director.getClearColor());
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!backend->readPixels(rgba, width, height)) return false;
    // Top row first, so the design area is the leading rows.
    if (area == ShotArea::Design) height = designRows(director, height);
    return writePng(rgba, width, height, path);
}

} // namespace eng
