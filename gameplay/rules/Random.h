#pragma once
// Random: the game's random draws. By default every draw is POSIX lrand48() (process-wide state,
// seeded with srand48); a test or a bot may set its own source of draws.
// Copying a Random copies its source; it never allocates unless a source is set.

#include <functional>

namespace tess::rules {

class Random {
public:
    using Source = std::function<long()>;

    // srand48(seed): the screen seeds with the current time in seconds when it is created.
    static void seedRandom(long seed) noexcept;

    // A non-negative draw (lrand48, or the set source; a negative result of a source is folded).
    long next();
    void setSource(Source source) { _source = std::move(source); }
    void clearSource() { _source = nullptr; }

private:
    Source _source;
};

} // namespace tess::rules
