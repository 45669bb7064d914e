#pragma once
#include <string>
#include "engine/nodes/Sprite.h"

namespace eng {

// Scale9Sprite: a nine-slice image. Corners keep their size, edges stretch along one axis and the
// centre along both when the content size grows; corners shrink evenly when it is too small for them.
// Cap insets name the stretchable centre in image pixels (top-left origin); none means the middle third.
class Scale9Sprite : public Sprite {
public:
    // Always a node; without texture (size 0, draws nothing) when the image is missing.
    static RefPtr<Scale9Sprite> create(const std::string& imagePath, const Rect& capInsets = Rect());
    static RefPtr<Scale9Sprite> createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect());

    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    // The insets in use: the given ones, else the middle third of the image.
    Rect getCapInsets() const;
    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    // The image's own size.
    Size getOriginalSize() const { return _textureRect.size; }

    void draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity) override;
    const char* getDescription() const override { return "Scale9Sprite"; }

private:
    Rect _capInsets;
};

} // namespace eng
