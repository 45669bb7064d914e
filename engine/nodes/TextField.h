#pragma once
#include <functional>
#include <string>
#include "engine/events/EventListener.h"
#include "engine/events/TextInput.h"
#include "engine/nodes/Label.h"

namespace eng {

// TextField: an editable line of text (digits only unless told otherwise) in a box of a given
// size. A tap inside gives it the keyboard focus through TextInput, a tap elsewhere takes it away;
// Return confirms and lets go. Owns a Label child for the text or the grey placeholder and one
// touch listener; draws a blinking caret while focused. Anchor (0.5, 0.5).
class TextField : public Node, private TextInputDelegate {
public:
    enum class Event { Focused, Changed, Confirmed, Unfocused };
    using Callback = std::function<void(TextField* field, Event event)>;

    // A zero size makes the box as large as the text (at least one em square).
    static RefPtr<TextField> create(const std::string& placeholder, const std::string& fontName, float fontSize,
                                    Size size = Size(0, 0));

    using Node::init;
    bool init(const std::string& placeholder, const std::string& fontName, float fontSize, Size size);

    // Replaces the text through the same filter as typing (digits, max length); no Changed event.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setPlaceholder(const std::string& placeholder);
    const std::string& getPlaceholder() const { return _placeholder; }
    // In characters; 0 means no limit.
    void setMaxLength(size_t length);
    size_t getMaxLength() const { return _maxLength; }
    void setDigitsOnly(bool digitsOnly) { _digitsOnly = digitsOnly; }
    bool isDigitsOnly() const { return _digitsOnly; }
    void setTextColor(const Color4B& color);
    void setPlaceholderColor(const Color4B& color);
    void setCallback(Callback callback) { _callback = std::move(callback); }

    void attachWithIME();
    void detachWithIME();
    bool isFocused() const;
    Label* getLabel() const { return _label; }

    void onExit() override;
    void update(float dt) override;
    void draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity) override;
    const char* getDescription() const override { return "TextField"; }

protected:
    ~TextField() override;

private:
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void confirmInput() override;
    void didLoseFocus() override;

    bool accepts(char32_t c) const;
    // Appends what the filter and the max length let through; true when the text grew.
    bool appendFiltered(const std::string& utf8);
    void refreshLabel();
    void notify(Event event);
    bool contains(Vec2 worldPoint) const;

    std::string _text, _placeholder;
    RefPtr<Label> _label;
    RefPtr<EventListenerTouchOneByOne> _listener;
    Callback _callback;
    Color4B _textColor{255, 255, 255, 255}, _placeholderColor{160, 160, 160, 255};
    Size _fixedSize;
    size_t _maxLength = 0;
    float _caretClock = 0, _fontSize = 0;
    bool _digitsOnly = true;
};

} // namespace eng
