#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQueue.h"

namespace eng {

// GLES2Backend: draws a RenderQueue with OpenGL ES 2.0 on the context current when it is made
// (one streaming vertex buffer, one draw call per batch). Owns the GL textures and programs it
// creates; must be destroyed while its context is still current. Allocates only when a frame
// has more vertices than any before it.
//
// Programs from createProgram see the attributes and uniforms below; the design area is mapped
// onto the whole drawable (stretched), u_mvp takes design units to clip space.
class GLES2Backend : public RenderBackend {
public:
    static constexpr const char* kPositionAttribute = "a_position"; // location 0, vec2 design units
    static constexpr const char* kColorAttribute = "a_color";       // location 1, straight RGBA 0..1
    static constexpr const char* kTexCoordAttribute = "a_texCoord"; // location 2, vec2
    static constexpr const char* kMvpUniform = "u_mvp";             // mat4
    static constexpr const char* kTextureUniform = "u_texture";     // sampler2D, unit 0

    // Null when no GL context is current or the default program does not build.
    static std::unique_ptr<GLES2Backend> create();
    ~GLES2Backend() override;
    GLES2Backend(const GLES2Backend&) = delete;
    GLES2Backend& operator=(const GLES2Backend&) = delete;

    RefPtr<Texture2D> createTexture(const uint8_t* rgba, int width, int height) override;
    RefPtr<Texture2D> createBlankTexture(int width, int height) override;
    void finishDrawing() override;
    void destroyTexture(uint32_t backendId) override;
    void updateTexture(Texture2D& texture, int x, int y, const uint8_t* rgba, int width, int height) override;
    RefPtr<ShaderProgram> createProgram(const std::string& vertexSource, const std::string& fragmentSource) override;
    void destroyProgram(uint32_t backendId) override;

    void render(const RenderQueue& queue, Size designSize, Color4B clearColor) override;
    void present() override;
    // The current colour buffer: the last frame until present() on a real window swaps it away.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    int getLastDrawCalls() const override { return _lastDrawCalls; }

private:
    struct ProgramSlots {
        int mvp = -1;
        int texture = -1;
    };
    struct Viewport {
        int width = 0, height = 0;
        Size design;
    };

    GLES2Backend() = default;
    bool init();
    uint32_t linkProgram(const std::string& vertexSource, const std::string& fragmentSource);
    void uploadVertices(const RenderQueue& queue);
    void resetStateCache();
    void applyState(const DrawBatch& batch, const RenderQueue& queue, const Viewport& view);
    bool isOpaque(const DrawBatch& batch, const RenderQueue& queue) const;
    void useProgram(uint32_t program, const Viewport& view);
    void bindTexture(const Texture2D* texture);
    void applyScissor(int scissor, const RenderQueue& queue, const Viewport& view);
    void applyBlend(BlendMode mode, bool opaque);

    std::unordered_map<uint32_t, ProgramSlots> _programs;
    std::unordered_set<uint32_t> _opaqueTextures; // every pixel's alpha is 255
    uint32_t _defaultProgram = 0;
    uint32_t _whiteTexture = 0;
    uint32_t _vertexBuffer = 0;
    size_t _bufferCapacity = 0;
    int _lastDrawCalls = 0;
    int _lastWidth = 0, _lastHeight = 0;

    // GL state as last set during the current frame, so batches change only what differs.
    uint32_t _currentProgram = 0, _currentTexture = 0;
    int _currentScissor = 0;
    int _currentBlend = 0;
};

} // namespace eng
