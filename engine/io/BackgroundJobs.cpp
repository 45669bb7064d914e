/*
 * Runs posted work first in, first out on one thread and hands each result to the caller of
 * poll(). A job moves from _queued, through a count in _running, to _finished, where its
 * continuation waits; with the thread in use, _mutex guards all three. Work and continuations are
 * called with the mutex released, so either may post more jobs.
 */
#include "engine/io/BackgroundJobs.h"
#include <memory>
#include "engine/io/Threads.h"

namespace eng {

namespace {

std::unique_ptr<BackgroundJobs>& instance()
{
    static std::unique_ptr<BackgroundJobs> jobs;
    return jobs;
}

} // namespace

BackgroundJobs* BackgroundJobs::getInstance()
{
    if (!instance()) instance().reset(new BackgroundJobs());
    return instance().get();
}

void BackgroundJobs::reset() { instance().reset(); }

BackgroundJobs::~BackgroundJobs()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _work.notify_all();
    // The thread empties _queued before it ends. It was never started if nothing was posted, and
    // joining it then would throw.
    if (_thread.joinable()) _thread.join();
    while (!_queued.empty()) runOneHere();
}

void BackgroundJobs::post(Work work)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (kBackgroundThreads && !_thread.joinable()) _thread = std::thread([this] { run(); });
        _queued.push_back(std::move(work));
    }
    _work.notify_one();
}

void BackgroundJobs::poll()
{
    if (!kBackgroundThreads) runOneHere();
    for (std::size_t i = 0; i < kThensPerPoll; ++i) {
        Then then;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_finished.empty()) return;
            then = std::move(_finished.front());
            _finished.pop_front();
        }
        // A job with nothing left to do may return an empty Then, which still uses up one of this
        // poll's turns.
        if (then) then();
    }
}

std::size_t BackgroundJobs::pendingCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _queued.size() + _running + _finished.size();
}

// Without threads, one job's work per frame runs on the frame loop.
void BackgroundJobs::runOneHere()
{
    if (_queued.empty()) return;
    Work work = std::move(_queued.front());
    _queued.pop_front();
    _finished.push_back(work());
}

// Queued work is done even when stopping, so a file being saved is not left half-handled.
void BackgroundJobs::run()
{
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _work.wait(lock, [&] { return _stopping || !_queued.empty(); });
        if (_queued.empty()) return;
        Work work = std::move(_queued.front());
        _queued.pop_front();
        // Keeps the job in pendingCount() while it is in neither queue.
        ++_running;
        lock.unlock();
        Then then = work();
        lock.lock();
        --_running;
        _finished.push_back(std::move(then));
    }
}

} // namespace eng
