#pragma once
// Drand48Stream: a private copy of the POSIX lrand48 generator (same 48-bit recurrence, same
// srand48 seeding), so that many games can run on many threads, each drawing exactly what the
// game would draw after srand48(seed). A plain value; makeRandom wraps it for the rules core.

#include "gameplay/rules/Random.h"

#include <cstdint>

namespace tess::levelgen {

class Drand48Stream {
public:
    explicit Drand48Stream(long seed) noexcept { seedRandom(seed); }

    // srand48: the high 32 bits of the state are the seed's low 32 bits, the low 16 are 0x330E.
    void seedRandom(long seed) noexcept { _state = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFu) << 16) | 0x330Eu; }
    // lrand48: the top 31 of the 48 state bits after one step.
    long next() noexcept
    {
        _state = (kMultiplier * _state + kIncrement) & kMask;
        return static_cast<long>(_state >> 17);
    }

private:
    static constexpr uint64_t kMultiplier = 0x5DEECE66Dull;
    static constexpr uint64_t kIncrement = 0xB;
    static constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;
    uint64_t _state = 0;
};

// A rules Random that draws from its own Drand48Stream seeded with `seed`.
rules::Random makeRandom(long seed);

} // namespace tess::levelgen
