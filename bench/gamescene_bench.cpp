// The versus game screen's frame while a six-line clear plays out (cell pops, ripple flashes and
// fades, board shake, score and attack numbers, stone and ice breaks) with the match clock
// running: actions, timers and the draw list alone, and the same frame drawn headless by our
// GLES2Backend. Each clear is set up anew outside the timed region once its effects are over.
// The first clear is a new game's first drop: its slowest frame and the images its frames had to
// read are shown on their own.
#include <GLES2/gl2.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <stdlib.h>
#include <string>
#include "core/GameManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextureCache.h"
#include "gameplay/GamePartRegistry.h"
#include "gameplay/GameParts.h"
#include "gameplay/GameScene.h"
#include "gameplay/rules/Square.h"
#include "gameplay/versus/VersusMode.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kSixLinePiece = 391; // 3 x 3, anchored on its centre
constexpr int kMaxEffectFrames = 300;

// A six-line clear is worth more than a whole versus life, so the opponent would lose on the next
// frame and the clock would stop. Each attack goes out as one point instead: the match, and with
// it the clock, runs on through the effects.
class RunningMatch : public VersusMode {
public:
    void onDrop(GameScene& scene, const tess::rules::DropResult& drop) override
    {
        tess::rules::DropResult onePoint = drop;
        onePoint.gain = 1;
        VersusMode::onDrop(scene, onePoint);
    }
};

std::unique_ptr<GamePart> createRunningMatch(GameScene&)
{
    if (!GameManager::getInstance()->isCorrectMode(GameScene::kModeMulti)) return nullptr;
    return std::make_unique<RunningMatch>();
}

eng::Director* director() { return eng::Director::getInstance(); }

// Process-wide set-up of what the program sets up before a versus game opens.
void wireVersusGame()
{
    static char dataDir[] = "/tmp/tessaroo-gamebench-XXXXXX";
    static const bool made = mkdtemp(dataDir) != nullptr;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setSearchPaths({std::string(TESS_BUILD_DIR) + "/"});
    if (made) files->setWritablePath(std::string(dataDir) + "/");
    eng::AudioEngine::getInstance()->init();
    GamePartRegistry::reset();
    registerGameParts();
    // The start popup's countdown is skipped: the clock is started directly.
    VersusMode::setStartPopupHook([](GameScene&) -> eng::RefPtr<eng::Node> { return nullptr; });
    GamePartRegistry::add(&createRunningMatch);
    GameManager::getInstance()->setGameMode(GameScene::kModeMulti);
    director()->setDesignResolutionSize(720, 1280);
}

// One versus screen whose drop clears rows 0-2 and columns 0-2; the lines hold a stone that
// breaks, a stone that survives and an iced tile that cracks when the break art is there.
class SixLineClear {
public:
    // False when the screen cannot be built or the drop did not clear six lines.
    bool start()
    {
        _root = GameScene::createScene();
        if (!_root) return false;
        director()->runWithScene(_root);
        _game = dynamic_cast<GameScene*>(_root->getChildren().front().get());
        if (!_game) return false;
        for (int i = 0; i < 24; ++i) director()->mainLoop(kFrame); // enter, tray slides in
        VersusMode* versus = VersusMode::find(*_game);
        if (!versus) return false;
        versus->startMulti(*_game);
        director()->mainLoop(kFrame);
        fillAroundHole();
        _restActions = director()->getActionManager()->getNumberOfRunningActions();
        _restChildren = _game->getChildrenCount();
        _game->getCandidate(0)->createBlock(kSixLinePiece);
        // The set-up frames' drawing is done before the timed frames start, not charged to the first.
        if (eng::RenderBackend* backend = director()->getRenderBackend()) backend->finishDrawing();
        return versus->isRunning();
    }

    // The drop, as the touch that ends it runs it in a frame; false when it did not clear six lines.
    bool drop()
    {
        _game->setDropBlock(_game->getCandidate(0), eng::Vec2(1, 1));
        return _game->board().at(7, 0).value == tess::rules::kEmpty &&
               _game->board().at(0, 7).value == tess::rules::kEmpty;
    }

    bool effectsRunning() const
    {
        return director()->getActionManager()->getNumberOfRunningActions() > _restActions ||
               _game->getChildrenCount() > _restChildren;
    }

