#pragma once
#include <string>
#include <vector>
#include "engine/base/Color.h"
#include "engine/nodes/Sprite.h"

namespace eng {
class Action;
}

// SpriteNumber: a short text (digits and ',') drawn as a row of sprites, one image per character
// (prefix + char + "." + extension), aligned on x = 0 of the holder. The holder (itself, or a node
// given at creation, not owned) holds the sprites in the tree; the list holds a count on each.
// Every change of text or alignment rebuilds the sprites.
class SpriteNumber : public eng::Node {
public:
    enum Align { LEFT = 0, CENTER = 1, RIGHT = 2 };
    static constexpr int kDigitTag = 88;
    static constexpr size_t kMaxLength = 20;

    // holder null: the number itself. fromFrames: images by name from the sprite-frame cache.
    static eng::RefPtr<SpriteNumber> create(const std::string& text, int zOrder, const std::string& prefix,
                                            const std::string& extension, eng::Node* holder, bool fromFrames);
    static eng::RefPtr<SpriteNumber> create(int value, int zOrder, const std::string& prefix,
                                            const std::string& extension, eng::Node* holder, bool fromFrames);
    static eng::RefPtr<SpriteNumber> create(int value, const std::string& prefix, const std::string& extension);
    static eng::RefPtr<SpriteNumber> create(const std::string& text, const std::string& prefix,
                                            const std::string& extension);

    // Negative values show as 0.
    void setNum(int value);
    void setNum(const std::string& text);
    void setNum(int value, int zOrder);
    // The leading decimal digits of the text (1,234 reads as 1).
    int getNum() const;
    const std::string& getText() const { return _text; }
    void setAlign(int align);
    int getAlign() const { return _align; }

    // Runs a clone of the action on every character sprite.
    void runActionNum(eng::Action* action);
    void setColorNum(const eng::Color3B& color);
    // The row's width times the number's scale.
    float getNumWidth() const;
    // The union of the character sprites' boxes in the holder's coordinates.
    eng::Rect getBoundingBox() const override;
    const std::vector<eng::RefPtr<eng::Sprite>>& getSprites() const { return _sprites; }

    const char* getDescription() const override { return "SpriteNumber"; }

private:
    void rebuild();
    void clearSprites();
    eng::RefPtr<eng::Sprite> createCharSprite(char c) const;
    float alignedStart() const;

    std::string _text;
    std::string _prefix, _extension;
    bool _fromFrames = false;
    eng::Node* _holder = nullptr;
    int _zOrder = 0;
    int _align = CENTER;
    int _width = 0;
    std::vector<eng::RefPtr<eng::Sprite>> _sprites;
};
