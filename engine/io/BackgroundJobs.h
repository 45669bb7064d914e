#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

// BackgroundJobs: work too slow for a frame (decoding and writing a downloaded file) runs on a
// thread of its own; what it hands back runs on the frame loop's thread at the next poll(), a
// few per frame, so a burst of finished jobs is spread over frames. Process-wide; the thread
// starts with the first job, and reset() finishes the queued work and drops what it handed back.
// Without threads (the browser), each poll() first does one queued job's work itself.
class BackgroundJobs {
public:
    // Runs on the frame loop's thread once the work is done.
    using Then = std::function<void()>;
    using Work = std::function<Then()>;
    static constexpr std::size_t kThensPerPoll = 4;

    static BackgroundJobs* getInstance();
    static void reset();
    ~BackgroundJobs();

    void post(Work work);
    // Runs up to kThensPerPoll finished jobs' continuations.
    void poll();
    // Jobs queued, under way or waiting for poll().
    std::size_t pendingCount() const;

private:
    BackgroundJobs() = default;
    void run();
    void runOneHere();

    mutable std::mutex _mutex;
    std::condition_variable _work;
    std::deque<Work> _queued;
    std::deque<Then> _finished;
    std::size_t _running = 0;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace eng
