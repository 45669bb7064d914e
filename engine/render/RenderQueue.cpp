/*
 * Collects world-space triangles as commands over one shared vertex array, then finish() puts them
 * in z-order and joins neighbours of equal state into batches. Batches index _finalVertices, not
 * the array being filled, so results are readable only after finish(). Call clear() before filling
 * the next frame.
 */
#include "engine/render/RenderQueue.h"
#include <algorithm>
#include <numeric>

namespace eng {

void RenderQueue::clear()
{
    _vertices.clear();
    _finalVertices.clear();
    _commands.clear();
    _batches.clear();
    _scissorRects.clear();
    _scissorStack.clear();
    _unsortedZ = false;
}

Vertex* RenderQueue::append(const DrawState& state, float globalZ, uint32_t count)
{
    const auto first = static_cast<uint32_t>(_vertices.size());
    if (!_commands.empty()) {
        Command& last = _commands.back();
        // Extends the last command when state and z match, so ten equal quads in a row make one
        // command of 60 vertices.
        if (last.state == state && last.globalZ == globalZ && last.firstVertex + last.vertexCount == first) {
            last.vertexCount += count;
            _vertices.resize(first + count);
            return &_vertices[first];
        }
        // Comparing neighbours is enough: if no command drops below its predecessor, the whole
        // list is already in order.
        if (globalZ < last.globalZ) _unsortedZ = true;
    }
    _commands.push_back({state, globalZ, first, count});
    _vertices.resize(first + count);
    // Valid only until the next append, whose resize may move the array.
    return &_vertices[first];
}

void RenderQueue::addQuad(const DrawState& state, float globalZ, const Vertex (&c)[4])
{
    Vertex* v = append(state, globalZ, 6);
    v[0] = c[0];
    v[1] = c[1];
    v[2] = c[2];
    // The second triangle reuses corners 2 and 1, the shared diagonal, in an order that keeps the
    // same winding as the first.
    v[3] = c[2];
    v[4] = c[1];
    v[5] = c[3];
}

void RenderQueue::addTriangles(const DrawState& state, float globalZ, const Vertex* src, uint32_t count)
{
    if (count == 0 || !src) return;
    std::copy_n(src, count, append(state, globalZ, count));
}

void RenderQueue::pushScissor(const Rect& r)
{
    Rect clipped = r;
    if (!_scissorStack.empty()) {
        const Rect& outer = _scissorRects[static_cast<size_t>(_scissorStack.back())];
        const float x0 = std::max(r.getMinX(), outer.getMinX()), y0 = std::max(r.getMinY(), outer.getMinY());
        const float x1 = std::min(r.getMaxX(), outer.getMaxX()), y1 = std::min(r.getMaxY(), outer.getMaxY());
        // With outer x 0..100, a push of 80..150 leaves 80..100; one of 120..150 would give width
        // -20, so it is held at 0 and clips everything.
        clipped = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    _scissorRects.push_back(clipped);
    _scissorStack.push_back(static_cast<int>(_scissorRects.size()) - 1);
}

void RenderQueue::popScissor()
{
    // The rectangle itself stays in _scissorRects, because queued states still refer to it by
    // index.
    if (!_scissorStack.empty()) _scissorStack.pop_back();
}

void RenderQueue::finish()
{
    if (!_unsortedZ) {
        // Already in order, so the arrays trade places without copying and the commands'
        // firstVertex values stay correct.
        _finalVertices.swap(_vertices);
        for (const Command& c : _commands) {
            if (!_batches.empty() && _batches.back().state == c.state) {
                _batches.back().vertexCount += c.vertexCount;
            } else {
                _batches.push_back({c.state, c.firstVertex, c.vertexCount});
            }
        }
        return;
    }
    std::vector<uint32_t> order(_commands.size());
    std::iota(order.begin(), order.end(), 0u);
    // Stability keeps visit order among equal z, so later nodes still draw on top.
    std::stable_sort(order.begin(), order.end(),
                     [this](uint32_t l, uint32_t r) { return _commands[l].globalZ < _commands[r].globalZ; });
    _finalVertices.reserve(_vertices.size());
    for (uint32_t i : order) {
        const Command& c = _commands[i];
        // Vertices move with their command, so the batch needs the new offset: six vertices at z 1
        // followed by six at z 0 end up at 6 and 0.
        const auto first = static_cast<uint32_t>(_finalVertices.size());
        _finalVertices.insert(_finalVertices.end(), _vertices.begin() + c.firstVertex,
                              _vertices.begin() + c.firstVertex + c.vertexCount);
        if (!_batches.empty() && _batches.back().state == c.state) {
            _batches.back().vertexCount += c.vertexCount;
        } else {
            _batches.push_back({c.state, first, c.vertexCount});
        }
    }
}

} // namespace eng
