/*
 * Builds frames through two factories, the file one loading the image and passing it to the
 * texture one, which settles the rectangle.
 */
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/TextureCache.h"

namespace eng {

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rect)
{
    if (!texture) return nullptr;
    RefPtr<SpriteFrame> frame(new SpriteFrame());
    frame->_texture = texture;
    // One empty side is enough: a 0 by 20 rect on a 64 by 64 texture becomes the full 64 by 64.
    frame->_rect =
        rect.size.width > 0 && rect.size.height > 0
            ? rect
            : Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    return frame;
}

RefPtr<SpriteFrame> SpriteFrame::create(const std::string& imagePath)
{
    RefPtr<SpriteFrame> frame = create(TextureCache::getInstance()->addImage(imagePath));
    // A missing image has given a null frame by now.
    if (frame) frame->_imagePath = imagePath;
    return frame;
}

} // namespace eng
