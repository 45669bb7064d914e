/*
 * Keeps an editable UTF-8 string and shows it, or the placeholder, through a child label. Touches
 * move the focus, which is held by the shared TextInput and not by the field. Text changes pass
 * through a common filter or cut at whole characters, then refresh the label and the content size;
 * the editing calls also notify the callback, while the setters stay silent. The caret shows only
 * with focus and blinks on a clock advanced by the per-frame update.
 */
#include "engine/nodes/TextField.h"
#include <algorithm>
#include <cmath>
#include "engine/director/Director.h"
#include "engine/render/QuadBuilder.h"

namespace eng {

namespace {

constexpr float kCaretPeriod = 1.0f; // seconds: half on, half off
constexpr float kCaretWidth = 2.0f;

// UTF-8 continuation bytes have the top bits 10. In "é" (C3 A9) the byte A9 masks to 80, while C3
// masks to C0 and so starts a character.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte length of the UTF-8 character starting at `i`.
size_t characterLength(const std::string& s, size_t i)
{
    // Starting one past `i` makes the length at least 1, even on a stray continuation byte, so
    // loops that step by it always advance.
    size_t end = i + 1;
    while (end < s.size() && isContinuation(s[end])) ++end;
    return end - i;
}

size_t characterCount(const std::string& s)
{
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !isContinuation(c); }));
}

} // namespace

RefPtr<TextField> TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize,
                                    Size size)
{
    return makeInitialized<TextField>(placeholder, fontName, fontSize, size);
}

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize, Size size)
{
    _anchor = Vec2(0.5f, 0.5f);
    _placeholder = placeholder;
    _fixedSize = size;
    _fontSize = fontSize;
    _label = Label::createWithSystemFont("", fontName, fontSize);
    Node::addChild(_label, 0);

    _listener = EventListenerTouchOneByOne::create();
    _listener->onTouchBegan = [this](Touch* t, eng::Event*) {
        if (isVisibleInTree() && contains(t->getLocation())) return true;
        // A touch elsewhere gives up the focus but is not claimed, so it can still reach other
        // nodes.
        detachWithIME();
        return false;
    };
    _listener->onTouchEnded = [this](Touch* t, eng::Event*) {
        // Focus is taken on release, and only when the finger is still inside; sliding off cancels
        // it.
        if (contains(t->getLocation())) attachWithIME();
    };
    _listener->setSwallowTouches(true);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    scheduleUpdate();
    // Needs the label, font size and fixed size set above.
    refreshLabel();
    return true;
}

TextField::~TextField()
{
    _callback = nullptr; // nothing may call back into a field being destroyed
    TextInput::getInstance()->detach(this);
}

// Tests in the field's own space, so its position, rotation and scale are taken into account.
bool TextField::contains(Vec2 worldPoint) const
{
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(convertToNodeSpace(worldPoint));
}

void TextField::setString(const std::string& text)
{
    _text.clear();
    // Programmatic text obeys the same filter and maximum length as typed text.
    appendFiltered(text);
    refreshLabel();
}

void TextField::setPlaceholder(const std::string& placeholder)
{
    _placeholder = placeholder;
    refreshLabel();
}

void TextField::setMaxLength(size_t length)
{
    _maxLength = length;
    size_t end = 0;
    // Steps over whole characters so the cut never splits one: "aéb" with length 2 moves end from
    // 0 to 1 to 3 and keeps "aé". A length of 0 means no limit.
    for (size_t n = 0; end < _text.size() && (length == 0 || n < length); ++n) end += characterLength(_text, end);
    _text.resize(end);
    refreshLabel();
}

void TextField::setTextColor(const Color4B& color)
{
    _textColor = color;
    refreshLabel();
}

void TextField::setPlaceholderColor(const Color4B& color)
{
    _placeholderColor = color;
    refreshLabel();
}

void TextField::attachWithIME()
{
    // Prevents a second Focused event and a caret restart when the field is tapped again.
    if (isFocused()) return;
    TextInput::getInstance()->attach(this);
    _caretClock = 0;
    notify(Event::Focused);
}

