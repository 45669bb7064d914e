/*
 * Runs a child process with two pipes as its standard input and output and talks to it in strict
 * turns, one line out and one answer line back. The commands format their text and pass through
 * send, which alone writes to the child and judges its answers. A failure there clears _running,
 * after which send refuses at once, so the message in _lastError stays that of the first failure.
 * finish closes the pipes and collects the child; the destructor calls it too.
 */
#include "tools/soak/SoakSession.h"
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60;

void closeFd(int& fd)
{
    if (fd >= 0) close(fd);
    // The reset makes a second finish, such as the destructor's, skip a number the system may have
    // reused.
    fd = -1;
}

} // namespace

SoakSession::SoakSession(const std::string& program, std::vector<std::string> args, std::string workDir,
                         int answerLimit)
    : _dumpPath(workDir + "/screen.json"), _answerLimit(answerLimit)
{
    int in[2], out[2];
    // Close-on-exec: a second session started later must not hold this one's pipe open.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        _lastError = "cannot make pipes";
        return;
    }
    std::vector<std::string> command{program};
    for (std::string& a : args) command.push_back(std::move(a));
    command.emplace_back("--script");
    command.emplace_back("-");
    _pid = fork();
    if (_pid == 0) {
        // dup2 copies do not inherit close-on-exec, so standard input and output survive execv.
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        if (chdir(workDir.c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        for (std::string& a : command) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // _exit leaves the stream buffers copied from the driver unflushed, so its output is not
        // printed twice.
        _exit(127);
    }
    // The driver must drop the child's ends: holding the write end of the answer pipe itself, it
    // would never see end of file when the child dies.
    close(in[0]);
    close(out[1]);
    _toChild = in[1];
    _fromChild = out[0];
    _running = _pid > 0;
    if (!_running) _lastError = "cannot start " + program;
    // A program that died must fail our write, not kill the driver.
    std::signal(SIGPIPE, SIG_IGN);
}

SoakSession::~SoakSession() { finish(); }

// Waits for one answer line until the limit has passed; false on a timeout or a closed pipe.
bool SoakSession::readAnswer(std::string& answer)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(_answerLimit);
    for (;;) {
        // One read may bring more than a line, so stored text is used first: "ok\nen" yields "ok"
        // and keeps "en" for later.
        if (const size_t end = _pending.find('\n'); end != std::string::npos) {
            answer = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            return true;
        }
        // The deadline covers the whole line, so partial data or an interrupted poll does not
        // restart the limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{_fromChild, POLLIN, 0};
        const int polled = left.count() > 0 ? poll(&ready, 1, static_cast<int>(left.count())) : 0;
        if (polled < 0 && errno == EINTR) continue;
        if (polled < 0) return false;
        if (polled == 0) {
            kill();
            return false;
        }
        char buffer[512];
        const ssize_t got = read(_fromChild, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        _pending.append(buffer, static_cast<size_t>(got));
    }
}

bool SoakSession::send(const std::string& line)
{
    if (!_running) return false;
    const std::string text = line + "\n";
    if (write(_toChild, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        _running = false;
        _lastError = "the program stopped reading (at \"" + line + "\")";
        return false;
    }
    std::string answer;
    if (!readAnswer(answer)) {
        // readAnswer returns false for both cases, but only its timeout goes through kill, which
        // clears _running.
        const bool killed = !_running;
        _running = false;
        _lastError = (killed ? "no answer within " + std::to_string(_answerLimit) + " s" : "the program went away") +
                     " (at \"" + line + "\")";
        return false;
    }
    if (answer == "ok") return true;
    _running = false;
    _lastError = answer == "ended" ? "the game ended (at \"" + line + "\")" : "\"" + line + "\": " + answer;
    return false;
}

bool SoakSession::wait(float seconds)
{
    std::ostringstream line;
    line << "wait " << seconds;
    // Added before sending, so a line that fails is counted too.
    _gameSeconds += seconds;
    return send(line.str());
}

bool SoakSession::tap(float x, float y)
{
    std::ostringstream line;
    line << "tap " << x << ' ' << y;
    _gameSeconds += 2 * kFrame;
    return send(line.str());
}

bool SoakSession::drag(float x1, float y1, float x2, float y2, float seconds)
{
    std::ostringstream line;
    line << "drag " << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << ' ' << seconds;
    // The two extra frames are about 0.033 s, so a drag of 0.4 s counts as 0.433.
    _gameSeconds += seconds + 2 * kFrame;
    return send(line.str());
}

std::optional<DumpTree> SoakSession::dump()
{
    if (!send("dump " + _dumpPath)) return std::nullopt;
    return DumpTree::load(_dumpPath);
}

// A hung program is ended for good; `finish` collects it.
void SoakSession::kill()
{
    if (_pid > 0) ::kill(_pid, SIGKILL);
    _running = false;
}

int SoakSession::finish()
{
    closeFd(_toChild);
    closeFd(_fromChild);
    _running = false;
    if (_pid <= 0) return -1;
    int status = 0;
    while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {}
    // Forgetting the process makes a later call return -1 instead of waiting again.
    _pid = -1;
    // A child ended by kill dies of signal 9 and gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
