/*
 * Builds the identifier text from a clock timestamp and bytes of the shared generator.
 * M_Create_UUID reseeds that generator twice, so later _rand calls continue from the second seed.
 */
#include "core/util/Uuid.h"
#include <array>
#include <cstdio>
#include "core/util/Random.h"
#include "core/util/SystemTime.h"

namespace {
// Between 1582-10-15 and 1970-01-01, in 100 ns.
constexpr uint64_t kUuidEpochOffset = 0x01B21DD213814000ull;
// 32 hex digits and four dashes; the terminating zero is extra.
constexpr size_t kUuidLength = 36;
} // namespace

void get_system_time(uint64_t& out)
{
    const SystemTime now = readSystemTime();
    // One second is 10000000 units and one microsecond is 10.
    out = static_cast<uint64_t>(now.seconds) * 10000000u + static_cast<uint64_t>(now.microseconds) * 10u +
          kUuidEpochOffset;
}

int M_Create_UUID(char* out)
{
    if (!out) return 0;
    uint64_t t = 0;
    get_system_time(t);
    std::array<unsigned char, 14> node{};
    get_random(node);
    // Sets the multicast bit, which marks the node as not being a real network card address.
    node[0] |= 0x01;
    setRandState(static_cast<uint32_t>(readSystemTime().seconds));
    const int a = _rand();
    // The timestamp is written low 32 bits first, then the middle 16, then the top bits with
    // version 1. The 0x80 sets the standard variant.
    std::snprintf(out, kUuidLength + 1, "%8.8X-%4.4X-%4.4X-%2.2X%2.2X-%2.2X%2.2X%2.2X%2.2X%2.2X%2.2X",
                  static_cast<unsigned>(t & 0xFFFFFFFFu), static_cast<unsigned>((t >> 32) & 0xFFFFu),
                  static_cast<unsigned>(((t >> 48) & 0xFFFFu) | 0x1000u),
                  static_cast<unsigned>(((a >> 8) & 0x3F) | 0x80), static_cast<unsigned>(a & 0xFF), node[0], node[1],
                  node[2], node[3], node[4], node[5]);
    return 1;
}
