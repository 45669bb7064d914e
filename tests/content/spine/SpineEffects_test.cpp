/*
 * Plays each effect animation from the build tree and checks its data, its timing and its pixels.
 * One table describes the effects, and two parameterised suites run over it: the first needs no
 * drawing and inspects slots, atlas regions and completion events, the second renders off screen
 * and compares each frame with a reference taken before the effect is added. A separate test
 * covers the seam of the looping coin. Texture caches are reset around the tests so that each
 * loads its own pages.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "engine/io/FileUtils.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SkeletonAnimation.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/HeadlessRenderFixture.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TextureCache.h"

// The built effect animations, as the game places them: each loads, plays "animation" within its
// time limit, hides everything by the end of a one-shot (the game removes it on completion, so a
// visible last pose would pop), loops without a seam, and draws pixels from its atlas page.
// TESS_SPINE_FRAMES=<dir> also writes cropped frames of each effect there, to look at.

namespace {

// What is expected of one effect and where it is drawn. Durations are in seconds, and positions
// count y upwards from the bottom of the 720 x 1280 screen.
struct Effect {
    const char* name;
    bool loop;
    float minDuration, maxDuration;
    eng::Vec2 position;   // where the game shows it, design units
    const char* underlay; // the image it plays over, and where that is
    eng::Vec2 underlayPosition;
    float cropHalf; // half the side of the saved frames
};

// The first two positions follow from the board formula: 3 x 82 + 41 + 31 = 318 and 4 x 82 + 41 +
// 230 = 599. The order matters, as ClassicCoinLoop picks its row by index.
const Effect kEffects[] = {
    // Stones and tiles break on a board square: square (3, 4) at 82 x + 41 plus the board's (31, 230).
    {"rock", false, 0.2f, 0.6f, {318, 599}, "res/block/20.webp", {318, 599}, 130},
    {"ice", false, 0.2f, 0.6f, {318, 599}, "res/block/30.webp", {318, 599}, 130},
    // The clear item's blast at the board's centre.
    {"itme_boom", false, 0.8f, 1.2f, {359, 558}, "res/board/board.webp", {359, 558}, 360},
    // A coin earned, over the classic coin counter at (75, 1085).
    {"coin_get", false, 0.6f, 1.0f, {75, 1100}, "res/ingame/2classic/classic_coin.webp", {75, 1085}, 110},
    // The results screen's reward coin.
    {"classic_coin", true, 0.5f, 5.0f, {360, 535}, "res/ingame/reward_coin.webp", {360, 535}, 70},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Effect; without it a failing parameter would be printed as raw bytes.
void PrintTo(const Effect& e, std::ostream* os) { *os << e.name; }

std::string effectPath(const Effect& e, const char* extension)
{
    return std::string(TESS_BUILD_DIR) + "/res/spine/" + e.name + extension;
}

eng::RefPtr<eng::SkeletonAnimation> load(const Effect& e)
{
    return eng::SkeletonAnimation::createWithFile(effectPath(e, ".json"), effectPath(e, ".atlas"), 1.0f);
}

float durationOf(const eng::SkeletonAnimation& anim)
{
    const eng::SkeletonClip* clip = anim.getSkeletonData()->findClip("animation");
    // A missing clip gives 0, which is below every minDuration in the table and so fails the
    // timing test.
    return clip ? clip->duration : 0;
}

// A slot that still holds an attachment but has faded to alpha 0 counts as hidden, so an effect
// may end either way.
bool slotShows(const eng::SkeletonSlot& slot) { return !slot.attachment.empty() && slot.color.a > 0; }

int visibleSlots(const eng::SkeletonAnimation& anim)
{
    int n = 0;
    // The skeleton data only supplies the slot names; what shows at this moment comes from the
    // animation's own pose.
    for (const eng::SkeletonSlot& setup : anim.getSkeletonData()->getSlots())
        n += slotShows(*anim.getSlotPose(setup.name)) ? 1 : 0;
    return n;
}

// GoogleTest builds test names from this, so effect names must be unique and use only letters,
// digits and underscores.
std::string effectName(const ::testing::TestParamInfo<Effect>& info) { return info.param.name; }

class SpineEffectTest : public ::testing::TestWithParam<Effect> {
protected:
    void SetUp() override { eng::TextureCache::reset(); }
    void TearDown() override { eng::TextureCache::reset(); }
};

} // namespace

TEST_P(SpineEffectTest, LoadsWithEveryAttachmentOnItsPage)
{
    const auto anim = load(GetParam());
    ASSERT_TRUE(anim && anim->getSkeletonData()) << effectPath(GetParam(), ".json");
    eng::SkeletonData* data = anim->getSkeletonData();
    ASSERT_TRUE(data->getTexture()) << "atlas page missing";
    ASSERT_TRUE(data->findClip("animation"));
    const float pageW = static_cast<float>(data->getTexture()->getPixelsWide());
    const float pageH = static_cast<float>(data->getTexture()->getPixelsHigh());

    // Names come from the slots' initial state and from the clip's attachment keys, since a key
    // can bring in an image that no slot starts with.
    std::vector<std::string> named;
    for (const eng::SkeletonSlot& slot : data->getSlots()) named.push_back(slot.attachment);
    for (const eng::SkeletonSlotTimeline& line : data->findClip("animation")->slots)
        for (const eng::SkeletonAttachmentKey& key : line.attachment) named.push_back(key.attachment);
    for (const std::string& name : named) {
        // An empty name means that the slot shows nothing, so there is no region to look up.
        if (name.empty()) continue;
        const eng::SkeletonRegion* region = data->findRegion(name);
        ASSERT_TRUE(region) << "no region " << name;
        EXPECT_GE(region->rect.getMinX(), 0) << name;
        EXPECT_GE(region->rect.getMinY(), 0) << name;
        // The far edges may equal the page size: a region that ends exactly at the border is still
        // inside.
        EXPECT_LE(region->rect.getMaxX(), pageW) << name;
        EXPECT_LE(region->rect.getMaxY(), pageH) << name;
    }
}

TEST_P(SpineEffectTest, PlaysWithinItsTimeAndCompletesAsItShould)
{
    const Effect& e = GetParam();
    const auto anim = load(e);
    ASSERT_TRUE(anim && anim->getSkeletonData());
    const float duration = durationOf(*anim);
    EXPECT_GE(duration, e.minDuration);
    EXPECT_LE(duration, e.maxDuration);

    int completions = 0;
    // Set before playback starts, so no completion can be missed.
    anim->setCompleteListener([&](const std::string& name) {
        EXPECT_EQ(name, "animation");
        ++completions;
    });
    anim->setAnimation(0, "animation", e.loop);
    // Checked before the first update, because a blank first frame would show as a delay in the
    // game.
    EXPECT_GT(visibleSlots(*anim), 0) << "the first frame shows nothing";
    const float frame = 1.0f / 60;
    float elapsed = 0;
    int mostVisible = 0;
    // Runs well past the end: a clip of 0.6 s is stepped for about 2.3 s. A loop gets several
    // rounds, and a one-shot has time to show that it completes only once.
    while (elapsed < duration * 3 + 0.5f) {
        const int before = completions;
        anim->update(frame);
        elapsed += frame;
        mostVisible = std::max(mostVisible, visibleSlots(*anim));
        // True only in the step where the first completion arrives. The clock moves in whole
        // frames, so that step can be up to one frame after the exact end.
        if (!e.loop && before == 0 && completions == 1) {
            EXPECT_NEAR(elapsed, duration, frame) << "completed at the wrong time";
            EXPECT_EQ(visibleSlots(*anim), 0) << "the last pose still shows something";
        }
    }
    EXPECT_GT(mostVisible, 1);
    // A loop completes once per full round: a clip of 1 s runs for about 3.5 s, which truncates to
    // 3 completions.
    EXPECT_EQ(completions, e.loop ? static_cast<int>(elapsed / duration) : 1);
    EXPECT_EQ(anim->isPlaying(), e.loop);
}

INSTANTIATE_TEST_SUITE_P(Built, SpineEffectTest, ::testing::ValuesIn(kEffects), effectName);

TEST(ClassicCoinLoop, LastPoseMeetsTheFirst)
{
    eng::TextureCache::reset();
    // The other rows are one-shots, so the assertion below catches a table whose order has
    // changed.
    const Effect& coin = kEffects[4];
    ASSERT_TRUE(coin.loop);
    const auto anim = load(coin);
    ASSERT_TRUE(anim && anim->getSkeletonData());
    anim->setAnimation(0, "animation", true);
    const eng::SkeletonData* data = anim->getSkeletonData();
    // The poses are copied by value, so they keep the first frame while the update below moves the
    // animation on.
    const std::vector<eng::SkeletonBone> firstBones = [&] {
        std::vector<eng::SkeletonBone> out;
        for (const auto& b : data->getBones()) out.push_back(*anim->getBonePose(b.name));
        return out;
    }();
    std::vector<eng::SkeletonSlot> firstSlots;
    for (const auto& s : data->getSlots()) firstSlots.push_back(*anim->getSlotPose(s.name));

    // Stops just short of the end; at the full duration the loop could already have wrapped, and
    // the first pose would be compared with itself.
    anim->update(durationOf(*anim) - 0.001f);
    for (const eng::SkeletonBone& first : firstBones) {
        const eng::SkeletonBone& last = *anim->getBonePose(first.name);
        EXPECT_NEAR(last.x, first.x, 0.5) << first.name;
        EXPECT_NEAR(last.y, first.y, 0.5) << first.name;
        EXPECT_NEAR(last.scaleX, first.scaleX, 0.01) << first.name;
        EXPECT_NEAR(last.scaleY, first.scaleY, 0.01) << first.name;
        // Angles are compared the short way round: 359.5 against 0 gives a turn of 359.5, and 360
        // - 359.5 leaves a difference of 0.5 degrees.
        const float turn = std::fmod(std::fabs(last.rotation - first.rotation), 360.0f);
        EXPECT_LT(std::min(turn, 360 - turn), 1.0f) << first.name;
    }
    for (const eng::SkeletonSlot& first : firstSlots) {
        const eng::SkeletonSlot& last = *anim->getSlotPose(first.name);
        EXPECT_EQ(last.attachment, first.attachment) << first.name;
        EXPECT_TRUE(colorNear(last.color, first.color, 3)) << first.name;
    }
}

// Draws each effect over its underlay on the game's background and compares with the frame
// without the effect.
class SpineRenderTest : public HeadlessRenderFixture, public ::testing::WithParamInterface<Effect> {
protected:
    void SetUp() override
    {
        eng::TextureCache::reset();
        // Has to come before the sprites below, which are named by paths relative to the build
        // tree.
        eng::FileUtils::getInstance()->addSearchPath(TESS_BUILD_DIR);
        open(720, 1280);
        scene = eng::RefPtr<eng::Node>(new eng::Node());
        // The background is optional, as it is the same in the reference and in the compared
        // frames. The underlay is required.
        if (auto bg = eng::Sprite::create("res/ingame/bg.webp")) {
            bg->setPosition(eng::Vec2(360, 640));
            scene->addChild(bg);
        }
        const auto under = eng::Sprite::create(GetParam().underlay);
        ASSERT_TRUE(under) << GetParam().underlay;
        under->setPosition(GetParam().underlayPosition);
        scene->addChild(under);
        // Taken last, when the scene is complete but holds no effect yet; later differences
        // therefore come from the effect alone.
        reference = frame();
    }
    void TearDown() override
    {
        // The nodes are released first, before the texture cache is emptied and before the base
        // class does its own teardown.
        scene = nullptr;
        eng::TextureCache::reset();
        eng::FileUtils::reset();
        HeadlessRenderFixture::TearDown();
    }

    // Draws the scene as it stands and returns the screen as RGBA bytes. It does not advance time,
    // so the caller updates the animation between frames.
    std::vector<uint8_t> frame()
    {
        eng::RenderQueue queue;
        scene->visit(queue, eng::AffineTransform::identity(), 255);
        queue.finish();
        backend->render(queue, eng::Size(720, 1280), {0, 0, 0, 255});
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(backend->readPixels(rgba, w, h));
        return rgba;
    }

    // Counts pixels, not channels: the inner loop stops at the first colour channel that is off by
    // more than 16. Smaller differences count as equal, and alpha is ignored.
    static int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        int n = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(a[i + c] - b[i + c]) > 16) {
                    ++n;
                    break;
                }
        return n;
    }

    // The square around the effect's position, top row first, clamped to the screen.
    void saveCrop(const std::vector<uint8_t>& rgba, const std::string& path) const
    {
        const Effect& e = GetParam();
        // Image rows run downwards while positions run upwards, so y is flipped. For "rock", 1280
        // - 599 -/+ 130 gives rows 551 to 811, and columns 188 to 448. For "coin_get", 75 - 110 is
        // negative and is clamped to 0, so its crop is narrower than it is high.
        const int x0 = std::max(0, static_cast<int>(e.position.x - e.cropHalf));
        const int x1 = std::min(720, static_cast<int>(e.position.x + e.cropHalf));
        const int y0 = std::max(0, static_cast<int>(1280 - e.position.y - e.cropHalf));
        const int y1 = std::min(1280, static_cast<int>(1280 - e.position.y + e.cropHalf));
        std::vector<uint8_t> crop;
        // Copies one row at a time, at 4 bytes per pixel in rows of 720.
        for (int y = y0; y < y1; ++y)
            crop.insert(crop.end(), rgba.begin() + (y * 720 + x0) * 4, rgba.begin() + (y * 720 + x1) * 4);
        EXPECT_TRUE(eng::writePng(crop, x1 - x0, y1 - y0, path)) << path;
    }

    eng::RefPtr<eng::Node> scene;
    std::vector<uint8_t> reference;
};

TEST_P(SpineRenderTest, DrawsFromItsPageAndLeavesNothingBehind)
{
    const Effect& e = GetParam();
    const auto anim = load(e);
    ASSERT_TRUE(anim && anim->getSkeletonData());
    anim->setPosition(e.position);
    scene->addChild(anim);
    anim->setAnimation(0, "animation", e.loop);
    const float duration = durationOf(*anim);
    // Saving frames is optional and does not affect the checks; each effect gets a folder of its
    // own.
    const char* framesDir = std::getenv("TESS_SPINE_FRAMES");
    if (framesDir) std::filesystem::create_directories(std::string(framesDir) + "/" + e.name);

    constexpr int kSteps = 8;
    int most = 0;
    // Eight steps give nine frames, the first at time 0. The eighth step is cut to 0.999 of its
    // length, so the ninth frame shows the moment just before the end: with a clip of 0.8 s it is
    // drawn at 0.7999 s. A full step could already have wrapped a loop or finished a one-shot.
    for (int i = 0; i <= kSteps; ++i) {
        const std::vector<uint8_t> rgba = frame();
        // The largest difference is kept, since an effect may be faint at its start and near its
        // end.
        most = std::max(most, differing(rgba, reference));
        if (framesDir) saveCrop(rgba, std::string(framesDir) + "/" + e.name + "/" + std::to_string(i) + ".png");
        anim->update(duration / kSteps * (i == kSteps - 1 ? 0.999f : 1.0f));
    }
    EXPECT_GT(most, 150) << "the effect hardly shows";
    if (!e.loop) {
        // The last step of the loop has already passed the end; the extra time makes sure that the
        // final pose is the one drawn.
        anim->update(0.1f);
        EXPECT_EQ(differing(frame(), reference), 0) << "something stays on screen after the end";
    }
}

// The prefix can be the same as above because the full suite name includes the fixture, as in
// Built/SpineRenderTest.
INSTANTIATE_TEST_SUITE_P(Built, SpineRenderTest, ::testing::ValuesIn(kEffects), effectName);
