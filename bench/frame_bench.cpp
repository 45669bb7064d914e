// One frame of the engine without drawing: actions, timers, transforms and the draw list of
// 2,000 sprite-like nodes nested three deep, 500 of them running an endless action.
#include <benchmark/benchmark.h>
#include "engine/actions/Action.h"
#include "engine/actions/Repeat.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureFactory.h"

namespace {

// 20 x 10 x 10 gives 2,000 leaves, and every fourth one moves, which gives 500 actions. The
// assertion near the end ties these numbers together.
constexpr int kGroups = 20, kRows = 10, kLeaves = 10, kActions = 500;

// Draws one textured quad of its content size, as a sprite does.
class QuadNode : public eng::Node {
public:
    // Not owned: the benchmark's own texture reference must outlive the drawing.
    const eng::Texture2D* texture = nullptr;
    void draw(eng::RenderQueue& queue, const eng::AffineTransform& world, uint8_t opacity) override
    {
        eng::Vertex v[4];
        // The quad is built from the local content size and placed by the world transform, so each
        // leaf costs transform and vertex work as a sprite would.
        eng::makeQuad(v, world, eng::Rect(0, 0, _contentSize.width, _contentSize.height),
                      eng::Color4B(_color, opacity));
        eng::DrawState state;
        state.texture = texture;
        state.program = _program.get();
        state.scissor = queue.currentScissor();
        queue.addQuad(state, getGlobalZOrder(), v);
    }
};

// Turns its target once a second.
class Spin : public eng::ActionInterval {
public:
    Spin() : ActionInterval(1) {}
    eng::RefPtr<eng::Action> clone() const override { return eng::RefPtr<eng::Action>(new Spin()); }
    // Sets an absolute angle from the progress, so 0.25 gives 90 degrees and repeats don't add up
    // rounding errors.
    void update(float progress) override { _target->setRotation(progress * 360); }
};

void BM_Frame(benchmark::State& state)
{
    eng::Director* director = eng::Director::getInstance();
    const uint8_t px[4] = {255, 255, 255, 255};
    // All leaves share this one-pixel white texture, so no image file is needed.
    auto texture = eng::createTextureFromPixels(px, 1, 1);
    auto scene = eng::Scene::create();
    int leafIndex = 0;
    for (int g = 0; g < kGroups; ++g) {
        auto group = eng::Node::create();
        group->setPosition(static_cast<float>(g * 30), 0);
        scene->addChild(group);
        for (int r = 0; r < kRows; ++r) {
            auto row = eng::Node::create();
            row->setPosition(0, static_cast<float>(r * 100));
            group->addChild(row);
            // leafIndex runs on across rows and groups instead of restarting, which lets the
            // modulo test below pick exactly a quarter of all leaves.
            for (int l = 0; l < kLeaves; ++l, ++leafIndex) {
                eng::RefPtr<QuadNode> leaf(new QuadNode());
                leaf->texture = texture.get();
                leaf->setContentSize({82, 82});
                leaf->setAnchorPoint({0.5f, 0.5f});
                leaf->setPosition(static_cast<float>(l * 70), 0);
                row->addChild(leaf);
                // Spread the moving ones over the whole tree.
                if (leafIndex % 4 == 0) leaf->runAction(eng::RepeatForever::create(eng::RefPtr<Spin>(new Spin())));
            }
        }
    }
    director->runWithScene(scene);
    // Runs before the timed loop, so the cost of entering the scene is not measured.
    director->mainLoop(1.0f / 60); // enters the scene

    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
        director->buildDrawList();
        // Marks the vertex data as used, so the compiler can't drop the work that produced it.
        benchmark::DoNotOptimize(director->getRenderQueue().vertices().data());
    }
    // Counts leaves only; the 20 groups and 200 rows above them are also walked but not included.
    state.counters["nodes"] = static_cast<double>(leafIndex);
    // The counters must be read before the director is destroyed below.
    state.counters["actions"] = static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    state.counters["batches"] = static_cast<double>(director->getRenderQueue().batches().size());
    // Drops the local scene reference first, so it doesn't outlive the director.
    scene = nullptr;
    eng::Director::destroyInstance();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

} // namespace

// Changing one constant without the others fails the build, so the action count can't drift from
// the tree size.
static_assert(kGroups * kRows * kLeaves == 2000 && kGroups * kRows * kLeaves / 4 == kActions);

BENCHMARK_MAIN();
