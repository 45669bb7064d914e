#include "engine/platform/Screenshot.h"
#include <SDL.h>
#include <SDL_image.h>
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

bool saveScreenshot(Director& director, const std::string& path)
{
    RenderBackend* backend = director.getRenderBackend();
    if (!backend) return false;
    // Rendered without presenting: after a swap a real window's back buffer holds nothing defined.
    director.buildDrawList();
    backend->render(director.getRenderQueue(), director.getWinSize(), director.getClearColor());
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!backend->readPixels(rgba, width, height)) return false;
    return writePng(rgba, width, height, path);
}

} // namespace eng
