#pragma once
#include <cstdint>
#include <optional>

// The wall clock the identifier utilities read: seconds and microseconds since 1970.
// Tests fix it so that seeded values repeat.
struct SystemTime {
    int64_t seconds = 0;
    int64_t microseconds = 0;
};

SystemTime readSystemTime();
// Test hook: a fixed reading, or the real clock again with nullopt.
void setFixedSystemTime(std::optional<SystemTime> time);
