/*
 * Kills a saving process again and again and checks what each kill left on disk. In a round the
 * parent opens a pipe, starts the child, waits for its first version, collects further versions
 * for a random time, then kills and reaps it. Only after that does it read the rest of the pipe,
 * load the file and compare the two. The last accepted version is carried into the next round,
 * where the new child must report it as its starting point.
 */
#include "tools/crashtest/KillLoop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kAckFd = 3;
constexpr int kStartTimeoutMs = 10000;
constexpr std::size_t kFaultsKept = 5;

// Pipe writes this small are atomic, so a kill leaves either a whole version in the pipe or none.
bool writeAck(int fd, std::int64_t version) { return ::write(fd, &version, sizeof version) == sizeof version; }

// Reads acks until `deadline` (none: until the writer is gone); keeps the last one.
void drainAcks(int fd, std::optional<Clock::time_point> deadline, std::int64_t& last)
{
    for (;;) {
        int waitMs = -1;
        if (deadline) {
            // Cut to whole milliseconds: with 2.7 ms left the poll waits 2 ms, and if nothing
            // arrives the drain ends there.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
            if (left.count() < 0) return;
            waitMs = static_cast<int>(left.count());
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) return;
        std::int64_t version = 0;
        const ssize_t got = ::read(fd, &version, sizeof version);
        // A closed pipe reads as 0 bytes, which is how a drain without a deadline ends.
        if (got != sizeof version) return;
        last = version;
    }
}

// Gives no value when the child stays silent until the timeout, and also when it dies first, since
// the closed pipe then yields a short read.
std::optional<std::int64_t> readFirstAck(int fd)
{
    pollfd p{fd, POLLIN, 0};
    std::int64_t version = 0;
    if (::poll(&p, 1, kStartTimeoutMs) <= 0 || ::read(fd, &version, sizeof version) != sizeof version) return {};
    return version;
}

pid_t spawn(SaveTarget& target, const std::string& dir, const std::string& program, int fds[2])
{
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::close(fds[0]);
    // The child never returns from here into the parent's loop: saving has no end, and the other
    // path ends in exec or _exit.
    if (program.empty()) KillLoop::saveForever(target, dir, fds[1]);
    ::dup2(fds[1], kAckFd);
    // The pipe is close-on-exec, but the copy made by dup2 does not inherit that flag, so the new
    // program finds it open at kAckFd.
    const char* argv[] = {program.c_str(), "--child", target.name(), dir.c_str(), nullptr};
    ::execv(program.c_str(), const_cast<char* const*>(argv));
    ::_exit(127);
}

int countLeftovers(const SaveTarget& target, const std::string& dir)
{
    // The dot leaves out the file itself: "store.sqlite.damaged" counts, "store.sqlite" does not.
    const std::string prefix = target.fileName() + ".";
    int count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

class Round {
public:
    Round(KillLoop::Summary& summary, int index) : _summary(summary), _index(index) {}

    void fail(const std::string& why)
    {
        ++_summary.failures;
        if (_summary.faults.size() < kFaultsKept)
            _summary.faults.push_back("kill " + std::to_string(_index) + ": " + why);
    }

    // Judges what the kill left against the last reported save.
    void judge(const SaveTarget::Loaded& loaded, std::int64_t reported)
    {
        using State = SaveTarget::State;
        if (loaded.state == State::Damaged) return fail("damaged file (" + loaded.detail + ")");
        // No file is acceptable only while no save has been reported.
        if (loaded.state == State::Missing) {
            if (reported != 0) return fail("file gone after save " + std::to_string(reported));
            ++_summary.missing;
            return;
        }
        // The kill can fall between a finished save and its report. After a reported 7, both 7 and
        // 8 pass; 6 means a lost save and 9 cannot be explained.
        if (loaded.version == reported) ++_summary.keptReported;
        else if (loaded.version == reported + 1) ++_summary.keptInFlight;
        else
            return fail("version " + std::to_string(loaded.version) + " after reported save " +
                        std::to_string(reported));
        _summary.lastVersion = loaded.version;
    }

private:
    KillLoop::Summary& _summary;
    int _index;
};

} // namespace

void KillLoop::saveForever(SaveTarget& target, const std::string& dir, int ackFd)
{
    // The loaded version goes out before any save, as the parent takes the first message as the
    // start signal.
    if (!writeAck(ackFd, target.openForSaving(dir))) std::_Exit(1);
    for (;;) {
        if (!writeAck(ackFd, target.saveNext())) std::_Exit(1);
    }
}

// The directory should hold no earlier save, because the first child is expected to report version
// 0.
KillLoop::Summary KillLoop::run(SaveTarget& target, const std::string& dir, const Options& options)
{
    Summary summary;
    std::mt19937 rng(options.seed);
    std::uniform_int_distribution<int> delayMicros(0, options.maxDelayMicros);
    for (int k = 0; k < options.kills; ++k) {
        Round round(summary, k);
        ++summary.kills;
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            round.fail("no pipe");
            break;
        }
        const pid_t pid = spawn(target, dir, options.program, fds);
        ::close(fds[1]);
        // The parent's own write end is closed by now; left open, it would keep the final drain
        // waiting forever.
        const std::optional<std::int64_t> start = readFirstAck(fds[0]);
        std::int64_t reported = start.value_or(summary.lastVersion);
        // The delay starts at the first message, so a slow start does not use it up.
        if (start) drainAcks(fds[0], Clock::now() + std::chrono::microseconds(delayMicros(rng)), reported);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Reports outlive the child in the pipe. If 13 and 14 were left unread after 12, a good
        // file at 14 would be judged wrong.
        drainAcks(fds[0], std::nullopt, reported);
        ::close(fds[0]);
        if (!start) {
            round.fail("the child did not start");
            continue;
        }
        // The file is still judged after this, so one kill can add two failures.
        if (*start != summary.lastVersion) {
            round.fail("the child loaded version " + std::to_string(*start) + ", not " +
                       std::to_string(summary.lastVersion));
        }
        round.judge(target.load(dir), reported);
    }
    summary.leftovers = countLeftovers(target, dir);
    return summary;
}

std::string KillLoop::describe(const SaveTarget& target, const Summary& s)
{
    std::string text = std::string(target.name()) + ": " + std::to_string(s.kills) + " kills, " +
                       std::to_string(s.failures) + " failures; kept the last reported save " +
                       std::to_string(s.keptReported) + ", the save in flight " + std::to_string(s.keptInFlight) +
                       ", no file yet " + std::to_string(s.missing) + "; " + std::to_string(s.lastVersion) +
                       " saves in all; " + std::to_string(s.leftovers) + " left-over files\n";
    for (const std::string& fault : s.faults) text += "  " + fault + "\n";
    return text;
}
