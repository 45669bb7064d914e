/*
 * Draws quads through the real GL ES backend into a 90 by 160 surface and checks the colours read
 * back from it. Tests fill the fixture's queue with addQuad, then draw() finishes the queue and
 * renders it in design units of 720 by 1280, so one pixel spans 8 units and sample points keep
 * some distance from edges. Draw call counts are checked beside the pixels to show how quads were
 * batched.
 */
#include "engine/render/GLES2Backend.h"
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include "engine/platform/HeadlessRenderFixture.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

using eng::AffineTransform;
using eng::Color4B;
using eng::DrawState;
using eng::Rect;
using eng::RenderQueue;

namespace {

constexpr Color4B kBlue{0, 0, 255, 255};
constexpr eng::Size kDesign{720, 1280};

std::string readSource(const char* relative)
{
    // A file that cannot be opened gives an empty string, which the gray test checks for before
    // compiling.
    std::ifstream in(std::string(TESS_SOURCE_DIR) + "/resources/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adds one untransformed quad. A state without a scissor of its own takes the queue's current one,
// so quads added between pushScissor and popScissor are clipped without the test setting an index.
void addQuad(RenderQueue& queue, const Rect& rect, Color4B color, DrawState state = {}, float globalZ = 0)
{
    eng::Vertex v[4];
    eng::makeQuad(v, AffineTransform::identity(), rect, color);
    if (state.scissor < 0) state.scissor = queue.currentScissor();
    queue.addQuad(state, globalZ, v);
}

} // namespace

class GLES2BackendTest : public HeadlessRenderFixture {
protected:
    void draw(Color4B clear = kBlue)
    {
        // The batches that render() draws are complete only after finish(), so this order matters.
        queue.finish();
        backend->render(queue, kDesign, clear);
    }
    RenderQueue queue;
};

TEST_F(GLES2BackendTest, SolidAndHalfTransparentQuadsBlendOverTheClearColour)
{
    addQuad(queue, Rect(0, 0, 360, 1280), {255, 0, 0, 255});
    // Covers only the lower right quarter, which leaves the upper right showing the clear colour.
    addQuad(queue, Rect(360, 0, 360, 640), {255, 0, 0, 128});
    draw();

    EXPECT_TRUE(colorNear(pixelAt(100, 100), {255, 0, 0, 255}));
    // Straight alpha: half red over blue; the destination stays opaque.
    EXPECT_TRUE(colorNear(pixelAt(600, 100), {128, 0, 127, 255}));
    EXPECT_TRUE(colorNear(pixelAt(600, 1000), kBlue));
    // Opaque and half-transparent quads have equal draw states, so they share one batch.
    EXPECT_EQ(backend->getLastDrawCalls(), 1);
}

TEST_F(GLES2BackendTest, AdditiveBlendAddsTheSourceColour)
{
    DrawState additive;
    additive.blend = eng::BlendMode::Additive;
    addQuad(queue, Rect(0, 0, 720, 1280), {255, 0, 0, 255}, additive);
    draw();
    // The blue of the clear colour survives under a fully opaque red, which ordinary alpha
    // blending would have replaced.
    EXPECT_TRUE(colorNear(pixelAt(360, 640), {255, 0, 255, 255}));
}

TEST_F(GLES2BackendTest, TextureIsSampledTopRowFirst)
{
    // 2x2 image, rows top first: red green / blue white.
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto texture = backend->createTexture(pixels, 2, 2);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    DrawState state;
    state.texture = texture.get();
    // White vertices leave the texel colours as they are.
    addQuad(queue, Rect(0, 0, 720, 1280), {255, 255, 255, 255}, state);
    draw();

    // The points lie 60 to 80 units from the quad's edges, outside the texel centres at a quarter
    // and three quarters of its size. With clamped edges, neighbouring texels therefore do not mix
    // in.
    EXPECT_TRUE(colorNear(pixelAt(60, 1200), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(660, 1200), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(60, 80), {0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(pixelAt(660, 80), {255, 255, 255, 255}));
}

TEST_F(GLES2BackendTest, TransparentTexelsBlendUnderOpaqueVertexColours)
{
    // Left texel clear, right texel opaque red: only the texture says this batch must blend.
    const uint8_t pixels[8] = {255, 255, 255, 0, 255, 0, 0, 255};
    auto texture = backend->createTexture(pixels, 2, 1);
    DrawState state;
    state.texture = texture.get();
    addQuad(queue, Rect(0, 0, 720, 1280), {255, 255, 255, 255}, state);
    draw();
    // The clear texel is white under its zero alpha, so drawing without blending would show white
    // here instead of blue.
    EXPECT_TRUE(colorNear(pixelAt(60, 640), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(660, 640), {255, 0, 0, 255}));
}

TEST_F(GLES2BackendTest, ScissorClipsInDesignUnits)
{
    queue.pushScissor(Rect(0, 0, 360, 640));
    addQuad(queue, Rect(0, 0, 720, 1280), {255, 0, 0, 255});
    queue.popScissor();
    addQuad(queue, Rect(0, 1200, 80, 80), {0, 255, 0, 255});
    draw();

    // The samples sit 20 units, or 2.5 pixels, to either side of the scissor's edges at x 360 and
    // y 640. A scissor taken as pixels would cover the whole 90 by 160 surface and fail the next
    // two checks.
    EXPECT_TRUE(colorNear(pixelAt(340, 620), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(380, 620), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(340, 660), kBlue));
    // The quad after the clipped one is drawn unclipped.
    EXPECT_TRUE(colorNear(pixelAt(40, 1240), {0, 255, 0, 255}));
    EXPECT_EQ(backend->getLastDrawCalls(), 2);
}

TEST_F(GLES2BackendTest, OneDrawCallPerBatch)
{
    const uint8_t white[4] = {255, 255, 255, 255};
    auto a = backend->createTexture(white, 1, 1);
    auto b = backend->createTexture(white, 1, 1);
    DrawState sa, sb;
    sa.texture = a.get();
    sb.texture = b.get();
    // The textures have equal pixels but are different objects. The order a, a, b, a forms three
    // runs, since the last quad cannot join the first two across b.
    for (const DrawState& s : {sa, sa, sb, sa}) addQuad(queue, Rect(0, 0, 10, 10), {255, 255, 255, 255}, s);
    draw();
    EXPECT_EQ(queue.batches().size(), 3u);
    EXPECT_EQ(backend->getLastDrawCalls(), 3);

    queue.clear();
    draw();
    EXPECT_EQ(backend->getLastDrawCalls(), 0);
    // The previous frame had a white quad over this point, so blue shows that an empty queue still
    // clears the surface.
    EXPECT_TRUE(colorNear(pixelAt(5, 5), kBlue));
}

TEST_F(GLES2BackendTest, GrayProgramFromTheShippedShadersDrawsLuminance)
{
    const std::string vertex = readSource("res/shader/vertex.vsh");
    const std::string fragment = readSource("res/shader/gray.fsh");
    ASSERT_FALSE(vertex.empty());
    ASSERT_FALSE(fragment.empty());
    auto gray = backend->createProgram(vertex, fragment);
    ASSERT_TRUE(gray);

    DrawState state;
    state.program = gray.get();
    addQuad(queue, Rect(0, 0, 360, 1280), {255, 0, 0, 255}, state);
    addQuad(queue, Rect(360, 0, 360, 1280), {0, 255, 0, 128}, state);
    draw({0, 0, 0, 255});

    // Red counts 0.299 towards luminance: 255 * 0.299 is about 76. Green counts 0.587, which gives
    // the 150 below, and 150 * 128 / 255 is about 75 over black.
    EXPECT_TRUE(colorNear(pixelAt(100, 640), {76, 76, 76, 255}));
    // Alpha is kept: half of green's luminance (150) over black.
    EXPECT_TRUE(colorNear(pixelAt(600, 640), {75, 75, 75, 255}));
}

TEST_F(GLES2BackendTest, BrokenShaderSourcesGiveNoProgram)
{
    const std::string vertex = readSource("res/shader/vertex.vsh");
    // The vertex source is the shipped one, so it is the fragment source that stops the program
    // here.
    EXPECT_FALSE(backend->createProgram(vertex, "void main() { not glsl }"));
    EXPECT_FALSE(backend->createProgram("", "void main() {}"));
    // A fragment shader reading a varying the vertex shader does not write fails to link.
    EXPECT_FALSE(backend->createProgram(vertex, "precision mediump float; varying vec3 v_other;"
                                                "void main() { gl_FragColor = vec4(v_other, 1.0); }"));
}

TEST_F(GLES2BackendTest, ReadPixelsNeedsARenderedFrame)
{
    std::vector<uint8_t> rgba;
    // Starting at -1 shows that the successful read below sets both sizes.
    int w = -1, h = -1;
    EXPECT_FALSE(backend->readPixels(rgba, w, h));
    draw();
    ASSERT_TRUE(backend->readPixels(rgba, w, h));
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // Four bytes per pixel: 90 * 160 * 4 = 57600.
    EXPECT_EQ(rgba.size(), static_cast<size_t>(kWidth * kHeight * 4));
}
