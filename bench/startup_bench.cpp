// Process start to the first headless frame: the program with --headless and no script draws one
// frame and exits, so a whole run bounds that time from above.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

bool runOnce(const char* dataDir)
{
    std::string app = TESS_APP_PATH;
    std::string dataArg = dataDir;
    char headless[] = "--headless";
    char dataOpt[] = "--data-dir";
    char* argv[] = {app.data(), headless, dataOpt, dataArg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, app.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartToFirstHeadlessFrame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char dir[] = "/tmp/tessaroo-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temp dir");
        return;
    }
    runOnce(dir); // warm the file cache and the shader cache, as a second launch would be
    for (auto _ : state) {
        if (!runOnce(dir)) {
            state.SkipWithError("the program failed");
            return;
        }
    }
}
BENCHMARK(BM_StartToFirstHeadlessFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

BENCHMARK_MAIN();
