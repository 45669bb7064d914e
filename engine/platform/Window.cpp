#include "engine/platform/Window.h"
#include <SDL.h>
#include <cstdlib>

namespace eng {

namespace {

void requestGLES2Context()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No destination alpha: what is read back is what the screen shows, opaque.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    // 2D with scissor clipping only: no depth or stencil buffer to clear every frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config)
{
    if (config.width <= 0 || config.height <= 0) return nullptr;
    std::unique_ptr<Window> window(new Window());
    if (!window->create(config)) return nullptr;
    return window;
}

bool Window::create(const WindowConfig& config)
{
    _headless = config.headless;
    // The driver is chosen when video starts, so this must come first.
    if (_headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    _videoStarted = true;

    requestGLES2Context();
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= _headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const int x = config.x >= 0 ? config.x : SDL_WINDOWPOS_CENTERED;
    const int y = config.y >= 0 ? config.y : SDL_WINDOWPOS_CENTERED;
    _window = SDL_CreateWindow(config.title.c_str(), x, y, config.width, config.height, flags);
    if (!_window) return false;
    _context = SDL_GL_CreateContext(_window);
    if (!_context || SDL_GL_MakeCurrent(_window, _context) != 0) return false;
    // The frame clock paces the loop; waiting for the display on top of it would halve the rate.
    SDL_GL_SetSwapInterval(0);
    return true;
}

Window::~Window()
{
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::getSize(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }

void Window::getDrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }

} // namespace eng
