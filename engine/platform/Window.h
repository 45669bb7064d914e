#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

struct WindowConfig {
    std::string title = "tessaroo";
    int width = 720, height = 1280; // window pixels; the design area is stretched onto them
    bool headless = false;          // SDL's offscreen driver: no window on screen, same GL ES context
    int x = -1, y = -1;             // where on the desktop; -1: centred
};

// Window: the SDL window (or offscreen surface) and its OpenGL ES 2.0 context, current on the
// calling thread from open() until destruction. Owns SDL's video subsystem for its lifetime.
// Destroy the render backend before the Window: the backend's GL objects die with the context.
class Window {
public:
    // Null when SDL, the window or the GL context cannot be had.
    static std::unique_ptr<Window> open(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Window size in the units of mouse events.
    void getSize(int& width, int& height) const;
    // Size of the GL surface in pixels (larger than getSize on high-density screens).
    void getDrawableSize(int& width, int& height) const;
    bool isHeadless() const { return _headless; }
    SDL_Window* getSDLWindow() const { return _window; }

private:
    Window() = default;
    bool create(const WindowConfig& config);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _headless = false;
    bool _videoStarted = false;
};

} // namespace eng