    bool clockRunning() const
    {
        const VersusMode* versus = VersusMode::find(*_game);
        return versus && versus->isRunning();
    }

private:
    void fillAroundHole()
    {
        const bool breakArt = eng::FileUtils::getInstance()->isFileExist("res/spine/rock.json") &&
                              eng::FileUtils::getInstance()->isFileExist("res/spine/ice.json");
        tess::rules::Board& board = _game->board();
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                if ((x < 3) == (y < 3)) continue; // the hole, and the squares off the lines
                board.at(x, y).setBlock((1 + (x + y) % 7) * 100);
            }
        if (breakArt) {
            board.at(5, 1).setBlock(tess::rules::kStone, 1);
            board.at(1, 6).setBlock(tess::rules::kStone, 2);
            board.at(6, 2).setBlock(tess::rules::kTile, 2);
            board.at(6, 2).setBlock(400); // a cell lying on the tile keeps the tile's life
        }
        _game->refreshBoard();
    }

    eng::RefPtr<eng::Scene> _root;
    GameScene* _game = nullptr;
    size_t _restActions = 0;
    size_t _restChildren = 0;
};

// Times frames at 1/60 s; `frame` runs one, the first of each clear after the drop. A new clear is
// set up, untimed, when one ends.
template <class Frame>
void runClears(benchmark::State& state, Frame frame)
{
    SixLineClear clear;
    if (!clear.start()) {
        state.SkipWithError("the six-line clear could not be set up");
        return;
    }
    int64_t clears = 0, clearFrames = 0, stoppedClock = 0;
    int framesThisClear = 0;
    const size_t decodesBefore = eng::TextureCache::getInstance()->getDecodeCount();
    size_t firstDropDecodes = 0;
    double slowestMs = 0, firstDropSlowestMs = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        if (framesThisClear == 0 && !clear.drop()) {
            state.SkipWithError("the drop did not clear six lines");
            break;
        }
        frame();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
        slowestMs = std::max(slowestMs, took.count());
        if (clears == 0) {
            firstDropSlowestMs = slowestMs;
            firstDropDecodes = eng::TextureCache::getInstance()->getDecodeCount() - decodesBefore;
        }
        if (++framesThisClear < kMaxEffectFrames && clear.effectsRunning()) continue;
        state.PauseTiming();
        if (!clear.clockRunning()) ++stoppedClock;
        ++clears;
        clearFrames += framesThisClear;
        if (!clear.start()) {
            state.SkipWithError("the six-line clear could not be set up again");
            state.ResumeTiming();
            break;
        }
        framesThisClear = 0;
        state.ResumeTiming();
    }
    if (clears > 0) state.counters["frames_per_clear"] = static_cast<double>(clearFrames) / static_cast<double>(clears);
    state.counters["slowest_frame_ms"] = slowestMs;
    state.counters["first_drop_slowest_ms"] = firstDropSlowestMs;
    state.counters["first_drop_images_read"] = static_cast<double>(firstDropDecodes);
    state.counters["clock_stopped"] = static_cast<double>(stoppedClock);
}

void tearDown()
{
    eng::Director::destroyInstance();
    eng::TextureCache::reset();
}

void BM_GameSceneFrame(benchmark::State& state)
{
    wireVersusGame();
    size_t maxBatches = 0;
    runClears(state, [&] {
        director()->mainLoop(kFrame);
        director()->buildDrawList();
        maxBatches = std::max(maxBatches, director()->getRenderQueue().batches().size());
    });
    state.counters["batches_max"] = static_cast<double>(maxBatches);
    tearDown();
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond)->MinTime(1);

void BM_GameSceneFrameDrawn(benchmark::State& state)
{
    auto window = eng::Window::open({"bench", 720, 1280, true});
    auto backend = window ? eng::GLES2Backend::create() : nullptr;
    if (!backend) {
        state.SkipWithError("no offscreen GL ES context");
        return;
    }
    wireVersusGame();
    eng::TextureCache::reset(); // textures made without a backend are sizes only
    director()->setRenderBackend(backend.get());
    int maxDrawCalls = 0;
    runClears(state, [&] {
        director()->mainLoop(kFrame);
        glFinish();
        maxDrawCalls = std::max(maxDrawCalls, backend->getLastDrawCalls());
    });
    state.counters["draw_calls_max"] = maxDrawCalls;
    // GL objects go while the context lives.
    tearDown();
    backend.reset();
}
// llvmpipe draws on its own threads: wall time is the figure.
BENCHMARK(BM_GameSceneFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

BENCHMARK_MAIN();
