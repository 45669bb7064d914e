// Process start to the first headless frame. The program draws its first frame before it runs a
// script, so a script that only takes a screenshot marks that moment: the clock stops when the
// screenshot appears (its drawing and encoding are counted too, so the figure is an upper bound);
// the program's shutdown is not timed.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Run {
    std::string dir;
    std::string script() const { return dir + "/first.txt"; }
    std::string shot() const { return dir + "/first.png"; }
};

pid_t launch(const Run& run)
{
    std::string app = TESS_APP_PATH;
    std::string script = run.script(), data = run.dir;
    char headless[] = "--headless";
    char scriptOpt[] = "--script";
    char dataOpt[] = "--data-dir";
    // A device country outside the consent region and a non-Korean language: without them a
    // machine with a bare locale opens the consent check, not the intro.
    char countryOpt[] = "--country", country[] = "US", langOpt[] = "--lang", lang[] = "en";
    char* argv[] = {app.data(), headless, scriptOpt, script.data(), dataOpt, data.data(),
                    countryOpt, country,  langOpt,   lang,          nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, app.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

bool exists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// True when the screenshot appeared and the program then ended well.
bool startOnce(const Run& run, benchmark::State* state)
{
    unlink(run.shot().c_str());
    const pid_t pid = launch(run);
    if (pid < 0) return false;
    bool appeared = false;
    int status = 0;
    while (!(appeared = exists(run.shot()))) {
        if (waitpid(pid, &status, WNOHANG) == pid) return false;
        usleep(200);
    }
    if (state) state->PauseTiming();
    const bool ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (state) state->ResumeTiming();
    return appeared && ok;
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
    const Run run{dir};
    std::ofstream(run.script()) << "screenshot " << run.shot() << "\n";
    startOnce(run, nullptr); // warm the file and shader caches, as any later launch finds them
    for (auto _ : state) {
        if (!startOnce(run, &state)) {
            state.SkipWithError("the program failed");
            return;
        }
    }
}
BENCHMARK(BM_StartToFirstHeadlessFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

BENCHMARK_MAIN();
