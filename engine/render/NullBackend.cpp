/*
 * Stands in for a drawing backend by handing out size-and-id objects and counting the batches of
 * the last queue rendered, so callers run unchanged without a GPU. Non-positive sizes, null pixels
 * and empty shader sources still give null.
 */
#include "engine/render/NullBackend.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

namespace eng {

RefPtr<Texture2D> NullBackend::createTexture(const uint8_t* rgba, int width, int height)
{
    return rgba ? makeTexture(width, height) : nullptr;
}

RefPtr<Texture2D> NullBackend::createBlankTexture(int width, int height) { return makeTexture(width, height); }

RefPtr<Texture2D> NullBackend::makeTexture(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    RefPtr<Texture2D> t(new Texture2D());
    t->setSize(width, height);
    // Textures and programs share this counter. It starts at 1 because their destructors take id 0
    // to mean there is no backend object.
    t->setBackendId(_nextId++);
    return t;
}

RefPtr<ShaderProgram> NullBackend::createProgram(const std::string& vertexSource, const std::string& fragmentSource)
{
    if (vertexSource.empty() || fragmentSource.empty()) return nullptr;
    RefPtr<ShaderProgram> p(new ShaderProgram());
    p->setBackendId(_nextId++);
    return p;
}

void NullBackend::render(const RenderQueue& queue, Size, Color4B)
{
    // The batches exist only after the queue's finish(), so an unfinished queue counts 0.
    _lastDrawCalls = static_cast<int>(queue.batches().size());
}

bool NullBackend::readPixels(std::vector<uint8_t>& rgba, int& width, int& height)
{
    rgba.clear();
    width = height = 0;
    return false;
}

} // namespace eng
