#pragma once
#include "engine/render/RenderBackend.h"

namespace eng {

// NullBackend: a backend that draws nothing, for tests and runs that need no pixels. Textures and
// programs get fresh ids and sizes but no GPU objects; render() counts one draw call per batch.
class NullBackend : public RenderBackend {
public:
    RefPtr<Texture2D> createTexture(const uint8_t* rgba, int width, int height) override;
    RefPtr<Texture2D> createBlankTexture(int width, int height) override;
    void destroyTexture(uint32_t) override {}
    void updateTexture(Texture2D&, int, int, const uint8_t*, int, int) override {}
    RefPtr<ShaderProgram> createProgram(const std::string& vertexSource, const std::string& fragmentSource) override;
    void destroyProgram(uint32_t) override {}

    void render(const RenderQueue& queue, Size designSize, Color4B clearColor) override;
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    int getLastDrawCalls() const override { return _lastDrawCalls; }

private:
    RefPtr<Texture2D> makeTexture(int width, int height);

    uint32_t _nextId = 1;
    int _lastDrawCalls = 0;
};

} // namespace eng
