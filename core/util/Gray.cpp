/*
 * Gives a node a greyscale shader program, reading both sources and compiling them anew on each
 * call, so it is costly to call every frame. Each failure leaves the node's present program in
 * place.
 */
#include "core/util/Gray.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/Node.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"

void SET_GRAY(eng::Node* node)
{
    eng::RenderBackend* backend = eng::RenderContext::getBackend();
    if (!node || !backend) return;
    auto* files = eng::FileUtils::getInstance();
    const std::string vertex = files->getStringFromFile("res/shader/vertex.vsh");
    const std::string fragment = files->getStringFromFile("res/shader/gray.fsh");
    if (vertex.empty() || fragment.empty()) return;
    const auto program = backend->createProgram(vertex, fragment);
    // createProgram can give nothing, for which the node is left as it was.
    if (program) node->setProgram(program);
}
