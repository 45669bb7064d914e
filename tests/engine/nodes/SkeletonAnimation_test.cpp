/*
 * Plays a small skeleton through the director's real main loop and checks three results: the poses
 * of its bones and slots, the completion callbacks, and the quads it emits. The fixture writes the
 * skeleton, atlas and page image into a temp directory and runs a scene, because playback advances
 * only for a node on that scene while `step` feeds time in. The listener set by `makeOnStage`
 * collects finished names in `completions`. The drawing checks visit the node with a queue of
 * their own, after stepping has fixed the pose.
 */
#include "engine/nodes/SkeletonAnimation.h"
#include <gtest/gtest.h>
#include <SDL2/SDL_image.h>
#include <string>
#include <vector>
#include "engine/director/Director.h"
#include "engine/io/TempDir.h"
#include "engine/nodes/Scene.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TextureCache.h"

using namespace eng;

namespace {

// One arm bone under a root, turning 90 degrees and sliding (10, 20) over one second, its slot
// fading out and switching region at half time.
const char* kSkeleton = R"({
  "bones": [ {"name": "root"},
             {"name": "arm", "parent": "root", "x": 10, "y": 0} ],
  "slots": [ {"name": "armSlot", "bone": "arm", "attachment": "arm", "color": [255, 255, 255, 255]} ],
  "animations": {
    "animation": { "duration": 1.0,
      "bones": { "arm": { "rotate": [[0, 0], [1, 90]], "translate": [[0, 0, 0], [1, 10, 20]] } },
      "slots": { "armSlot": { "color": [[0, 255, 255, 255, 255], [1, 255, 255, 255, 0]],
                              "attachment": [[0.5, "hand"]] } } },
    "short": { "duration": 0.5, "bones": { "arm": { "rotate": [[0, 0], [0.5, -30]] } } }
  }
})";

// Each region line gives a name, x, y, width and height, then an optional offset from the bone:
// `arm` sits 2 units to the right of its bone, while `hand` has no offset.
const char* kAtlas = "# page, then regions\npage.png\narm 0 0 16 8 2 0\nhand 16 0 8 8\n";

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both regions fit in 32 x 16, since `hand` ends at x = 24. The pixels are left unpainted
        // because the tests here look only at poses and geometry.
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(page, nullptr);
        // The name must match the page line in the atlas, and the file lies beside it.
        ASSERT_EQ(IMG_SavePNG(page, (dir.path() + "page.png").c_str()), 0);
        SDL_FreeSurface(page);
        json = dir.write("fx.json", kSkeleton);
        atlas = dir.write("fx.atlas", kAtlas);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        // Gives up the fixture's own count on the scene before the director goes, and empties the
        // texture cache last, after the nodes that drew from it.
        scene = nullptr;
        Director::destroyInstance();
        TextureCache::reset();
    }

    RefPtr<SkeletonAnimation> makeOnStage(float scale = 1)
    {
        auto skeleton = SkeletonAnimation::createWithFile(json, atlas, scale);
        scene->addChild(skeleton);
        skeleton->setCompleteListener([this](const std::string& name) { completions.push_back(name); });
        return skeleton;
    }

    // Runs `frames` updates of `dt` seconds each. The tests pass sums of quarter seconds, which
    // are exact in binary, so repeated steps land on key times without drift.
    static void step(float dt, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(dt);
    }

    TempDir dir;
    std::string json, atlas;
    RefPtr<Scene> scene;
    std::vector<std::string> completions;
};

// Centre of the first drawn quad, in the node's parent space.
Vec2 quadCentre(SkeletonAnimation* node)
{
    // Vertices 0 and 5 are opposite corners of the quad, so their midpoint is its centre even when
    // the quad is rotated. With no quad drawn the result is a far-off point, which fails the
    // comparison instead of reading past the end.
    RenderQueue queue;
    node->visit(queue, AffineTransform::identity(), 255);
    queue.finish();
    if (queue.vertices().size() < 6) return {-1e6f, -1e6f};
    const auto& v = queue.vertices();
    return Vec2((v[0].x + v[5].x) / 2, (v[0].y + v[5].y) / 2);
}

} // namespace

