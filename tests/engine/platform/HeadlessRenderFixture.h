#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <vector>
#include "engine/base/Color.h"
#include "engine/platform/Window.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/RenderContext.h"

// An offscreen GL ES context with a GLES2Backend as the current backend. The surface is a
// fraction of the design size, so every check also goes through the design-to-pixel stretch.
class HeadlessRenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 90, kHeight = 160;

    void SetUp() override { open(kWidth, kHeight); }
    void TearDown() override
    {
        eng::RenderContext::setBackend(nullptr);
        backend.reset();
        window.reset();
    }
    void open(int width, int height)
    {
        window = eng::Window::open({"test", width, height, true});
        ASSERT_TRUE(window) << "no offscreen GL ES context";
        backend = eng::GLES2Backend::create();
        ASSERT_TRUE(backend);
        eng::RenderContext::setBackend(backend.get());
    }

    // The read-back pixel under a design point (origin bottom-left).
    eng::Color4B pixelAt(float designX, float designY)
    {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!backend->readPixels(rgba, w, h)) return {};
        const int px = static_cast<int>(designX * static_cast<float>(w) / 720);
        const int py = h - 1 - static_cast<int>(designY * static_cast<float>(h) / 1280);
        const uint8_t* p = &rgba[(static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::GLES2Backend> backend;
};

// Channels equal within the rounding of blending and 8-bit colour.
inline ::testing::AssertionResult colorNear(eng::Color4B actual, eng::Color4B expected, int tolerance = 2)
{
    const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a};
    for (int v : d)
        if (std::abs(v) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << +actual.r << "," << +actual.g << "," << +actual.b << "," << +actual.a << ") want ("
                   << +expected.r << "," << +expected.g << "," << +expected.b << "," << +expected.a << ")";
    return ::testing::AssertionSuccess();
}
