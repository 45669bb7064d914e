/*
 * Launches the desktop program in a scratch directory and collects its exit code and host log. A
 * scripted run writes the script, clears the old log, forks a child, waits for it and reads the
 * new log; a piped run leaves the process to SoakSession, and its log is read once the session has
 * finished. Both take their options from one place and share the data directory, so progress saved
 * by one run is there for the next. File names repeat between runs, so results must be read before
 * a later run replaces them.
 */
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

// A run that takes longer than this hangs; it is killed and reported as failed. A guard, not a
// speed check: a slow machine under load must stay well inside it.
constexpr auto kRunLimit = std::chrono::minutes(10);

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

// Polls every 20 ms instead of blocking, so that the limit can be enforced. A timeout and a death
// by signal both give -1, which no normal exit code can equal.
int waitWithLimit(pid_t pid)
{
    const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Reaps the killed child, which would otherwise stay a zombie as long as the test
            // program runs.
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
    // The added space makes the name match whole: "MSG_SCREEN" finds "MSG_SCREEN 38 ..." but not a
    // longer name that begins the same way.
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
    // With an error code, a failed removal does not throw out of the destructor.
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

AppRunner::Args AppRunner::options(long seed, const Args& extra) const
{
    Args args{"--headless", "--data-dir", _relativeData ? "data" : path("data"),
              "--lang",     "en",         "--country",
              "US",         "--seed",     std::to_string(seed),
              "--host-log", "host.log"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

AppRun AppRunner::run(const std::string& script, long seed, const Args& extra) const
{
    {
        // The enclosing block closes the stream, so the full script is on disk before the child
        // starts.
        std::ofstream out(path("script.txt"), std::ios::binary | std::ios::trunc);
        out << script << '\n';
    }
    // Without this, a program that dies before logging would be credited with the previous run's
    // lines.
    std::filesystem::remove(path("host.log"));
    Args args{TESS_APP_PATH};
    for (const std::string& option : options(seed, extra)) args.push_back(option);
    args.insert(args.end(), {"--script", "script.txt"});
    // These pointers lead into the strings of `args`, which must not change from here until execv.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        // Relative names such as host.log resolve here. _exit keeps the forked copy from running
        // the test program's exit handlers.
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

std::unique_ptr<SoakSession> AppRunner::start(long seed, const Args& extra) const
{
    std::filesystem::remove(path("host.log"));
    return std::make_unique<SoakSession>(TESS_APP_PATH, options(seed, extra), _dir);
}

AppRun AppRunner::finish(SoakSession& session) const
{
    AppRun result;
    result.exitCode = session.finish();
    result.hostLog = readLines(path("host.log"));
    return result;
}

bool AppRunner::play(SoakSession& session, const std::string& script)
{
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);)
        if (!session.send(line)) return false;
    return true;
}
