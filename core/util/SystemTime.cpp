/*
 * Reads the system clock as whole seconds plus remaining microseconds, unless a fixed reading is
 * set.
 */
#include "core/util/SystemTime.h"
#include <chrono>

namespace {
std::optional<SystemTime> s_fixed;
} // namespace

SystemTime readSystemTime()
{
    if (s_fixed) return *s_fixed;
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // 1500000 microseconds become 1 second and 500000.
    return {micros / 1000000, micros % 1000000};
}

void setFixedSystemTime(std::optional<SystemTime> time) { s_fixed = time; }