TEST_F(SkeletonAnimationTest, BoneFollowsKeysWithLinearInterpolation)
{
    // The translate keys add to the setup position (10, 0). At 0.25 s that gives x = 10 + 10 *
    // 0.25 = 12.5, y = 20 * 0.25 = 5 and a rotation of 90 * 0.25 = 22.5.
    struct Case {
        float elapsed, rotation, x, y;
    };
    // Held at the last key once the one-shot has ended.
    const Case cases[] = {{0.25f, 22.5f, 12.5f, 5}, {0.5f, 45, 15, 10}, {1.0f, 90, 20, 20}, {2.0f, 90, 20, 20}};
    // A fresh node for each case gets its whole time in one update, so the 2 s case also jumps
    // past the end in a single step.
    for (const Case& c : cases) {
        auto skeleton = makeOnStage();
        skeleton->setAnimation(0, "animation", false);
        step(c.elapsed);
        const SkeletonBone* arm = skeleton->getBonePose("arm");
        ASSERT_NE(arm, nullptr);
        EXPECT_FLOAT_EQ(arm->rotation, c.rotation) << c.elapsed;
        EXPECT_FLOAT_EQ(arm->x, c.x) << c.elapsed;
        EXPECT_FLOAT_EQ(arm->y, c.y) << c.elapsed;
        skeleton->removeFromParent();
    }
}

TEST_F(SkeletonAnimationTest, SlotColourAndAttachmentFollowTheirKeys)
{
    auto skeleton = makeOnStage();
    skeleton->setAnimation(0, "animation", false);
    // Before the first attachment key at 0.5 s the setup attachment stays. Alpha is a quarter of
    // the way from 255 to 0: 191.25, stored as 191.
    step(0.25f);
    EXPECT_EQ(skeleton->getSlotPose("armSlot")->attachment, "arm");
    EXPECT_EQ(skeleton->getSlotPose("armSlot")->color.a, 191);
    // Exactly at 0.5 s the key already applies; it is not held back until a later update.
    step(0.25f);
    EXPECT_EQ(skeleton->getSlotPose("armSlot")->attachment, "hand");
}

TEST_F(SkeletonAnimationTest, OneShotCompletesExactlyOnceAtItsEnd)
{
    auto skeleton = makeOnStage();
    skeleton->setAnimation(0, "animation", false);
    EXPECT_TRUE(skeleton->isPlaying());
    // Three steps reach 0.75 s, short of the end; the fourth lands exactly on 1.0 s. The eight
    // after that cover two more seconds and must not report again.
    step(0.25f, 3);
    EXPECT_TRUE(completions.empty());
    step(0.25f);
    EXPECT_EQ(completions, std::vector<std::string>{"animation"});
    step(0.25f, 8);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_FALSE(skeleton->isPlaying());
}

TEST_F(SkeletonAnimationTest, LoopCompletesOncePerPass)
{
    auto skeleton = makeOnStage();
    skeleton->setAnimation(0, "animation", true);
    step(0.25f, 12);
    EXPECT_EQ(completions.size(), 3u);
    EXPECT_TRUE(skeleton->isPlaying());
    // The loop restarts from the leftover time: 3.25 s in is a quarter into the fourth pass.
    step(0.25f);
    EXPECT_FLOAT_EQ(skeleton->getBonePose("arm")->rotation, 22.5f);
}

TEST_F(SkeletonAnimationTest, QueuedAnimationStartsWithTheLeftoverTime)
{
    auto skeleton = makeOnStage();
    skeleton->setAnimation(0, "short", false);
    skeleton->addAnimation(0, "animation", false);
    // `short` uses 0.5 s of the step and the remaining 0.25 s goes to the queued animation, hence
    // 22.5 degrees. Starting it from zero would leave the arm at 0.
    step(0.75f);
    EXPECT_EQ(completions, std::vector<std::string>{"short"});
    EXPECT_EQ(skeleton->getCurrentAnimation(0), "animation");
    EXPECT_FLOAT_EQ(skeleton->getBonePose("arm")->rotation, 22.5f);
}

