// Promotion images from a hostile feed: how long refusing an image that declares a huge size
// takes and how much memory the process peaks at; and the frame loop's longest frame while
// downloaded images are checked and written in the background.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <sys/resource.h>
#include <thread>
#include <vector>
#include "engine/director/Director.h"
#include "engine/io/BackgroundJobs.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Screenshot.h"
#include "menus/PromoImageCache.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/DeclaredImages.h"

namespace {

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void refuse(benchmark::State& state, const std::string& bytes)
{
    for (auto _ : state) benchmark::DoNotOptimize(PromoImageCache::isImage(bytes));
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_RefusePng30000(benchmark::State& state) { refuse(state, declared_images::png(30000, 30000, 875 * 1024)); }
void BM_RefuseWebp16384(benchmark::State& state) { refuse(state, declared_images::webpLossless(16384, 16384)); }

// A real image at the side cap, for scale: what an accepted image costs to check.
std::string noisyPng(int side, const TempDir& dir)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    const std::string path = dir.path() + "real.png";
    eng::writePng(rgba, side, side, path);
    return eng::FileUtils::getInstance()->getDataFromFile(path);
}

void BM_CheckRealPng1024(benchmark::State& state)
{
    const TempDir dir;
    const std::string bytes = noisyPng(1024, dir);
    for (auto _ : state) benchmark::DoNotOptimize(PromoImageCache::isImage(bytes));
    state.counters["peak_MB"] = peakMegabytes();
}

// Sixteen downloads finish at once, a 1024 x 1024 image each: the time until all are checked
// and written, and the longest frame meanwhile.
void BM_FramesWhileSixteenImagesAreStored(benchmark::State& state)
{
    const TempDir dir;
    eng::FileUtils::getInstance()->setWritablePath(dir.path());
    const std::string bytes = noisyPng(1024, dir);
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(eng::Scene::create());
    director->mainLoop(1.0f / 60);
    double longest = 0;
    for (auto _ : state) {
        int left = 16;
        for (int i = 0; i < 16; ++i) {
            const std::string url = "http://h/img" + std::to_string(i) + ".png";
            eng::BackgroundJobs::getInstance()->post([url, &bytes, &left]() -> eng::BackgroundJobs::Then {
                PromoImageCache::store(PromoImageCache::pathFor(url), bytes);
                return [&left] { --left; };
            });
        }
        while (left > 0) {
            const auto start = std::chrono::steady_clock::now();
            director->mainLoop(1.0f / 60);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            longest = std::max(longest, took.count());
            // Paced like a frame loop, so the writer's thread gets its share of a loaded machine.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    state.counters["longest_frame_ms"] = longest;
    eng::Director::destroyInstance();
    eng::BackgroundJobs::reset();
    eng::FileUtils::reset();
}

BENCHMARK(BM_RefusePng30000);
BENCHMARK(BM_RefuseWebp16384);
BENCHMARK(BM_CheckRealPng1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramesWhileSixteenImagesAreStored)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
