#include "AppRunner.h"
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A run that takes longer than this hangs; it is killed and reported as failed.
constexpr auto kRunLimit = std::chrono::seconds(90);

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int waitWithLimit(pid_t pid)
{
    const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

bool AppRun::logHas(const std::string& line) const
{
    for (const std::string& l : hostLog)
        if (l == line) return true;
    return false;
}

std::vector<std::string> AppRun::logLines(const std::string& message) const
{
    std::vector<std::string> out;
    for (const std::string& l : hostLog)
        if (l.rfind(message + ' ', 0) == 0) out.push_back(l);
    return out;
}

AppRunner::AppRunner()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tess-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
    _dir = pattern;
}

AppRunner::~AppRunner()
{
    std::error_code ignored;
    // TESS_E2E_KEEP=1 keeps every run's dumps and screenshots for a look.
    if (!_keep && !std::getenv("TESS_E2E_KEEP")) std::filesystem::remove_all(_dir, ignored);
}

std::string AppRunner::script(const std::string& name)
{
    const std::string text = readFile(std::string(TESS_SOURCE_DIR) + "/tests/e2e/scripts/" + name);
    if (text.empty()) throw std::runtime_error("missing script " + name);
    return text;
}

AppRun AppRunner::run(const std::string& script, long seed) const
{
    {
        std::ofstream out(path("script.txt"), std::ios::binary | std::ios::trunc);
        out << script << '\n';
    }
    std::filesystem::remove(path("host.log"));
    const std::string seedText = std::to_string(seed);
    const std::string dataDir = _relativeData ? "data" : path("data");
    std::vector<std::string> args{TESS_APP_PATH, "--headless", "--data-dir", dataDir, "--lang", "en",
                                  "--country", "US", "--seed", seedText, "--script", "script.txt",
                                  "--host-log", "host.log"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(_dir.c_str()) != 0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    AppRun result;
    if (pid < 0) return result;
    result.exitCode = waitWithLimit(pid);
    result.hostLog = readLines(path("host.log"));
    return result;
}
