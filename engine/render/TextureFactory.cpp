#include "engine/render/TextureFactory.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"

namespace eng {

namespace {
constexpr int kMaxTextureSide = 8192;
} // namespace

RefPtr<Texture2D> createTextureFromPixels(const uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) return nullptr;
    if (RenderBackend* backend = RenderContext::getBackend()) return backend->createTexture(rgba, width, height);
    RefPtr<Texture2D> t(new Texture2D());
    t->setSize(width, height);
    return t;
}

} // namespace eng
