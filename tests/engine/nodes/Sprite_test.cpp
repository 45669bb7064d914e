/*
 * Checks how a sprite takes its texture, size and path from files, textures and sprite frames, and
 * what it then puts in the render queue. Images are written to the temp directory that the base
 * fixture places on the search path, so tests load them by bare name. Drawing is judged by queue
 * contents: the node is visited, the queue finished, and its batches and vertices read without a
 * renderer.
 */
#include "engine/nodes/Sprite.h"
#include <gtest/gtest.h>
#include "TestImages.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureFactory.h"

using namespace eng;

namespace {

class SpriteTest : public ImageDirTest {};

} // namespace

TEST_F(SpriteTest, ImageFileGivesItsSizeAndCentredAnchor)
{
    auto s = Sprite::create(image("a.png", 40, 20));
    ASSERT_TRUE(s->getTexture());
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getImagePath(), "a.png");
    EXPECT_STREQ(s->getDescription(), "Sprite");
    EXPECT_EQ(Sprite::create("a.png")->getTexture(), s->getTexture()) << "second load must share the cached texture";
}

TEST_F(SpriteTest, MissingOrDamagedImageLeavesAnEmptySpriteThatDrawsNothing)
{
    // Starts with the real PNG signature, so the file looks like a PNG and can fail only when its
    // contents are decoded.
    dir.write("broken.png", "\x89PNG\r\n\x1a\n not really");
    dir.write("empty.webp", "");
    const std::string loaded = image("ok.png", 8, 8);
    struct Case {
        const char* what;
        RefPtr<Sprite> sprite;
    };
    // This sprite first holds a good texture. The failed load has to clear the old texture, size
    // and path, not merely leave them as they were.
    auto replaced = Sprite::create(loaded);
    replaced->setTexture("missing.png");
    const Case cases[] = {
        {"missing file", Sprite::create("missing.png")},
        {"damaged file", Sprite::create("broken.png")},
        {"empty file", Sprite::create("empty.webp")},
        {"unknown frame", Sprite::createWithSpriteFrameName("nope")},
        {"replaced by a missing file", replaced},
        {"null texture", Sprite::createWithTexture(nullptr, Rect(0, 0, 4, 4))},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.sprite) << c.what;
        EXPECT_FALSE(c.sprite->getTexture()) << c.what;
        EXPECT_EQ(c.sprite->getContentSize(), Size()) << c.what;
        EXPECT_EQ(c.sprite->getImagePath(), "") << c.what;
        RenderQueue q;
        // Having no texture must mean no command at all, not a quad drawn without one.
        EXPECT_EQ(drawn(c.sprite, q).commandCount(), 0u) << c.what;
    }
}

TEST_F(SpriteTest, DrawsOneQuadWithTintOpacityScissorZAndProgram)
{
    auto parent = Node::create();
    parent->setOpacity(128);
    auto s = Sprite::create(image("a.png", 40, 20));
    parent->addChild(s);
    s->setPosition(100, 50);
    s->setColor({10, 20, 30});
    s->setOpacity(200);
    s->setGlobalZOrder(3);
    RefPtr<ShaderProgram> grey(new ShaderProgram());
    s->setProgram(grey);

    RenderQueue q;
    // The scissor is active during the visit, and as the first one pushed it is what the batch
    // refers to as 0.
    q.pushScissor(Rect(0, 0, 100, 100));
    parent->visit(q, AffineTransform::identity(), 255);
    q.popScissor();
    q.finish();

    ASSERT_EQ(q.batches().size(), 1u);
    const DrawBatch& b = q.batches()[0];
    EXPECT_EQ(b.vertexCount, 6u);
    EXPECT_EQ(b.state.texture, s->getTexture());
    EXPECT_EQ(b.state.program, grey.get());
    EXPECT_EQ(b.state.scissor, 0);
    const Vertex& bottomLeft = q.vertices()[0];
    // The anchor is the centre, so the bottom-left corner is (100 - 40 / 2, 50 - 20 / 2) = (80,
    // 40).
    EXPECT_FLOAT_EQ(bottomLeft.x, 80);
    EXPECT_FLOAT_EQ(bottomLeft.y, 40);
    // The parent's opacity multiplies the sprite's own: 200 * 128 / 255 = 100 in integer
    // arithmetic. The tint reaches the vertex unchanged, not multiplied by alpha.
    EXPECT_EQ(bottomLeft.color, Color4B(10, 20, 30, 200 * 128 / 255));
}

