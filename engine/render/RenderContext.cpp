/*
 * Keeps one process-wide backend pointer without owning it; setBackend(nullptr) detaches it.
 */
#include "engine/render/RenderContext.h"

namespace eng {

namespace {
RenderBackend* s_backend = nullptr;
} // namespace

RenderBackend* RenderContext::getBackend() { return s_backend; }
void RenderContext::setBackend(RenderBackend* backend) { s_backend = backend; }

} // namespace eng
