/*
 * Checks how a text label measures, wraps, aligns, colours and re-renders its text. The fixture
 * installs a backend that keeps the pixels of the last upload and counts uploads, so tests can
 * measure the ink and see when a label renders again. Rendering waits for a visit or a call to
 * updateTexture, so a test that inspects pixels must do one of these first. The backend is global
 * state, set before and cleared after each test.
 */
#include "engine/nodes/Label.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "engine/director/Director.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderQueue.h"

using namespace eng;

namespace {

// Keeps the pixels of every uploaded texture so tests can see where the glyphs landed.
class CapturingBackend : public NullBackend {
public:
    // The caller's buffer is copied, four bytes to a pixel, and replaces what the previous upload
    // left, so inkOf sees the latest texture only.
    RefPtr<Texture2D> createTexture(const uint8_t* rgba, int w, int h) override
    {
        pixels.assign(rgba, rgba + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        width = w;
        ++uploads;
        return NullBackend::createTexture(rgba, w, h);
    }
    std::vector<uint8_t> pixels;
    int width = 0, uploads = 0;
};

// The bounds start inverted, so the first ink pixel sets all four, and maxX stays at -1 when there
// is none.
struct InkBox {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};

InkBox inkOf(const CapturingBackend& b)
{
    InkBox box;
    for (size_t i = 0; i < b.pixels.size() / 4; ++i) {
        // The fourth byte of a pixel is its alpha. Pixels less than about half opaque are skipped,
        // so soft glyph edges do not widen the box.
        if (b.pixels[i * 4 + 3] < 128) continue;
        // Pixels run row by row: with a width of 200, pixel 405 is at x = 5, y = 2.
        const int x = static_cast<int>(i) % b.width, y = static_cast<int>(i) / b.width;
        box.minX = std::min(box.minX, x);
        box.maxX = std::max(box.maxX, x);
        box.minY = std::min(box.minY, y);
        box.maxY = std::max(box.maxY, y);
    }
    return box;
}

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override { RenderContext::setBackend(&backend); }
    void TearDown() override
    {
        // The context was given a pointer to a member of this fixture, so it must be cleared
        // before the fixture goes away.
        RenderContext::setBackend(nullptr);
        Director::destroyInstance();
    }
    CapturingBackend backend;
};

} // namespace

TEST_F(LabelTest, ContentSizeFollowsTextOrBox)
{
    auto free = Label::createWithSystemFont("Hello", "", 20);
    ASSERT_TRUE(free);
    EXPECT_GT(free->getContentSize().width, 20);
    EXPECT_GT(free->getContentSize().height, 15);
    EXPECT_EQ(free->getAnchorPoint(), Vec2(0.5f, 0.5f));

    auto boxed = Label::createWithSystemFont("Hello", "", 20, Size(300, 100));
    EXPECT_EQ(boxed->getContentSize(), Size(300, 100));

    // Width only: wraps and grows downward by whole lines.
    auto grown = Label::createWithSystemFont("one two three four five six seven", "", 20, Size(100, 0));
    EXPECT_EQ(grown->getContentSize().width, 100);
    EXPECT_GT(grown->getLineCount(), 2u);
    EXPECT_FLOAT_EQ(grown->getContentSize().height,
                    free->getContentSize().height * static_cast<float>(grown->getLineCount()));
}

TEST_F(LabelTest, WrapsAtSpacesAndBetweenCjkCharacters)
{
    auto twoWords = Label::createWithSystemFont("aaa bbb", "", 20);
    // One unit more than two words need leaves room for rounding but not for a third word.
    const float fits = twoWords->getContentSize().width + 1;
    auto three = Label::createWithSystemFont("aaa bbb ccc", "", 20, Size(fits, 0));
    EXPECT_EQ(three->getLineCount(), 2u);

    // No spaces at all: each full-width glyph is one em wide, so four fit in 4 em.
    auto cjk = Label::createWithSystemFont("漢字漢字漢字漢字", "", 20, Size(80, 0));
    EXPECT_EQ(cjk->getLineCount(), 2u);
    auto line = Label::createWithSystemFont("漢字漢字", "", 20);
    EXPECT_NEAR(line->getContentSize().width, 80, 1) << "CJK glyphs must come from the CJK fallback font";
}

