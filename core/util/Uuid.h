#pragma once
#include <cstdint>

// The player identifier: a version-1-shaped UUID from the clock and the shared generator.

// 100-nanosecond intervals since 15 October 1582 (the version-1 UUID timestamp).
void get_system_time(uint64_t& out);
// Writes 36 upper-case hex-and-dash characters and a terminating zero (out holds 38 bytes).
// Returns 1; 0 when out is null.
int M_Create_UUID(char* out);
