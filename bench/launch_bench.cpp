// Launch against the floor: the game started headless on a script of `wait 0` until it exits,
// beside bench/launch_floor (an offscreen SDL window, an OpenGL ES context, one cleared frame).
// The two run in turns, so both see the same machine load; the figures are the medians of the
// pairs and of each pair's ratio, with the spread of the ratios. The libraries each one loads are
// counted once from the dynamic loader's own report. TESS_LAUNCH_BASELINE=PATH adds a third
// program (another build of the game) to every round, for before-and-after figures of one run.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double wallMs = 0, cpuMs = 0;
};

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs argv to its end; wall time and the child's CPU time (all its threads). Negative on failure.
Sample runOnce(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const double begin = now();
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    rusage usage{};
    if (!spawned || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {-1, -1};
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return {now() - begin, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

// Libraries the dynamic loader initialised in one run (the program's own and those it opened).
int librariesLoaded(const std::vector<std::string>& args, const std::string& dir)
{
    const std::string prefix = dir + "/ld";
    setenv("LD_DEBUG", "files", 1);
    setenv("LD_DEBUG_OUTPUT", prefix.c_str(), 1);
    const Sample s = runOnce(args);
    unsetenv("LD_DEBUG");
    unsetenv("LD_DEBUG_OUTPUT");
    if (s.wallMs < 0) return -1;
    int count = 0;
    const std::string list = "cat " + prefix + ".* 2>/dev/null; rm -f " + prefix + ".*";
    if (FILE* out = popen(list.c_str(), "r")) {
        char line[4096];
        while (std::fgets(line, sizeof line, out))
            if (std::string(line).find("calling init:") != std::string::npos) ++count;
        pclose(out);
    }
    return count;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

void BM_LaunchAgainstFloor(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char dir[] = "/tmp/tessaroo-launch-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temp dir");
        return;
    }
    const std::string script = std::string(dir) + "/wait0.txt";
    std::ofstream(script) << "wait 0\n";
    const std::vector<std::string> floorArgs = {TESS_FLOOR_PATH};
    const auto gameRun = [&](const std::string& program, const char* data) {
        return std::vector<std::string>{
            program,  "--headless", "--script",  script, "--data-dir", std::string(dir) + data,
            "--lang", "en",         "--country", "US"};
    };
    const std::vector<std::string> gameArgs = gameRun(TESS_APP_PATH, "/data");
    const char* baselinePath = std::getenv("TESS_LAUNCH_BASELINE");
    const std::vector<std::string> baselineArgs = gameRun(baselinePath ? baselinePath : "", "/baseline-data");
    // The first runs fill the file and shader caches, as any later launch finds them.
    if (runOnce(floorArgs).wallMs < 0 || runOnce(gameArgs).wallMs < 0 ||
        (baselinePath && runOnce(baselineArgs).wallMs < 0)) {
        state.SkipWithError("a program failed");
        return;
    }
    const auto pairs = static_cast<int>(state.range(0));
    std::vector<double> floorWall, gameWall, wallRatio, cpuRatio, floorCpu, gameCpu, baselineWall, baselineRatio;
    for (auto _ : state) {
        for (int i = 0; i < pairs; ++i) {
            // Alternate which goes first, so neither always follows the other's cache effects.
            const bool gameFirst = i % 2 == 1;
            Sample f, g;
            if (gameFirst) g = runOnce(gameArgs);
            f = runOnce(floorArgs);
            if (!gameFirst) g = runOnce(gameArgs);
            if (baselinePath) {
                const Sample b = runOnce(baselineArgs);
                baselineWall.push_back(b.wallMs);
                baselineRatio.push_back(b.wallMs / f.wallMs);
            }
            if (f.wallMs < 0 || g.wallMs < 0) {
                state.SkipWithError("a program failed");
                return;
            }
            floorWall.push_back(f.wallMs);
            gameWall.push_back(g.wallMs);
            floorCpu.push_back(f.cpuMs);
            gameCpu.push_back(g.cpuMs);
            wallRatio.push_back(g.wallMs / f.wallMs);
            cpuRatio.push_back(g.cpuMs / f.cpuMs);
        }
    }
    double load[1] = {0};
    getloadavg(load, 1);
    state.counters["floor_ms"] = median(floorWall);
    state.counters["game_ms"] = median(gameWall);
    state.counters["ratio"] = median(wallRatio);
    state.counters["ratio_p10"] = percentile(wallRatio, 0.1);
    state.counters["ratio_p90"] = percentile(wallRatio, 0.9);
    state.counters["cpu_ratio"] = median(cpuRatio);
    state.counters["floor_cpu_ms"] = median(floorCpu);
    state.counters["game_cpu_ms"] = median(gameCpu);
    state.counters["floor_libs"] = librariesLoaded(floorArgs, dir);
    state.counters["game_libs"] = librariesLoaded(gameArgs, dir);
    state.counters["load"] = load[0];
    if (baselinePath) {
        state.counters["baseline_ms"] = median(baselineWall);
        state.counters["baseline_ratio"] = median(baselineRatio);
        state.counters["baseline_libs"] = librariesLoaded(baselineArgs, dir);
    }
    std::system(("rm -rf " + std::string(dir)).c_str());
}
BENCHMARK(BM_LaunchAgainstFloor)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
