#pragma once

namespace eng {

// Keys the game can receive. BACK is the device back key (Escape / Backspace on the desktop).
enum class KeyCode {
    NONE = 0,
    BACK,
    ENTER,
    SPACE,
    TAB,
    DELETE,
    LEFT_ARROW,
    RIGHT_ARROW,
    UP_ARROW,
    DOWN_ARROW,
    KEY_0,
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9,
    KEY_A,
    KEY_B,
    KEY_C,
    KEY_D,
    KEY_E,
    KEY_F,
    KEY_G,
    KEY_H,
    KEY_I,
    KEY_J,
    KEY_K,
    KEY_L,
    KEY_M,
    KEY_N,
    KEY_O,
    KEY_P,
    KEY_Q,
    KEY_R,
    KEY_S,
    KEY_T,
    KEY_U,
    KEY_V,
    KEY_W,
    KEY_X,
    KEY_Y,
    KEY_Z,
    MENU,
};

// The key of a digit 0..9 or a letter a..z (either case); NONE for anything else.
KeyCode keyCodeForChar(char c);
// The character of a digit or letter key (lower case), or 0.
char charForKeyCode(KeyCode k);

} // namespace eng
