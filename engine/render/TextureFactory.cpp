/*
 * Both makers check the size before asking for a backend, so a backend is never handed a side
 * outside 1 to 8192. Without a backend, callers still get a non-null texture they can measure.
 */
#include "engine/render/TextureFactory.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"

namespace eng {

namespace {

// The largest side allowed, inclusive: 8192 x 1 passes, 8193 x 1 gives null.
constexpr int kMaxTextureSide = 8192;

bool validSize(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxTextureSide && height <= kMaxTextureSide;
}

RefPtr<Texture2D> sizeOnly(int width, int height)
{
    RefPtr<Texture2D> t(new Texture2D());
    t->setSize(width, height);
    return t;
}

} // namespace

RefPtr<Texture2D> createTextureFromPixels(const uint8_t* rgba, int width, int height)
{
    if (!rgba || !validSize(width, height)) return nullptr;
    if (RenderBackend* backend = RenderContext::getBackend()) return backend->createTexture(rgba, width, height);
    return sizeOnly(width, height);
}

RefPtr<Texture2D> createBlankTexture(int width, int height)
{
    if (!validSize(width, height)) return nullptr;
    if (RenderBackend* backend = RenderContext::getBackend()) return backend->createBlankTexture(width, height);
    return sizeOnly(width, height);
}

} // namespace eng
