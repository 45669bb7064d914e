#pragma once
#include <functional>
#include <set>
#include <string>

namespace eng {

// What a focused text field is told by TextInput.
class TextInputDelegate {
public:
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // Return / the keypad's Done key.
    virtual void confirmInput() = 0;
    // Focus went elsewhere, or Escape was pressed.
    virtual void didLoseFocus() = 0;

protected:
    ~TextInputDelegate() = default;
};

// TextInput: the one place typed text reaches, for the field that has the focus (at most one; not
// owned). The platform feeds it text and every key press and release before mapping keys to key
// listeners: while a field has focus the keyboard belongs to it, so Backspace deletes instead of
// acting as the back key, and a press it took also hides its release. Process-wide singleton.
class TextInput {
public:
    enum class EditKey { None, Backspace, Return, Escape };

    static TextInput* getInstance();
    static void destroyInstance();

    // --- fields ---
    void attach(TextInputDelegate* field);
    // Clears the focus if `field` has it.
    void detach(TextInputDelegate* field);
    TextInputDelegate* getFocused() const { return _focused; }
    bool hasFocus() const { return _focused != nullptr; }

    // --- platform ---
    // Typed text (UTF-8), for the focused field; dropped when none.
    void insertText(const std::string& utf8);
    // True when the key was taken by the focused field: do not dispatch it. `platformKey` is any
    // id of the physical key, matched again on release.
    bool handleKeyDown(int platformKey, EditKey key);
    // True when the key's press was taken: do not dispatch the release either.
    bool handleKeyUp(int platformKey);
    // Called with true when a field gains the focus and false when none has it (start / stop the
    // platform's text input or on-screen keyboard).
    void setFocusChangedHandler(std::function<void(bool)> handler) { _focusChanged = std::move(handler); }

private:
    void setFocused(TextInputDelegate* field);

    TextInputDelegate* _focused = nullptr;
    std::set<int> _takenKeys;
    std::function<void(bool)> _focusChanged;
};

} // namespace eng
