/*
 * Returns the pinned time while one is set, otherwise the system clock; nullopt unpins it.
 */
#include "core/GameClock.h"

namespace {
std::optional<std::time_t> s_fixed;
} // namespace

std::time_t GameClock::now() { return s_fixed ? *s_fixed : std::time(nullptr); }

void GameClock::setFixed(std::optional<std::time_t> seconds) { s_fixed = seconds; }
