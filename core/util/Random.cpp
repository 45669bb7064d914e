/*
 * Steps one shared 32-bit state; seeding or drawing anywhere changes what later callers get.
 */
#include "core/util/Random.h"
#include "core/util/SystemTime.h"

namespace {
uint32_t s_state = 0;
} // namespace

int _rand()
{
    // Unsigned arithmetic, so the product wraps modulo 2^32 by definition.
    s_state = s_state * 214013u + 2531011u;
    // From state 1 the new state is 2745024, and the result is 41.
    return static_cast<int>((s_state >> 16) & 0x7FFF);
}

void get_random(std::span<unsigned char, 14> out)
{
    s_state = static_cast<uint32_t>(readSystemTime().seconds);
    for (size_t i = 0; i < out.size(); i += 2) {
        const int r = _rand();
        // A draw has 15 bits, so the second byte of each pair is at most 0x7F.
        out[i] = static_cast<unsigned char>(r & 0xFF);
        out[i + 1] = static_cast<unsigned char>((r >> 8) & 0xFF);
    }
}

void setRandState(uint32_t state) { s_state = state; }
uint32_t getRandState() { return s_state; }
