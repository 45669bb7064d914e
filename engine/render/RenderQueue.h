#pragma once
#include <cstdint>
#include <vector>
#include "engine/base/Geometry.h"
#include "engine/render/Vertex.h"

namespace eng {

class Texture2D;
class ShaderProgram;

// The state a batch of triangles is drawn with; equal states merge into one draw call.
struct DrawState {
    const Texture2D* texture = nullptr;     // null: untextured (solid colour)
    const ShaderProgram* program = nullptr; // null: the default textured/solid program
    BlendMode blend = BlendMode::Alpha;
    int scissor = -1; // index into scissorRects(), -1 none
    bool operator==(const DrawState&) const = default;
};

struct DrawBatch {
    DrawState state;
    uint32_t firstVertex = 0, vertexCount = 0;
};

// RenderQueue: the frame's draw list, filled by the nodes' draw() in visit order (world coordinates,
// triangle lists), then ordered by global z-order and merged into batches by finish().
// Owns its vectors; they keep their capacity from frame to frame, so a steady scene allocates nothing.
class RenderQueue {
public:
    void clear();

    // A quad of four corners: bottom-left, bottom-right, top-left, top-right.
    void addQuad(const DrawState& state, float globalZ, const Vertex (&corners)[4]);
    // A triangle list (three vertices per triangle).
    void addTriangles(const DrawState& state, float globalZ, const Vertex* v, uint32_t count);

    // Clipping: the rectangle (world units) is intersected with the current one.
    void pushScissor(const Rect& worldRect);
    void popScissor();
    int currentScissor() const { return _scissorStack.empty() ? -1 : _scissorStack.back(); }

    // Orders by global z-order (stable) and merges neighbours of equal state.
    void finish();

    const std::vector<Vertex>& vertices() const { return _finalVertices; }
    const std::vector<DrawBatch>& batches() const { return _batches; }
    const std::vector<Rect>& scissorRects() const { return _scissorRects; }
    size_t commandCount() const { return _commands.size(); }

private:
    struct Command {
        DrawState state;
        float globalZ;
        uint32_t firstVertex, vertexCount;
    };
    Vertex* append(const DrawState& state, float globalZ, uint32_t count);

    std::vector<Vertex> _vertices, _finalVertices;
    std::vector<Command> _commands;
    std::vector<DrawBatch> _batches;
    std::vector<Rect> _scissorRects;
    std::vector<int> _scissorStack;
    bool _unsortedZ = false;
};

} // namespace eng
