/*
 * Gives the backend's texture back on destruction, unless its id is 0 or no backend is set.
 */
#include "engine/render/Texture2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"

namespace eng {

Texture2D::~Texture2D()
{
    if (_backendId && RenderContext::getBackend()) RenderContext::getBackend()->destroyTexture(_backendId);
}

} // namespace eng
