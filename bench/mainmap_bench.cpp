// The stage map's frame while a fling coasts (map scroll, button rows renumbered as they wrap,
// the menu panel above): actions, timers and the draw list, no drawing. A fast drag starts each
// fling, untimed, once the last one has come to rest; the direction alternates so the map stays
// clear of its ends.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <string>
#include "core/PlayerInfo.h"
#include "core/StringUtil.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Scene.h"
#include "engine/render/TextureCache.h"
#include "menus/MainScene.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kClearLevel = 500; // the middle of the map
// Between button columns 0 and 1, so the drag presses no button.
constexpr float kDragX = 153;
constexpr float kDragStep = 80; // map units per touch move: a fast flick
constexpr int kDragMoves = 4;

eng::Director* director() { return eng::Director::getInstance(); }

void setUpProgram()
{
    static char dataDir[] = "/tmp/tessaroo-mapbench-XXXXXX";
    static const bool made = mkdtemp(dataDir) != nullptr;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setSearchPaths({std::string(TESS_BUILD_DIR) + "/"});
    if (made) {
        files->setWritablePath(std::string(dataDir) + "/");
        eng::KeyValueStore::setPath(std::string(dataDir) + "/store.sqlite");
    }
    director()->setDesignResolutionSize(720, 1280);
    StringUtil::getInstance()->loadTxt("en");
    PlayerInfo::getInstance()->setClearLevel(kClearLevel);
}

MainScene* findMap(const eng::Scene& scene)
{
    for (const auto& child : scene.getChildren())
        if (auto* map = dynamic_cast<MainScene*>(child.get())) return map;
    return nullptr;
}

// Drags the map by kDragMoves fast steps, up or down, and lets go.
void fling(bool up)
{
    eng::EventDispatcher* touches = director()->getEventDispatcher();
    float y = up ? 450 : 850;
    touches->dispatchTouchBegan(0, {kDragX, y});
    for (int i = 0; i < kDragMoves; ++i) {
        y += up ? kDragStep : -kDragStep;
        touches->dispatchTouchMoved(0, {kDragX, y});
    }
    touches->dispatchTouchEnded(0, {kDragX, y});
}

bool coasting(const MainScene& map) { return map.getVelocity() != 0 || map.isPastStart() || map.isPastEnd(); }

void BM_MainMapFling(benchmark::State& state)
{
    setUpProgram();
    eng::RefPtr<eng::Scene> scene = MainScene::createScene();
    MainScene* map = scene ? findMap(*scene) : nullptr;
    if (!map) {
        state.SkipWithError("the stage map could not be built");
        return;
    }
    director()->runWithScene(scene);
    director()->mainLoop(kFrame);
    bool up = true;
    fling(up);
    int64_t flings = 1, frames = 0, renumbered = 0;
    int baseRow = map->getBaseRow();
    size_t maxBatches = 0;
    for (auto _ : state) {
        director()->mainLoop(kFrame);
        director()->buildDrawList();
        maxBatches = std::max(maxBatches, director()->getRenderQueue().batches().size());
        ++frames;
        if (map->getBaseRow() != baseRow) {
            baseRow = map->getBaseRow();
            ++renumbered;
        }
        if (coasting(*map)) continue;
        state.PauseTiming();
        up = !up;
        fling(up);
        ++flings;
        state.ResumeTiming();
    }
    state.counters["frames_per_fling"] = static_cast<double>(frames) / static_cast<double>(flings);
    state.counters["rows_wrapped_per_fling"] = static_cast<double>(renumbered) / static_cast<double>(flings);
    state.counters["batches_max"] = static_cast<double>(maxBatches);
    scene = nullptr;
    eng::Director::destroyInstance();
    eng::TextureCache::reset();
}
BENCHMARK(BM_MainMapFling)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
