#pragma once
#include <string>
#include "engine/nodes/Node.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/RenderQueue.h"

namespace eng {

class Texture2D;

// Sprite: a textured quad showing a rectangle of a texture, tinted by its colour and opacity.
// Holds one count on its texture. A missing image leaves it without texture and of size 0: it
// draws nothing and nothing fails. Anchor (0.5, 0.5); content size = the texture rectangle's size.
class Sprite : public Node {
public:
    Sprite();
    static RefPtr<Sprite> create();
    // Always a sprite; without texture when the image is missing.
    static RefPtr<Sprite> create(const std::string& imagePath);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);
    // rect in texture pixels, origin at the image's top-left.
    static RefPtr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    // A frame from the SpriteFrameCache; always a sprite, empty when the name is unknown.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);

    // Replaces the image with a whole file (size follows), often as a region of a shared atlas
    // page; a missing file empties the sprite.
    void setTexture(const std::string& imagePath);
    // Whole texture (null empties the sprite).
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // Shows part of the current texture; the content size becomes the rect's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _textureRect; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // A frame of what is shown now (null when empty).
    RefPtr<SpriteFrame> getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setBlendMode(BlendMode mode) { _blend = mode; }
    BlendMode getBlendMode() const { return _blend; }

    // The file (or frame name) the sprite shows, for dumps; empty when it shows none.
    const std::string& getImagePath() const { return _imagePath; }

    // Texture coordinates of the shown rect (top-left u0,v0 to bottom-right u1,v1), flips applied.
    void getTexCoords(float& u0, float& v0, float& u1, float& v1) const;

    void draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity) override;
    const char* getDescription() const override { return "Sprite"; }

protected:
    DrawState makeDrawState(const RenderQueue& queue) const;
    Color4B tint(uint8_t opacity) const { return Color4B(_color, opacity); }

    RefPtr<Texture2D> _texture;
    Rect _textureRect;
    std::string _imagePath;
    bool _flippedX = false, _flippedY = false;
    BlendMode _blend = BlendMode::Alpha;
};

} // namespace eng