TEST_F(SpriteTest, TextureRectAndFlipsChooseTheTexCoords)
{
    RefPtr<Texture2D> tex = createTextureFromPixels(std::vector<uint8_t>(100 * 50 * 4).data(), 100, 50);
    struct Case {
        bool flipX, flipY;
        float u0, v0, u1, v1;
    };
    // On the 100 x 50 texture the rect (10, 10, 40, 20) gives u from 10 / 100 to 50 / 100 and v
    // from 10 / 50 to 30 / 50. A flip swaps the two ends of its axis.
    const Case cases[] = {
        {false, false, 0.1f, 0.2f, 0.5f, 0.6f},
        {true, false, 0.5f, 0.2f, 0.1f, 0.6f},
        {false, true, 0.1f, 0.6f, 0.5f, 0.2f},
        {true, true, 0.5f, 0.6f, 0.1f, 0.2f},
    };
    for (const Case& c : cases) {
        auto s = Sprite::createWithTexture(tex, Rect(10, 10, 40, 20));
        EXPECT_EQ(s->getContentSize(), Size(40, 20));
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        // Anchored at its corner, the quad spans (0, 0) to (40, 20). The position checks below
        // therefore show that a flip changes only the texture coordinates and never moves the
        // corners.
        s->setAnchorPoint({0, 0});
        RenderQueue q;
        const auto& v = drawn(s, q).vertices();
        ASSERT_EQ(v.size(), 6u);
        // Quad order: bottom-left, bottom-right, top-left; the top-left corner carries (u0, v0).
        EXPECT_FLOAT_EQ(v[2].u, c.u0) << c.flipX << c.flipY;
        EXPECT_FLOAT_EQ(v[2].v, c.v0) << c.flipX << c.flipY;
        EXPECT_FLOAT_EQ(v[1].u, c.u1) << c.flipX << c.flipY;
        EXPECT_FLOAT_EQ(v[1].v, c.v1) << c.flipX << c.flipY;
        EXPECT_FLOAT_EQ(v[1].x, 40);
        EXPECT_FLOAT_EQ(v[2].y, 20);
    }
}

TEST_F(SpriteTest, TransparentSpriteDrawsNothing)
{
    auto s = Sprite::create(image("a.png", 4, 4));
    // The texture is valid here, so opacity alone has to suppress the command.
    s->setOpacity(0);
    RenderQueue q;
    EXPECT_EQ(drawn(s, q).commandCount(), 0u);
}

TEST_F(SpriteTest, SpriteFramesSwitchTextureRectAndName)
{
    RefPtr<Texture2D> sheet = TextureCache::getInstance()->addImage(image("sheet.png", 64, 32));
    ASSERT_TRUE(sheet);
    // The frame is the right half of the sheet's top row, stored under a name that exists only in
    // the frame cache and not as a file.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(sheet, Rect(32, 0, 32, 16)), "b.png");

    auto s = Sprite::createWithSpriteFrameName("b.png");
    EXPECT_EQ(s->getTexture(), sheet.get());
    EXPECT_EQ(s->getTextureRect(), Rect(32, 0, 32, 16));
    EXPECT_EQ(s->getContentSize(), Size(32, 16));
    EXPECT_EQ(s->getImagePath(), "b.png");
    EXPECT_TRUE(s->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("b.png")));

    RefPtr<SpriteFrame> whole = SpriteFrame::create("sheet.png");
    ASSERT_TRUE(whole);
    // Switching frames replaces rect, size and path together; a size left over from the old frame
    // would still read 32 x 16.
    s->setSpriteFrame(whole);
    EXPECT_EQ(s->getContentSize(), Size(64, 32));
    EXPECT_EQ(s->getImagePath(), "sheet.png");
    EXPECT_TRUE(s->isFrameDisplayed(whole));
}
