/*
 * Draws a text as a row of character sprites centred or aligned around x = 0 of a holder node. The
 * create overloads end in one that stores the look and then calls setNum, which keeps the text and
 * rebuilds the row. A rebuild drops the old sprites, loads new ones, measures them and places
 * them. Colours and actions go to the current sprites only, so they must be applied again after a
 * change of text or alignment.
 */
#include "ui/SpriteNumber.h"
#include <algorithm>
#include <charconv>
#include "engine/actions/Action.h"

namespace {

std::string decimalOrZero(int value) { return std::to_string(std::max(value, 0)); }

} // namespace

eng::RefPtr<SpriteNumber> SpriteNumber::create(const std::string& text, int zOrder, const std::string& prefix,
                                               const std::string& extension, eng::Node* holder, bool fromFrames)
{
    eng::RefPtr<SpriteNumber> number(new SpriteNumber());
    if (!number->init()) return nullptr;
    number->_zOrder = zOrder;
    number->_prefix = prefix;
    number->_extension = extension;
    // Kept as a plain pointer, so a number that holds itself makes no reference cycle; a holder
    // passed in must outlive later rebuilds.
    number->_holder = holder ? holder : number.get();
    number->_fromFrames = fromFrames;
    // Comes last, because the rebuild it starts reads all the fields set above.
    number->setNum(text);
    return number;
}

eng::RefPtr<SpriteNumber> SpriteNumber::create(int value, int zOrder, const std::string& prefix,
                                               const std::string& extension, eng::Node* holder, bool fromFrames)
{
    return create(decimalOrZero(value), zOrder, prefix, extension, holder, fromFrames);
}

eng::RefPtr<SpriteNumber> SpriteNumber::create(int value, const std::string& prefix, const std::string& extension)
{
    return create(value, 0, prefix, extension, nullptr, false);
}

eng::RefPtr<SpriteNumber> SpriteNumber::create(const std::string& text, const std::string& prefix,
                                               const std::string& extension)
{
    return create(text, 0, prefix, extension, nullptr, false);
}

void SpriteNumber::setNum(int value) { setNum(decimalOrZero(value)); }

void SpriteNumber::setNum(const std::string& text)
{
    _text = text.substr(0, kMaxLength);
    rebuild();
}

void SpriteNumber::setNum(int value, int zOrder)
{
    // Set before the text, since the rebuild hands it to addChild.
    _zOrder = zOrder;
    setNum(value);
}

int SpriteNumber::getNum() const
{
    int value = 0;
    // Parsing stops at the first non-digit; an empty text, a leading ',' or a number too big for
    // int leaves value at 0.
    std::from_chars(_text.data(), _text.data() + _text.size(), value);
    return value;
}

void SpriteNumber::setAlign(int align)
{
    _align = align;
    rebuild();
}

void SpriteNumber::runActionNum(eng::Action* action)
{
    if (!action) return;
    for (const auto& sprite : _sprites) sprite->runAction(action->clone());
}

void SpriteNumber::setColorNum(const eng::Color3B& color)
{
    for (const auto& sprite : _sprites) sprite->setColor(color);
}

float SpriteNumber::getNumWidth() const { return static_cast<float>(_width) * getScaleX(); }

eng::Rect SpriteNumber::getBoundingBox() const
{
    if (_sprites.empty()) return {};
    // Starts from a real box, so an empty rect at the origin can't affect the union.
    eng::Rect box = _sprites.front()->getBoundingBox();
    for (const auto& sprite : _sprites) box = box.unionWithRect(sprite->getBoundingBox());
    return box;
}

void SpriteNumber::clearSprites()
{
    // Removes the sprites one by one, since a given holder may have other children.
    for (const auto& sprite : _sprites) _holder->removeChild(sprite, false);
    _sprites.clear();
}

// A character whose image is missing takes no room.
eng::RefPtr<eng::Sprite> SpriteNumber::createCharSprite(char c) const
{
    // Prefix "num_", character '7' and extension "png" give "num_7.png".
    const std::string name = _prefix + c + "." + _extension;
    auto sprite = _fromFrames ? eng::Sprite::createWithSpriteFrameName(name) : eng::Sprite::create(name);
    if (!sprite || !sprite->getTexture()) return nullptr;
    return sprite;
}

// Needs _width up to date. A width of 60 starts at 0 for LEFT, -30 for CENTER and -60 for RIGHT or
// any other value.
float SpriteNumber::alignedStart() const
{
    const float width = static_cast<float>(_width);
    if (_align == LEFT) return 0;
    if (_align == CENTER) return -width / 2;
    return -width;
}

void SpriteNumber::rebuild()
{
    clearSprites();
    for (const char c : _text)
        if (auto sprite = createCharSprite(c)) _sprites.push_back(sprite);
    // Fractions are cut at each sprite, as for offset below: two widths of 10.5 add up to 20, not
    // 21.
    _width = 0;
    for (const auto& sprite : _sprites)
        _width = static_cast<int>(static_cast<float>(_width) + sprite->getContentSize().width);

    const float start = alignedStart();
    int offset = 0;
    for (const auto& sprite : _sprites) {
        const int w = static_cast<int>(sprite->getContentSize().width);
        // x is the middle of the character's slot: three centred sprites 20 wide start at -30 and
        // land on -20, 0 and 20.
        sprite->setPosition(start + static_cast<float>(offset) + static_cast<float>(w) / 2, 0);
        offset += w;
        _holder->addChild(sprite, _zOrder, kDigitTag);
    }
}
