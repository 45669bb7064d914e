/*
 * Stateless conversions: one scales and flips a window point, the other maps key codes through a
 * switch, then through ranges of letters and digits.
 */
#include "engine/platform/InputMapping.h"
#include <SDL_keycode.h>

namespace eng {

Vec2 windowToDesign(int x, int y, int windowWidth, int windowHeight, Size design, float bottomBand)
{
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    const float frameHeight = design.height + bottomBand;
    // With a 720x1280 design, a band of 100 and a window 690 high, y = 690 (the bottom edge) gives
    // 0 - 100 = -100, and y = 0 gives 690 * 1380 / 690 - 100 = 1280.
    return {static_cast<float>(x) * design.width / static_cast<float>(windowWidth),
            static_cast<float>(windowHeight - y) * frameHeight / static_cast<float>(windowHeight) - bottomBand};
}

KeyCode keyCodeForSdlKey(int32_t sdlKey)
{
    switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return KeyCode::BACK;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::ENTER;
    case SDLK_SPACE: return KeyCode::SPACE;
    case SDLK_TAB: return KeyCode::TAB;
    case SDLK_DELETE: return KeyCode::DELETE;
    case SDLK_LEFT: return KeyCode::LEFT_ARROW;
    case SDLK_RIGHT: return KeyCode::RIGHT_ARROW;
    case SDLK_UP: return KeyCode::UP_ARROW;
    case SDLK_DOWN: return KeyCode::DOWN_ARROW;
    case SDLK_MENU:
    case SDLK_APPLICATION: return KeyCode::MENU;
    default: break;
    }
    // Letters and digits: SDL's key codes for them are their (lower-case) characters.
    if ((sdlKey >= SDLK_a && sdlKey <= SDLK_z) || (sdlKey >= SDLK_0 && sdlKey <= SDLK_9))
        return keyCodeForChar(static_cast<char>(sdlKey));
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9)
        return keyCodeForChar(static_cast<char>('1' + (sdlKey - SDLK_KP_1)));
    // SDL numbers keypad 0 after keypad 9, so it falls outside the range above.
    if (sdlKey == SDLK_KP_0) return KeyCode::KEY_0;
    return KeyCode::NONE;
}

} // namespace eng
