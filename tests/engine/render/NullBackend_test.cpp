/*
 * Checks that the backend without a GPU still behaves like one to its callers: it hands out
 * textures and programs with distinct ids, refuses empty input and counts batches, but never
 * yields pixels in these checks.
 */
#include "engine/render/NullBackend.h"
#include <gtest/gtest.h>
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureFactory.h"

TEST(NullBackendTest, GivesDistinctIdsCountsBatchesAndHasNoPixels)
{
    eng::NullBackend backend;
    // createTextureFromPixels works through the current backend, so this comes before the first
    // texture.
    eng::RenderContext::setBackend(&backend);
    // Eight bytes are two RGBA pixels, enough for both the 2x1 and the 1x2 texture.
    const uint8_t px[8] = {};
    auto a = eng::createTextureFromPixels(px, 2, 1);
    auto b = eng::createTextureFromPixels(px, 1, 2);
    auto program = backend.createProgram("v", "f");
    ASSERT_TRUE(a && b && program);
    EXPECT_EQ(a->getPixelsWide(), 2);
    EXPECT_EQ(b->getPixelsHigh(), 2);
    EXPECT_NE(a->getBackendId(), 0u);
    EXPECT_NE(a->getBackendId(), b->getBackendId());
    EXPECT_NE(program->getBackendId(), a->getBackendId());
    EXPECT_FALSE(backend.createTexture(nullptr, 1, 1));
    EXPECT_FALSE(backend.createProgram("", "f"));

    eng::RenderQueue q;
    eng::DrawState sa, sb;
    sa.texture = a.get();
    sb.texture = b.get();
    eng::Vertex v[4];
    eng::makeQuad(v, {}, eng::Rect(0, 0, 1, 1), {});
    for (const auto& s : {sa, sb, sb}) q.addQuad(s, 0, v);
    q.finish();
    backend.render(q, {720, 1280}, {});
    // The states a, b, b form two runs.
    EXPECT_EQ(backend.getLastDrawCalls(), 2);

    // Stale contents show that a failed read empties the vector.
    std::vector<uint8_t> rgba{1, 2, 3};
    int w = 5, h = 5;
    EXPECT_FALSE(backend.readPixels(rgba, w, h));
    EXPECT_TRUE(rgba.empty());
    // The resources are released while their backend is still current and alive.
    a = b = nullptr;
    program = nullptr;
    eng::RenderContext::setBackend(nullptr);
}