TEST_F(LabelTest, AlignmentPlacesInkInsideTheBox)
{
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float expectX, expectY; // expected centre of the ink, as a fraction of the box
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0.1f, 0.25f},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 0.5f, 0.5f},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 0.9f, 0.75f},
    };
    for (const Case& c : cases) {
        auto label = Label::createWithSystemFont("Hi", "", 20, Size(200, 80), c.h, c.v);
        // Renders at once, without a visit, so the backend holds this label's pixels.
        label->updateTexture();
        const InkBox ink = inkOf(backend);
        ASSERT_FALSE(ink.empty());
        // Dividing by the box size takes the texture to have one pixel per unit. For LEFT the
        // centre must land within the first 40 of the 200 pixels (0.1 give or take 0.1).
        const float cx = static_cast<float>(ink.minX + ink.maxX) / 2 / 200;
        const float cy = static_cast<float>(ink.minY + ink.maxY) / 2 / 80; // image rows, top first
        EXPECT_NEAR(cx, c.expectX, 0.1f) << static_cast<int>(c.h);
        EXPECT_NEAR(cy, c.expectY, 0.15f) << static_cast<int>(c.v);
    }
}

TEST_F(LabelTest, RendersOnlyWhenTextOrLayoutChanges)
{
    auto label = Label::createWithSystemFont("12", "", 20);
    RenderQueue queue;
    label->visit(queue, AffineTransform::identity(), 255);
    label->visit(queue, AffineTransform::identity(), 255);
    EXPECT_EQ(backend.uploads, 1);

    // Text colour goes into the vertices and not the pixels, and the string is the same as before,
    // so neither call costs an upload.
    label->setTextColor(Color4B(10, 20, 30, 255));
    label->setString("12");
    label->visit(queue, AffineTransform::identity(), 255);
    EXPECT_EQ(backend.uploads, 1);

    // Two changes before one visit are rendered together, in a single upload.
    label->setString("345");
    label->enableBold();
    label->visit(queue, AffineTransform::identity(), 255);
    EXPECT_EQ(backend.uploads, 2);
    EXPECT_EQ(label->getString(), "345");
}

TEST_F(LabelTest, VertexColourIsTextColourTintedByNodeColourAndOpacity)
{
    auto label = Label::createWithSystemFont("A", "", 20);
    label->setTextColor(Color4B(255, 128, 0, 255));
    label->setColor(Color3B{128, 255, 255});
    RenderQueue queue;
    label->visit(queue, AffineTransform::identity(), 51);
    queue.finish();
    ASSERT_EQ(queue.vertices().size(), 6u);
    // Each channel is a product over 255: red 255 x 128 / 255 = 128, green 128 x 255 / 255 = 128,
    // alpha 255 x 51 / 255 = 51.
    EXPECT_EQ(queue.vertices()[0].color, Color4B(128, 128, 0, 51));
    EXPECT_NE(queue.batches()[0].state.texture, nullptr);
}

TEST_F(LabelTest, MixedScriptsRenderInOneLabel)
{
    auto label = Label::createWithSystemFont("Score 점수 คะแนน अंक 得点", "", 24);
    label->updateTexture();
    EXPECT_FALSE(inkOf(backend).empty());
    EXPECT_GT(label->getContentSize().width, 100);
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabel)
{
    auto ttf = Label::createWithTTF("text", "fonts/no-such-font.ttf", 20, Size(100, 40));
    ASSERT_TRUE(ttf);
    // Without a font even the given box is dropped, whereas an empty text with a font keeps its
    // box.
    EXPECT_EQ(ttf->getContentSize(), Size());
    RenderQueue queue;
    ttf->visit(queue, AffineTransform::identity(), 255);
    EXPECT_EQ(queue.commandCount(), 0u);

    // The fallback list is shared by all labels, so it is saved here and put back after the visit.
    const auto saved = LabelTextRenderer::getSystemFontFallbacks();
    LabelTextRenderer::setSystemFontFallbacks({"/nonexistent/font.ttf"});
    auto system = Label::createWithSystemFont("text", "NoSuchFamily", 20);
    ASSERT_TRUE(system);
    system->setString("more");
    system->visit(queue, AffineTransform::identity(), 255);
    LabelTextRenderer::setSystemFontFallbacks(saved);
    EXPECT_EQ(system->getContentSize(), Size());
    EXPECT_EQ(queue.commandCount(), 0u);
}

TEST_F(LabelTest, EmptyTextDrawsNothingButKeepsItsBox)
{
    auto label = Label::createWithSystemFont("", "", 20, Size(50, 50));
    EXPECT_EQ(label->getContentSize(), Size(50, 50));
    RenderQueue queue;
    label->visit(queue, AffineTransform::identity(), 255);
    EXPECT_EQ(queue.commandCount(), 0u);
}
