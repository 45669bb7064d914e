#pragma once
#include <cstdint>
#include <span>

// The game's small linear-congruential generator: one 32-bit state shared by _rand, get_random
// and M_Create_UUID (engine thread only).

// Next value, 0 to 32767.
int _rand();
// Seeds the state with the current second, then fills 14 bytes (two per _rand, low byte first).
void get_random(std::span<unsigned char, 14> out);

// Test hooks.
void setRandState(uint32_t state);
uint32_t getRandState();