void TextField::detachWithIME() { TextInput::getInstance()->detach(this); }

bool TextField::isFocused() const { return TextInput::getInstance()->getFocused() == this; }

void TextField::onExit()
{
    detachWithIME();
    Node::onExit();
}

bool TextField::accepts(char32_t c) const
{
    if (_digitsOnly) return c >= U'0' && c <= U'9';
    // Refuses control characters, including tab and newline, and DEL.
    return c >= 0x20 && c != 0x7F;
}

// Unwanted characters are skipped one by one, so "1a2" in a digits-only field adds "12". The limit
// counts characters, not bytes. Returns whether anything was added.
bool TextField::appendFiltered(const std::string& utf8)
{
    const size_t before = _text.size();
    for (size_t i = 0; i < utf8.size();) {
        const size_t len = characterLength(utf8, i);
        // Only the lead byte matters to the filter: every multi-byte character is printable.
        const char32_t lead = len > 1 ? 0x80 : static_cast<unsigned char>(utf8[i]);
        if (accepts(lead) && (_maxLength == 0 || characterCount(_text) < _maxLength)) _text.append(utf8, i, len);
        i += len;
    }
    return _text.size() != before;
}

void TextField::insertText(const std::string& utf8)
{
    if (!appendFiltered(utf8)) return;
    refreshLabel();
    notify(Event::Changed);
}

void TextField::deleteBackward()
{
    if (_text.empty()) return;
    // Walks back over continuation bytes to the lead byte, so one call removes a whole character:
    // "aé" goes from 3 bytes to 1.
    size_t start = _text.size() - 1;
    while (start > 0 && isContinuation(_text[start])) --start;
    _text.resize(start);
    refreshLabel();
    notify(Event::Changed);
}

void TextField::confirmInput()
{
    // Sent before the focus is given up, so the callback can still read the field as it was
    // confirmed.
    notify(Event::Confirmed);
    detachWithIME();
}

void TextField::didLoseFocus() { notify(Event::Unfocused); }

void TextField::notify(Event event)
{
    // The callback may replace itself.
    if (const Callback callback = _callback) callback(this, event);
}

void TextField::refreshLabel()
{
    const bool empty = _text.empty();
    _label->setString(empty ? _placeholder : _text);
    _label->setTextColor(empty ? _placeholderColor : _textColor);
    // Read after the new string is set, because the box may depend on it.
    const Size text = _label->getContentSize();
    // The fixed size counts only when both sides are positive. Otherwise the box follows the label
    // but is at least the font size each way: an 8 by 24 label at size 20 gives 20 by 24.
    const Size box = _fixedSize.width > 0 && _fixedSize.height > 0
                         ? _fixedSize
                         : Size(std::max(text.width, _fontSize), std::max(text.height, _fontSize));
    setContentSize(box);
    _label->setPosition(box.width / 2, box.height / 2);
}

// Wraps within one period: 0.9 plus 0.3 gives 0.2. Focusing resets it to 0, so the caret starts
// visible.
void TextField::update(float dt) { _caretClock = std::fmod(_caretClock + dt, kCaretPeriod); }

void TextField::draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity)
{
    if (!isFocused() || _caretClock >= kCaretPeriod / 2) return;
    // With no text the label shows the placeholder, whose right edge says nothing about the caret,
    // so the middle of the field is used.
    const float textRight = _text.empty() ? _contentSize.width / 2 : _label->getBoundingBox().getMaxX();
    const float height = std::min(_fontSize, _contentSize.height);
    const Rect caret(textRight + 1, (_contentSize.height - height) / 2, kCaretWidth, height);
    Color4B color = _textColor;
    // Fades the caret with the node: alpha 200 at opacity 128 gives 100.
    color.a = static_cast<uint8_t>(unsigned(color.a) * opacity / 255);
    addSolidQuad(queue, world, caret, color, getGlobalZOrder());
}

} // namespace eng
