/*
 * Routes typed text and edit keys to the one focused field and remembers which pressed keys it
 * took. Focus changes all pass through setFocused(), which tells the old field and then, if
 * needed, the platform.
 */
#include "engine/events/TextInput.h"

namespace eng {

namespace {
TextInput* s_instance = nullptr;
} // namespace

TextInput* TextInput::getInstance()
{
    if (!s_instance) s_instance = new TextInput();
    return s_instance;
}

void TextInput::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void TextInput::attach(TextInputDelegate* field)
{
    if (!field || field == _focused) return;
    setFocused(field);
}

void TextInput::detach(TextInputDelegate* field)
{
    if (field && field == _focused) setFocused(nullptr);
}

void TextInput::setFocused(TextInputDelegate* field)
{
    TextInputDelegate* previous = _focused;
    // Changed before the old field is told, so a detach() from inside didLoseFocus() finds it no
    // longer focused and does nothing.
    _focused = field;
    if (previous) previous->didLoseFocus();
    // Only a change between "some field" and "none" concerns the platform.
    if (_focusChanged && (previous == nullptr) != (field == nullptr)) _focusChanged(field != nullptr);
}

void TextInput::insertText(const std::string& utf8)
{
    if (_focused && !utf8.empty()) _focused->insertText(utf8);
}

bool TextInput::handleKeyDown(int platformKey, EditKey key)
{
    if (!_focused) return false;
    // Recorded even for EditKey::None, and before Escape can clear the focus, so handleKeyUp()
    // still claims the release when no field is focused any more.
    _takenKeys.insert(platformKey);
    switch (key) {
    case EditKey::Backspace: _focused->deleteBackward(); break;
    case EditKey::Return: _focused->confirmInput(); break;
    case EditKey::Escape: setFocused(nullptr); break;
    case EditKey::None: break;
    }
    return true;
}

bool TextInput::handleKeyUp(int platformKey) { return _takenKeys.erase(platformKey) > 0; }

} // namespace eng
