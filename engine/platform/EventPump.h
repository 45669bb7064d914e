#pragma once
#include <functional>
#include <string>

union SDL_Event;

namespace eng {

class Director;
class Window;

// EventPump: turns SDL events into the engine's: the left mouse button is touch 0 (window pixels
// mapped to design units), keys become KeyCodes (a focused text field takes typed text and edit keys first),
// minimise/restore stop and start the Director, closing the window asks to quit. Holds no ownership; the Director and
// Window outlive it.
class EventPump {
public:
    using LifecycleCallback = std::function<void()>;

    EventPump(Director& director, const Window& window);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Handles every pending event; false once quitting was asked for.
    bool pumpEvents();
    // Handles one event (the pump's loop body; also how tests feed synthetic events).
    void handleEvent(const SDL_Event& event);
    bool isQuitRequested() const { return _quit; }

    // Called after the Director has been stopped (minimised) or restarted (restored).
    void setLifecycleCallbacks(LifecycleCallback onBackground, LifecycleCallback onForeground);

private:
    void handleMouseButton(const SDL_Event& event, bool down);
    void handleMouseMotion(const SDL_Event& event);
    void handleKey(const SDL_Event& event, bool down);
    void handleWindowEvent(const SDL_Event& event);
    void enterBackground();
    void enterForeground();

    Director& _director;
    const Window& _window;
    LifecycleCallback _onBackground, _onForeground;
    bool _touching = false;
    bool _inBackground = false;
    bool _quit = false;
};

} // namespace eng
