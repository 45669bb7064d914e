#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class RenderQueue;
class Texture2D;
class ShaderProgram;

// RenderBackend: turns a finished RenderQueue into pixels (OpenGL ES 2.0), or into nothing (no-draw
// backend for tests). Owns the GPU objects behind textures and programs.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Uploads straight (non-premultiplied) RGBA pixels, width*height*4 bytes.
    virtual RefPtr<Texture2D> createTexture(const uint8_t* rgba, int width, int height) = 0;
    // A texture whose pixels are left undefined until updateTexture writes them, so untouched
    // parts cost no memory where the driver allows.
    virtual RefPtr<Texture2D> createBlankTexture(int width, int height) = 0;
    virtual void destroyTexture(uint32_t backendId) = 0;
    // Overwrites a width x height block of the texture at (x, y) from its top-left with straight RGBA.
    virtual void updateTexture(Texture2D& texture, int x, int y, const uint8_t* rgba, int width, int height) = 0;
    // Builds a program from GLSL ES 1.00 sources; null when compiling or linking fails.
    virtual RefPtr<ShaderProgram> createProgram(const std::string& vertexSource, const std::string& fragmentSource) = 0;
    virtual void destroyProgram(uint32_t backendId) = 0;

    // Draws the queue over the design area mapped onto the whole drawable surface.
    virtual void render(const RenderQueue& queue, Size designSize, Color4B clearColor) = 0;
    // Presents the frame (swap buffers); nothing for offscreen or no-draw.
    virtual void present() {}
    // Returns once everything drawn so far is on the surface (a frame's full cost can be timed).
    virtual void finishDrawing() {}
    // Reads the last frame back as straight RGBA, top row first.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual int getLastDrawCalls() const = 0;
};

} // namespace eng
