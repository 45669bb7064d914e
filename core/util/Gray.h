#pragma once

namespace eng {
class Node;
}

// Draws the node in greyscale from now on: builds a new program from res/shader/vertex.vsh and
// res/shader/gray.fsh on every call. Does nothing without a render backend or the shader files.
void SET_GRAY(eng::Node* node);
