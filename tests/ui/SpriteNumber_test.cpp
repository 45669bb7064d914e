/*
 * Checks how SpriteNumber turns a text into a row of character sprites: which image each character
 * loads, where it stands, and what is rebuilt when text or alignment changes. The fixture writes
 * small images of known widths, so expected positions can be worked out by hand. Most tests create
 * a number, change it through its setters and compare the sprites' x positions, the total width or
 * the text.
 */
#include "ui/SpriteNumber.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/actions/DelayTime.h"
#include "engine/nodes/TestImages.h"
#include "engine/render/TextureFactory.h"

namespace {

// Digit images n1 and n2 20 wide, n3 30 wide, n, 6 wide (all 10 high); no image for 'x'.
class SpriteNumberTest : public ImageDirTest {
protected:
    void SetUp() override
    {
        ImageDirTest::SetUp();
        image("n1.png", 20, 10);
        image("n2.png", 20, 10);
        image("n3.png", 30, 10);
        image("n,.png", 6, 10);
    }
    // Gives the sprites' x positions in character order. They are the middles of the characters,
    // so a 20 wide digit starting at 0 reports 10.
    static std::vector<float> xs(const SpriteNumber& number)
    {
        std::vector<float> out;
        for (const auto& s : number.getSprites()) out.push_back(s->getPositionX());
        return out;
    }
};

// An alignment and the x positions it must give for "123".
struct AlignCase {
    int align;
    std::vector<float> xs;
};

class SpriteNumberAlignTest : public SpriteNumberTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(SpriteNumberAlignTest, LaysCharactersOutAtTheirWidths)
{
    auto number = SpriteNumber::create("123", "n", "png");
    number->setAlign(GetParam().align);
    EXPECT_EQ(xs(*number), GetParam().xs);
    EXPECT_EQ(number->getNumWidth(), 70);
}

// The widths 20, 20 and 30 put the middles at 10, 30 and 55 when the row starts at 0. CENTER
// shifts them by half the total of 70, so 10 - 35 = -25; RIGHT shifts them by all of it, so 10 -
// 70 = -60. The value 7 is no named alignment and must lay out like RIGHT.
INSTANTIATE_TEST_SUITE_P(Alignments, SpriteNumberAlignTest,
                         ::testing::Values(AlignCase{SpriteNumber::LEFT, {10, 30, 55}},
                                           AlignCase{SpriteNumber::CENTER, {-25, -5, 20}},
                                           AlignCase{SpriteNumber::RIGHT, {-60, -40, -15}},
                                           AlignCase{7, {-60, -40, -15}}));

TEST_F(SpriteNumberTest, CentredByDefaultWithItsBoxAroundTheRow)
{
    auto number = SpriteNumber::create("123", "n", "png");
    EXPECT_EQ(xs(*number), (std::vector<float>{-25, -5, 20}));
    // The row runs from -35 to 35 and is centred vertically too, so the 10 high box starts at -5.
    EXPECT_EQ(number->getBoundingBox(), eng::Rect(-35, -5, 70, 10));
    number->setScale(2);
    // The reported width includes the node's own scale: 70 * 2.
    EXPECT_EQ(number->getNumWidth(), 140);
}

TEST_F(SpriteNumberTest, MissingCharacterTakesNoRoom)
{
    auto number = SpriteNumber::create("1x2", "n", "png");
    // The two 20 wide digits meet at 0, with no gap where the 'x' would be.
    EXPECT_EQ(xs(*number), (std::vector<float>{-10, 10}));
    EXPECT_EQ(number->getNumWidth(), 40);

    auto nothing = SpriteNumber::create("xx", "n", "png");
    EXPECT_TRUE(nothing->getSprites().empty());
    EXPECT_EQ(nothing->getChildrenCount(), 0u);
    EXPECT_EQ(nothing->getBoundingBox(), eng::Rect());
}

TEST_F(SpriteNumberTest, NegativeValuesShowZero)
{
    // The fixture has no image for zero; without this one the text would still be "0" but the
    // sprite count at the end would not be 1.
    image("n0.png", 12, 10);
    auto number = SpriteNumber::create(-3, "n", "png");
    EXPECT_EQ(number->getText(), "0");
    number->setNum(12);
    EXPECT_EQ(number->getText(), "12");
    number->setNum(-5);
    EXPECT_EQ(number->getText(), "0");
    EXPECT_EQ(number->getSprites().size(), 1u);
}

TEST_F(SpriteNumberTest, GetNumReadsTheLeadingDigits)
{
    // Reading stops at the first character that is not a digit, and no leading digit gives 0.
    // "987" works although the fixture adds no images for those digits, so the value comes from
    // the text and not from the sprites.
    const std::pair<const char*, int> cases[] = {{"12,345", 12}, {"987", 987}, {"", 0}, {",1", 0}};
    auto number = SpriteNumber::create("", "n", "png");
    for (const auto& [text, value] : cases) {
        number->setNum(std::string(text));
        EXPECT_EQ(number->getNum(), value) << text;
    }
}

TEST_F(SpriteNumberTest, RebuildsLeaveNoStaleSpritesInAnOuterHolder)
{
    auto holder = eng::Node::create();
    // The sprites go into the holder at z-order 4, not under the number itself. A rebuild must
    // therefore remove its own sprites from a node it does not own; leftovers from "123" would
    // make the count 3 + 2 = 5 instead of 2.
    auto number = SpriteNumber::create("123", 4, "n", "png", holder, false);
    number->setNum("21");
    number->setAlign(SpriteNumber::LEFT);
    EXPECT_EQ(number->getChildrenCount(), 0u);
    ASSERT_EQ(holder->getChildrenCount(), 2u);
    for (const auto& child : holder->getChildren()) {
        EXPECT_EQ(child->getTag(), SpriteNumber::kDigitTag);
        EXPECT_EQ(child->getLocalZOrder(), 4);
    }
    // The second argument is a new z-order for the rebuilt sprites.
    number->setNum(3, 9);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(holder->getChildren()[0]->getLocalZOrder(), 9);
}

TEST_F(SpriteNumberTest, TextIsCutAtTwentyCharacters)
{
    // None of the 25 characters lacks an image, so the sprite count shows the cut as well as the
    // text does.
    auto number = SpriteNumber::create(std::string(25, '1'), "n", "png");
    EXPECT_EQ(number->getText().size(), 20u);
    EXPECT_EQ(number->getSprites().size(), 20u);
}

TEST_F(SpriteNumberTest, LoadsFromTheFrameCacheWhenAsked)
{
    // Four bytes for each pixel of a 16 x 10 image.
    const std::vector<uint8_t> pixels(16 * 10 * 4, 255);
    auto frame = eng::SpriteFrame::create(eng::createTextureFromPixels(pixels.data(), 16, 10));
    // The cache key has the same shape as a file name: prefix, character, dot, extension. Two
    // frames 16 wide, centred, then stand at -8 and 8.
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "f7.webp");
    auto number = SpriteNumber::create("77", 0, "f", "webp", nullptr, true);
    EXPECT_EQ(xs(*number), (std::vector<float>{-8, 8}));
    auto fromFiles = SpriteNumber::create("77", "f", "webp");
    EXPECT_TRUE(fromFiles->getSprites().empty()) << "frame names are not files";
}

TEST_F(SpriteNumberTest, ActionsAndTintReachEveryCharacter)
{
    auto number = SpriteNumber::create("1,2", "n", "png");
    // The comma has an image, so it counts as a character and must get the action and the tint
    // too.
    ASSERT_EQ(number->getSprites().size(), 3u);
    auto delay = eng::DelayTime::create(1);
    number->runActionNum(delay);
    const eng::Color3B tint{10, 20, 30};
    number->setColorNum(tint);
    for (const auto& sprite : number->getSprites()) {
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(sprite->getColor(), tint);
    }
    // An action holds one target, so three sprites cannot share it; each must run its own copy.
    EXPECT_EQ(delay->getTarget(), nullptr) << "the given action itself is not run";
}

} // namespace
