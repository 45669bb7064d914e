/*
 * Drains SDL's queue and turns what it finds into touches, key presses, typed text and lifecycle
 * changes, sent to the director, its event dispatcher, the TextInput singleton or the two
 * callbacks. Three flags carry state between events: whether the mouse touch is down, whether the
 * game is in the background, and whether quitting was asked for. The first two also filter
 * repeats, so a touch that began is ended or cancelled once.
 */
#include "engine/platform/EventPump.h"
#include <SDL.h>
#include "engine/director/Director.h"
#include "engine/events/TextInput.h"
#include "engine/platform/InputMapping.h"
#include "engine/platform/Window.h"

namespace eng {

namespace {
constexpr int kMouseTouchId = 0;
} // namespace

EventPump::EventPump(Director& director, const Window& window) : _director(director), _window(window)
{
    // Typed text only while a field has the focus (SDL starts with text input on).
    SDL_StopTextInput();
    TextInput::getInstance()->setFocusChangedHandler([](bool focused) {
        if (focused) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
}

// The handler sits in a singleton, so it is taken out here; otherwise focus changes would go on
// calling SDL after the pump is gone.
EventPump::~EventPump() { TextInput::getInstance()->setFocusChangedHandler(nullptr); }

void EventPump::setLifecycleCallbacks(LifecycleCallback onBackground, LifecycleCallback onForeground)
{
    _onBackground = std::move(onBackground);
    _onForeground = std::move(onForeground);
}

bool EventPump::pumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    // Nothing resets _quit, so the result stays false from then on. Events queued behind a quit
    // are still handled first.
    return !_quit;
}

void EventPump::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: _quit = true; break;
    case SDL_MOUSEBUTTONDOWN: handleMouseButton(event, true); break;
    case SDL_MOUSEBUTTONUP: handleMouseButton(event, false); break;
    case SDL_MOUSEMOTION: handleMouseMotion(event); break;
    case SDL_KEYDOWN: handleKey(event, true); break;
    case SDL_KEYUP: handleKey(event, false); break;
    case SDL_TEXTINPUT: TextInput::getInstance()->insertText(event.text.text); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event); break;
    default: break;
    }
}

void EventPump::handleMouseButton(const SDL_Event& event, bool down)
{
    // SDL also reports fingers on a touch screen as a mouse with the id SDL_TOUCH_MOUSEID. Those
    // copies are dropped here and in handleMouseMotion.
    if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
    // A press while already down (a lost release) or a release never pressed changes nothing.
    if (down == _touching) return;
    int w = 0, h = 0;
    _window.getSize(w, h);
    const Vec2 p =
        windowToDesign(event.button.x, event.button.y, w, h, _director.getWinSize(), _director.getBottomBand());
    _touching = down;
    if (down) {
        _director.getEventDispatcher()->dispatchTouchBegan(kMouseTouchId, p);
    } else {
        _director.getEventDispatcher()->dispatchTouchEnded(kMouseTouchId, p);
    }
}

void EventPump::handleMouseMotion(const SDL_Event& event)
{
    // Motion without the button is hovering; passing it on would move a touch that never began.
    if (!_touching || event.motion.which == SDL_TOUCH_MOUSEID) return;
    int w = 0, h = 0;
    _window.getSize(w, h);
    _director.getEventDispatcher()->dispatchTouchMoved(
        kMouseTouchId,
        windowToDesign(event.motion.x, event.motion.y, w, h, _director.getWinSize(), _director.getBottomBand()));
}

namespace {
TextInput::EditKey editKeyFor(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_BACKSPACE: return TextInput::EditKey::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return TextInput::EditKey::Return;
    case SDLK_ESCAPE: return TextInput::EditKey::Escape;
    default: return TextInput::EditKey::None;
    }
}
} // namespace

void EventPump::handleKey(const SDL_Event& event, bool down)
{
    // A focused text field takes the keyboard: Backspace deletes there instead of going back.
    TextInput* input = TextInput::getInstance();
    const SDL_Keycode sym = event.key.keysym.sym;
    // True means the text input took the key, and the dispatcher hears nothing of it. This comes
    // before the repeat test, so a held Backspace keeps reaching the field.
    if (down ? input->handleKeyDown(sym, editKeyFor(sym)) : input->handleKeyUp(sym)) return;
    // Held keys repeat; the game's keys (back above all) act once per press.
    if (event.key.repeat) return;
    const KeyCode key = keyCodeForSdlKey(sym);
    if (key == KeyCode::NONE) return;
    if (down) {
        _director.getEventDispatcher()->dispatchKeyPressed(key);
    } else {
        _director.getEventDispatcher()->dispatchKeyReleased(key);
    }
}

void EventPump::handleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: _quit = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: enterBackground(); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: enterForeground(); break;
    default: break;
    }
}

void EventPump::enterBackground()
{
    // Minimise and hide come together: the game is told once.
    if (_inBackground) return;
    _inBackground = true;
    // The release may never arrive once the window is gone, so the touch is cancelled. With
    // _touching already false, a late release is ignored by handleMouseButton.
    if (_touching) {
        _touching = false;
        _director.getEventDispatcher()->cancelAllTouches();
    }
    _director.stopAnimation();
    if (_onBackground) _onBackground();
}

void EventPump::enterForeground()
{
    // SDL can also send SHOWN when a window first opens. With no background step before it, the
    // event is ignored and the director is not started again.
    if (!_inBackground) return;
    _inBackground = false;
    _director.startAnimation();
    if (_onForeground) _onForeground();
}

} // namespace eng
