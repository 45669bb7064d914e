/*
 * Runs copies of the service program as child processes, tracked by one pid slot per copy:
 * positive until the child is reaped, -1 when there is none. Each copy's stderr goes to its own
 * log file, and waitServing learns from that text when a copy is up.
 */
#include "ServiceCopies.h"
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

ServiceCopies::ServiceCopies(std::string servers, int count, std::vector<std::string> extraArgs)
    : _servers(std::move(servers)), _extra(std::move(extraArgs)), _pids(static_cast<std::size_t>(count), -1)
{
    std::string pattern = std::string(TESS_BUILD_DIR) + "/service-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the service folder");
    _dir = pattern;
    for (int i = 0; i < count; ++i) start(i);
}

ServiceCopies::~ServiceCopies()
{
    // Every copy must have ended before the folder holding its log is removed.
    for (std::size_t i = 0; i < _pids.size(); ++i) stop(static_cast<int>(i));
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

std::string ServiceCopies::logPath(int i) const { return _dir + "/service" + std::to_string(i) + ".log"; }

void ServiceCopies::start(int i)
{
    pid_t& pid = _pids[static_cast<std::size_t>(i)];
    if (pid > 0) return;
    const std::string name = "service" + std::to_string(i), log = logPath(i);
    std::vector<std::string> args = {TESS_SERVICE_PATH, "--servers", _servers, "--name", name};
    args.insert(args.end(), _extra.begin(), _extra.end());
    pid = fork();
    if (pid == 0) {
        // Appending keeps the output of earlier runs when a copy is started again under the same
        // number.
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(fd, STDERR_FILENO);
        // execv takes a null-terminated array of writable strings. The pointers lead into args,
        // which must stay unchanged until the call.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; it ends the forked child before it can go on running the
        // test's own code.
        _exit(127);
    }
    if (pid < 0) throw std::runtime_error("cannot start the service");
}

void ServiceCopies::kill(int i)
{
    pid_t& pid = _pids[static_cast<std::size_t>(i)];
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// SIGCONT lets a stalled copy run again so that it can act on SIGTERM. The wait is 600 tries of
// 100 ms, after which the member kill ends and reaps the copy.
void ServiceCopies::stop(int i)
{
    const pid_t pid = _pids[static_cast<std::size_t>(i)];
    if (pid <= 0) return;
    ::kill(pid, SIGCONT);
    ::kill(pid, SIGTERM);
    // A copy that does not end within a minute is killed.
    for (int tries = 0; tries < 600; ++tries) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            _pids[static_cast<std::size_t>(i)] = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(i);
}

void ServiceCopies::pause(int i)
{
    if (_pids[static_cast<std::size_t>(i)] > 0) ::kill(_pids[static_cast<std::size_t>(i)], SIGSTOP);
}

void ServiceCopies::resume(int i)
{
    if (_pids[static_cast<std::size_t>(i)] > 0) ::kill(_pids[static_cast<std::size_t>(i)], SIGCONT);
}

std::string ServiceCopies::log(int i) const
{
    std::ifstream in(logPath(i));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ServiceCopies::waitServing(int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        bool all = true;
        // Only copies with a pid are asked. One that ended by itself keeps its pid, as nothing
        // here reaps it, so if it never logged "serving" the wait runs to the deadline and returns
        // false.
        for (std::size_t i = 0; i < _pids.size(); ++i)
            if (_pids[i] > 0 && log(static_cast<int>(i)).find("serving") == std::string::npos) all = false;
        if (all) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}
