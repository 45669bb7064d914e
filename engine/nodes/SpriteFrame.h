#pragma once
#include <string>
#include "engine/base/Geometry.h"
#include "engine/render/Texture2D.h"

namespace eng {

// SpriteFrame: a rectangle of a texture, in pixels with the origin at the image's top-left.
// Holds one count on its texture; shared by the frame cache, sprites and animations.
class SpriteFrame : public Ref {
public:
    // Null without a texture; an empty rect means the whole texture.
    static RefPtr<SpriteFrame> create(Texture2D* texture, const Rect& rect = Rect());
    // A frame of a whole image file; null when the image is missing.
    static RefPtr<SpriteFrame> create(const std::string& imagePath);

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    // The image file the frame came from, when it came from one (for dumps).
    const std::string& getImagePath() const { return _imagePath; }
    void setImagePath(std::string path) { _imagePath = std::move(path); }

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> _texture;
    Rect _rect;
    std::string _imagePath;
};

} // namespace eng
