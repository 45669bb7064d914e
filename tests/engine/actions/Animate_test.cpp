/*
 * Tests frame animation by stepping time by hand and asking which of four sheet frames the sprite
 * shows. The frames share one texture, while the sprite starts on another of a different size, so
 * either the texture or the content size tells whether the original image is back. The cases cover
 * frame timing, loops, restoring at the end or on a stop, cloning, and images or targets that
 * cannot be animated.
 */
#include "engine/actions/Animate.h"
#include <vector>
#include "ActionTest.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureFactory.h"

using namespace eng;

namespace {

// A sprite and four frames: columns 0..3 of a 40 x 10 sheet (size-only texture).
class AnimateTest : public ActionTest {
protected:
    void SetUp() override
    {
        // Must run first: it creates the scene that the sprite joins below.
        ActionTest::SetUp();
        sheet = createTextureFromPixels(std::vector<uint8_t>(40 * 10 * 4).data(), 40, 10);
        for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create(sheet, Rect(10.0f * float(i), 0, 10, 10)));
        original = createTextureFromPixels(std::vector<uint8_t>(6 * 6 * 4).data(), 6, 6);
        sprite = Sprite::createWithTexture(original);
        scene->addChild(sprite);
    }
    // Which of the four frames the sprite shows; -1 for none of them.
    int shownFrame() const
    {
        for (size_t i = 0; i < frames.size(); ++i)
            if (sprite->isFrameDisplayed(frames[i])) return static_cast<int>(i);
        // Also the answer while the original texture is showing.
        return -1;
    }

    RefPtr<Texture2D> sheet, original;
    std::vector<RefPtr<SpriteFrame>> frames;
    RefPtr<Sprite> sprite;
};

} // namespace

TEST_F(AnimateTest, FramesSwitchOnTheDelayBoundaries)
{
    RefPtr<Animate> animate = Animate::create(Animation::create(frames, 0.1f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite->runAction(animate);
    // 0.05 s frames: frame k shows from 0.1 k s on.
    const int expected[] = {0, 1, 1, 2, 2, 3, 3, 3};
    // The eight steps add up to the full 0.4 s, and the last one must hold frame 3 instead of
    // wrapping round to frame 0.
    for (size_t i = 0; i < std::size(expected); ++i) {
        step(1, 0.05f);
        EXPECT_EQ(shownFrame(), expected[i]) << "at " << 0.05 * double(i + 1) << " s";
    }
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
}

TEST_F(AnimateTest, LoopsRepeatTheFramesAndRestoreBringsTheOriginalBack)
{
    RefPtr<Animation> animation = Animation::create(frames, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    RefPtr<Animate> animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    sprite->runAction(animate);
    // One loop lasts 0.4 s, so 0.45 s is 0.05 s into the second; the next step reaches 0.75 s,
    // which is 0.35 s into it and so frame 3.
    step(1, 0.45f);
    EXPECT_EQ(shownFrame(), 0) << "second loop";
    step(1, 0.3f);
    EXPECT_EQ(shownFrame(), 3);
    step(1, 0.1f);
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(sprite->getTexture(), original.get());
    EXPECT_EQ(sprite->getContentSize(), Size(6, 6));
}

TEST_F(AnimateTest, StoppingEarlyRestoresOnlyWhenAsked)
{
    for (bool restore : {true, false}) {
        sprite->setTexture(original.get());
        RefPtr<Animation> animation = Animation::create(frames, 0.1f);
        animation->setRestoreOriginalFrame(restore);
        sprite->runAction(Animate::create(animation));
        // Stops in the middle of frame 1, when the sprite is on the sheet's texture and the
        // animation is unfinished.
        step(1, 0.15f);
        sprite->stopAllActions();
        EXPECT_EQ(sprite->getTexture() == original.get(), restore);
    }
}

TEST_F(AnimateTest, ClonePlaysTheSameFramesOnAnotherSprite)
{
    RefPtr<Animate> animate = Animate::create(Animation::create(frames, 0.1f));
    auto other = Sprite::create();
    scene->addChild(other);
    sprite->runAction(animate);
    step(1, 0.25f);
    // Cloned 0.25 s into the original: after one more step the original is at 0.3 s, but the copy
    // is only at 0.05 s and still on its first frame.
    other->runAction(animate->clone());
    step(1, 0.05f);
    EXPECT_EQ(shownFrame(), 3);
    EXPECT_TRUE(other->isFrameDisplayed(frames[0]));
}

TEST_F(AnimateTest, MissingImagesKeepTheirTimeAndNonSpritesAreLeftAlone)
{
    RefPtr<Animation> animation = Animation::createWithImages({"missing1.webp", "missing2.webp"}, 0.1f);
    ASSERT_EQ(animation->getFrames().size(), 2u);
    RefPtr<Action> animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.2f);
    EXPECT_EQ(runToEnd(animate, sprite, 0.05f), 4);
    EXPECT_EQ(sprite->getContentSize(), Size()) << "an empty slot shows nothing";
    // The target is a plain node; a positive result means the action still finished, since running
    // past the limit gives -1.
    EXPECT_GT(runToEnd(Animate::create(Animation::create(frames, 0.1f)), target), 0);
    EXPECT_FALSE(Animate::create(nullptr));
}