TEST_F(SkeletonAnimationTest, ListenerMayRemoveTheNode)
{
    auto skeleton = makeOnStage();
    SkeletonAnimation* raw = skeleton.get();
    int calls = 0;
    // The lambda captures a plain pointer: a counted one would let the node keep itself alive
    // through its own listener. Removing the node here gives up the scene's count in the middle of
    // the node's update, which still has to finish.
    raw->setCompleteListener([&calls, raw](const std::string&) {
        ++calls;
        raw->removeFromParent();
    });
    raw->setAnimation(0, "short", false);
    skeleton = nullptr; // the scene holds the only count now
    step(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SkeletonAnimationTest, UnknownNameChangesNothingButAOneShotStillCompletes)
{
    auto skeleton = makeOnStage();
    // A looping unknown name has no end to report, so it stays silent however long it runs.
    skeleton->setAnimation(0, "nope", true);
    step(0.25f, 4);
    EXPECT_TRUE(completions.empty());
    EXPECT_FALSE(skeleton->isPlaying());

    skeleton->setAnimation(0, "nope", false);
    EXPECT_TRUE(completions.empty()) << "completion comes with the next update, after the caller set its listener";
    // Two updates, one completion: the unknown one-shot ends on the first and is not reported
    // again. The arm keeps its setup rotation of 0.
    step(0.25f, 2);
    EXPECT_EQ(completions, std::vector<std::string>{"nope"});
    EXPECT_FLOAT_EQ(skeleton->getBonePose("arm")->rotation, 0);
}

TEST_F(SkeletonAnimationTest, DrawsEachSlotRegionOnItsBoneScaled)
{
    auto skeleton = makeOnStage(2);
    // Setup pose: bone at (20, 0), region centred 2 * (2, 0) further right.
    Vec2 c = quadCentre(skeleton);
    EXPECT_NEAR(c.x, 24, 1e-3);
    EXPECT_NEAR(c.y, 0, 1e-3);

    skeleton->setAnimation(0, "short", false);
    // Both tracks turn the same bone. Track 0 alone would give -30 * 0.5 = -15 degrees at this
    // time.
    skeleton->setAnimation(1, "animation", false);
    step(0.25f);
    // Track 1 overrides track 0's rotation: 22.5 degrees clockwise; the slide is scaled too.
    EXPECT_FLOAT_EQ(skeleton->getBonePose("arm")->rotation, 22.5f);
    // Pose rotation counts clockwise, while `cos` and `sin` expect counter-clockwise angles, so
    // the sign is turned round.
    const float rad = -22.5f * 3.14159265f / 180;
    c = quadCentre(skeleton);
    // The bone is at 2 * (12.5, 5) = (25, 10). The scaled offset of 4 turns with it, putting the
    // centre near (28.70, 8.47).
    EXPECT_NEAR(c.x, 25 + 4 * std::cos(rad), 1e-3);
    EXPECT_NEAR(c.y, 10 + 4 * std::sin(rad), 1e-3);
}

TEST_F(SkeletonAnimationTest, DamagedOrMissingFilesGiveASafeEmptyNode)
{
    // The inputs range from broken syntax to valid JSON with the wrong shapes: a bone that is its
    // own parent, a slot on a bone that does not exist, a negative duration, keys of the wrong
    // length or type, and arrays nested 5000 deep.
    const std::string damaged[] = {
        "",
        "{",
        "[1, 2]",
        R"({"bones": 5})",
        R"({"bones": [{"name": "a", "parent": "a", "x": "far"}, 3, {"name": 7}],
            "slots": [{"name": "s", "bone": "ghost"}, {"name": "t", "bone": "a", "color": [1, 2]}],
            "animations": {"animation": {"duration": -4, "bones": {"a": {"rotate": [[0], "x", [1, 2, 3]]}},
                                         "slots": {"t": {"attachment": [[0, 5], ["x", "y"]]}}}}})",
        std::string(5000, '['),
    };
    for (const std::string& text : damaged) {
        const std::string path = dir.write("bad.json", text);
        auto skeleton = SkeletonAnimation::createWithFile(path, dir.path() + "missing.atlas", 1);
        ASSERT_TRUE(skeleton);
        scene->addChild(skeleton);
        int calls = 0;
        skeleton->setCompleteListener([&calls](const std::string&) { ++calls; });
        skeleton->setAnimation(0, "animation", false);
        step(0.5f, 2);
        // Game code may wait for the callback, so a one-shot on a broken skeleton still reports
        // once, and the second update adds nothing.
        EXPECT_EQ(calls, 1) << text.substr(0, 40);
        RenderQueue queue;
        skeleton->visit(queue, AffineTransform::identity(), 255);
        EXPECT_EQ(queue.commandCount(), 0u);
        skeleton->removeFromParent();
    }
    // The reverse case: the atlas is good and only the skeleton is absent. A node is still
    // created, and looking up a bone gives null.
    auto missing = SkeletonAnimation::createWithFile(dir.path() + "none.json", atlas, 1);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getBonePose("arm"), nullptr);
}
