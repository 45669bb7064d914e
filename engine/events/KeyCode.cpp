/*
 * Converts between characters and key codes by offset, which relies on KEY_0 to KEY_9 and KEY_A to
 * KEY_Z being consecutive in the enum.
 */
#include "engine/events/KeyCode.h"

namespace eng {

KeyCode keyCodeForChar(char c)
{
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (c - '0'));
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (c - 'a'));
    // Both cases share one key, so 'Q' gives KEY_Q and charForKeyCode() turns that back into 'q'.
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (c - 'A'));
    return KeyCode::NONE;
}

char charForKeyCode(KeyCode k)
{
    const int v = static_cast<int>(k);
    if (v >= static_cast<int>(KeyCode::KEY_0) && v <= static_cast<int>(KeyCode::KEY_9))
        return static_cast<char>('0' + (v - static_cast<int>(KeyCode::KEY_0)));
    if (v >= static_cast<int>(KeyCode::KEY_A) && v <= static_cast<int>(KeyCode::KEY_Z))
        return static_cast<char>('a' + (v - static_cast<int>(KeyCode::KEY_A)));
    return 0;
}

} // namespace eng
