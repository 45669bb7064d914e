#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace eng {

// BackgroundWriter: replaces files atomically (FileUtils::writeFileAtomically) on a thread of
// its own, so a frame never waits for the disk. Only the newest bytes asked for a path are
// written, and files land in the order their newest bytes were asked for; a file is replaced
// whole or not at all. A failed write is said once (SaveReport) and tried again every few
// seconds until a newer one or a success. Whoever reads, checks or removes such a file first
// settles it here. Process-wide; the thread starts with the first write, and reset() (or the
// end of the process) writes what is left and stops it. Without threads (the browser), write()
// writes at once.
class BackgroundWriter {
public:
    static BackgroundWriter* getInstance();
    static void reset();
    ~BackgroundWriter();

    void write(const std::string& path, std::string bytes);
    // Returns once no write of the path is waiting or under way: false when the last one failed.
    bool settle(const std::string& path);
    // Drops a waiting write of the path and waits for one under way: a file about to be
    // removed must not come back.
    void cancel(const std::string& path);
    // Returns once every write asked so far is done (the program may be stopped after).
    void flush();
    // Tries every failed write once more and waits: false, with a line said for each, when some
    // file still holds older bytes than asked for. For the end of the program.
    bool finish();

    static constexpr int kRetryMillis = 2000;

private:
    BackgroundWriter() = default;
    void run();
    void writeNext(std::unique_lock<std::mutex>& lock);
    void writeHere(std::unique_lock<std::mutex>& lock);
    void queue(const std::string& path, std::string bytes);
    void requeueFailed();
    void record(const std::string& path, bool written, std::string bytes, int error);
    bool busyWith(const std::string& path) const;

    mutable std::mutex _mutex;
    std::condition_variable _work;
    std::condition_variable _done;
    std::map<std::string, std::string> _pending; // path -> newest bytes
    std::deque<std::string> _order;              // paths in the order first asked
    std::string _writing;                        // path under way, "" when idle
    std::set<std::string> _failed;               // paths whose last write failed
    std::map<std::string, std::string> _retry;   // failed bytes not yet superseded
    std::chrono::steady_clock::time_point _retryAt;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace eng
