/*
 * Checks how the queue turns quads into batches, without drawing anything. Quads go in with a draw
 * state and a global z; finish() sorts them and merges neighbours of equal state, after which
 * vertices() and batches() can be read. The scissor stack is tested on its own and then as a part
 * of the state that keeps quads apart.
 */
#include "engine/render/RenderQueue.h"
#include <gtest/gtest.h>
#include <vector>
#include "engine/render/QuadBuilder.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureFactory.h"

using eng::AffineTransform;
using eng::Color4B;
using eng::DrawState;
using eng::Rect;
using eng::RefPtr;
using eng::RenderQueue;

namespace {

// Quads tagged by the red channel of their colour, to follow them through sorting.
void addTagged(RenderQueue& q, uint8_t tag, const DrawState& state = {}, float z = 0)
{
    eng::Vertex v[4];
    eng::makeQuad(v, AffineTransform::identity(), Rect(0, 0, 1, 1), Color4B(tag, 0, 0, 255));
    q.addQuad(state, z, v);
}

std::vector<int> tagsInOrder(const RenderQueue& q)
{
    std::vector<int> tags;
    // Each quad is stored as six vertices, two triangles, so every sixth vertex starts a new quad
    // and carries its tag.
    for (size_t i = 0; i < q.vertices().size(); i += 6) tags.push_back(q.vertices()[i].color.r);
    return tags;
}

RefPtr<eng::Texture2D> makeTexture()
{
    const uint8_t px[4] = {255, 255, 255, 255};
    return eng::createTextureFromPixels(px, 1, 1);
}

} // namespace

TEST(RenderQueueTest, EqualStatesMergeAndAnyDifferenceSplits)
{
    auto a = makeTexture(), b = makeTexture();
    DrawState sa, sb, additive;
    sa.texture = a.get();
    sb.texture = b.get();
    additive.texture = a.get();
    additive.blend = eng::BlendMode::Additive;

    struct Case {
        const char* name;
        std::vector<DrawState> states;
        size_t batches;
    };
    // Only adjacent quads merge: a, b, a stays at three batches although the first and last states
    // are equal.
    const Case cases[] = {
        {"same texture", {sa, sa, sa}, 1},
        {"texture change", {sa, sb, sa}, 3},
        {"blend change", {sa, additive}, 2},
        {"runs of equal states", {sa, sa, sb, sb, sb}, 2},
    };
    for (const Case& c : cases) {
        RenderQueue q;
        for (const DrawState& s : c.states) addTagged(q, 1, s);
        q.finish();
        ASSERT_EQ(q.batches().size(), c.batches) << c.name;
        // Batches must cover the vertex array in order, without gaps or overlaps, so each one
        // starts where the last ended.
        uint32_t next = 0;
        for (const auto& batch : q.batches()) {
            EXPECT_EQ(batch.firstVertex, next) << c.name;
            next += batch.vertexCount;
        }
        EXPECT_EQ(next, 6 * c.states.size()) << c.name;
    }
}

TEST(RenderQueueTest, GlobalZSortsStablyAndMergesWhatBecomesAdjacent)
{
    auto a = makeTexture(), b = makeTexture();
    DrawState sa, sb;
    sa.texture = a.get();
    sb.texture = b.get();
    RenderQueue q;
    // The z values are 1, 0, 1, -1, 0 for tags 1 to 5. Sorting puts 4 first, then 2 and 5, then 1
    // and 3, with equal z keeping the order of adding.
    addTagged(q, 1, sa, 1);
    addTagged(q, 2, sb, 0);
    addTagged(q, 3, sa, 1);
    addTagged(q, 4, sb, -1);
    addTagged(q, 5, sb, 0);
    q.finish();

    EXPECT_EQ(tagsInOrder(q), (std::vector<int>{4, 2, 5, 1, 3}));
    // In the order added, the textures a, b, a, b, b would need four batches. Sorted, tags 4, 2, 5
    // share b for 18 vertices and tags 1, 3 share a for 12.
    ASSERT_EQ(q.batches().size(), 2u);
    EXPECT_EQ(q.batches()[0].state.texture, b.get());
    EXPECT_EQ(q.batches()[0].vertexCount, 18u);
    EXPECT_EQ(q.batches()[1].vertexCount, 12u);
}

TEST(RenderQueueTest, NestedScissorsIntersectAndPopRestoresTheOuter)
{
    RenderQueue q;
    EXPECT_EQ(q.currentScissor(), -1);
    q.pushScissor(Rect(0, 0, 100, 100));
    const int outer = q.currentScissor();
    q.pushScissor(Rect(50, 60, 100, 100));
    // The inner rect reaches from (50, 60) to (150, 160), but the outer one ends at (100, 100),
    // which leaves 50 by 40.
    EXPECT_EQ(q.scissorRects()[static_cast<size_t>(q.currentScissor())], Rect(50, 60, 50, 40));
    q.pushScissor(Rect(200, 200, 10, 10));
    const Rect disjoint = q.scissorRects()[static_cast<size_t>(q.currentScissor())];
    // Rects that do not meet give a size of exactly zero, not a negative one.
    EXPECT_EQ(disjoint.size.width, 0);
    EXPECT_EQ(disjoint.size.height, 0);
    q.popScissor();
    q.popScissor();
    // Popping brings back the outer rect's own index, so quads added before and after the nested
    // rects can have equal states.
    EXPECT_EQ(q.currentScissor(), outer);
    q.popScissor();
    q.popScissor(); // more pops than pushes are harmless
    EXPECT_EQ(q.currentScissor(), -1);
}

TEST(RenderQueueTest, QuadsUnderDifferentScissorsStayApart)
{
    RenderQueue q;
    DrawState clipped;
    q.pushScissor(Rect(0, 0, 10, 10));
    // addTagged passes states on as they are, so the scissor index is put in by hand.
    clipped.scissor = q.currentScissor();
    addTagged(q, 1, clipped);
    q.popScissor();
    addTagged(q, 2);
    q.finish();
    ASSERT_EQ(q.batches().size(), 2u);
    // The state holds an index into scissorRects(): 0 is the first rect pushed and -1 means no
    // clipping.
    EXPECT_EQ(q.batches()[0].state.scissor, 0);
    EXPECT_EQ(q.batches()[1].state.scissor, -1);
}
