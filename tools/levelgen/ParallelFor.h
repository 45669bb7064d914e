#pragma once
// parallelFor: runs job(i) for i in [0, count) on `threads` std::threads taking indices from a
// shared counter. Jobs must write only their own results; nothing else is shared.

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace tess::levelgen {

inline int defaultThreads() noexcept { return std::max(1u, std::thread::hardware_concurrency()); }

template <class Job>
void parallelFor(int count, int threads, Job job)
{
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::min(threads, count); ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
}

} // namespace tess::levelgen
