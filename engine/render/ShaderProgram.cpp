/*
 * Hands the program back to the current backend on destruction, unless its id is 0 or no backend
 * is set.
 */
#include "engine/render/ShaderProgram.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"

namespace eng {

ShaderProgram::~ShaderProgram()
{
    if (_backendId && RenderContext::getBackend()) RenderContext::getBackend()->destroyProgram(_backendId);
}

} // namespace eng
