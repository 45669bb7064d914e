/*
 * Keeps a texture, a pixel rectangle and a path in step, and draws them as one quad. The setters
 * assign the texture first and then go through setTextureRect(), which makes the content size
 * follow the rectangle; the path is settled separately, as it may name a file, a frame or the
 * texture's own source. Drawing derives texture coordinates from the rectangle and corner
 * positions from the content size.
 */
#include "engine/nodes/Sprite.h"
#include <utility>
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

Sprite::Sprite() { _anchor = Vec2(0.5f, 0.5f); }

RefPtr<Sprite> Sprite::create() { return makeInitialized<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& imagePath)
{
    RefPtr<Sprite> s = create();
    s->setTexture(imagePath);
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture)
{
    RefPtr<Sprite> s = create();
    s->setTexture(texture);
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    RefPtr<Sprite> s = createWithTexture(texture);
    // Narrows the whole-texture rectangle just set. Without a texture the rect is ignored, so the
    // empty sprite keeps size 0.
    if (texture) s->setTextureRect(rect);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    RefPtr<Sprite> s = create();
    s->setSpriteFrame(frame);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    RefPtr<Sprite> s = create();
    s->setSpriteFrame(frameName);
    return s;
}

void Sprite::setTexture(const std::string& imagePath)
{
    const TextureRegion region = TextureCache::getInstance()->addImageRegion(imagePath);
    // Selects the whole page and the page's path, so the region's rectangle and the requested path
    // have to be set after it. The local region holds its count until _texture has taken one.
    setTexture(region.texture.get());
    if (_texture) setTextureRect(region.rect);
    _imagePath = _texture ? imagePath : std::string();
}

void Sprite::setTexture(Texture2D* texture)
{
    _texture = texture;
    _imagePath = texture ? texture->getPath() : std::string();
    if (!texture) {
        _textureRect = Rect();
        setContentSize(Size());
        return;
    }
    setTextureRect(
        Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())));
}

void Sprite::setTextureRect(const Rect& rect)
{
    _textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        setTexture(static_cast<Texture2D*>(nullptr));
        return;
    }
    _texture = frame->getTexture();
    // A frame without a path of its own falls back to its texture's path. The texture is not null
    // here, because SpriteFrame::create() makes no frame without one.
    _imagePath = frame->getImagePath().empty() ? frame->getTexture()->getPath() : frame->getImagePath();
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
    // Replaces the path taken from the frame with the frame's name; an emptied sprite keeps its
    // empty path.
    if (_texture) _imagePath = frameName;
}

RefPtr<SpriteFrame> Sprite::getSpriteFrame() const
{
    RefPtr<SpriteFrame> frame = SpriteFrame::create(_texture, _textureRect);
    // Carries the path along, so passing this frame to setSpriteFrame() restores the same image
    // path.
    if (frame) frame->setImagePath(_imagePath);
    return frame;
}

// Compares the texture's identity and the rectangle but not the paths, so two differently named
// frames of the same area count as equal.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _textureRect;
}

void Sprite::getTexCoords(float& u0, float& v0, float& u1, float& v1) const
{
    u0 = v0 = 0;
    u1 = v1 = 1;
    if (!_texture || _texture->getPixelsWide() <= 0 || _texture->getPixelsHigh() <= 0) return;
    const auto w = static_cast<float>(_texture->getPixelsWide());
    const auto h = static_cast<float>(_texture->getPixelsHigh());
    // Pixels 32 to 96 of a page 128 wide give u from 0.25 to 0.75. A flip only swaps the two ends,
    // so size and position stay as they are.
    u0 = _textureRect.getMinX() / w;
    u1 = _textureRect.getMaxX() / w;
    v0 = _textureRect.getMinY() / h;
    v1 = _textureRect.getMaxY() / h;
    if (_flippedX) std::swap(u0, u1);
    if (_flippedY) std::swap(v0, v1);
}

DrawState Sprite::makeDrawState(const RenderQueue& queue) const
{
    DrawState state;
    state.texture = _texture.get();
    state.program = _program.get();
    state.blend = _blend;
    // Takes the scissor in force at this moment, so the state has to be built while drawing and
    // not kept.
    state.scissor = queue.currentScissor();
    return state;
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity)
{
    if (!_texture || opacity == 0 || _contentSize.width <= 0 || _contentSize.height <= 0) return;
    float u0, v0, u1, v1;
    getTexCoords(u0, v0, u1, v1);
    Vertex v[4];
    // The quad covers the content size, not the texture rectangle, so changing the content size
    // afterwards stretches the picture.
    makeQuad(v, world, Rect(0, 0, _contentSize.width, _contentSize.height), tint(opacity), u0, v0, u1, v1);
    queue.addQuad(makeDrawState(queue), getGlobalZOrder(), v);
}

} // namespace eng
