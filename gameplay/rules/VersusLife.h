#pragma once
#include <algorithm>
#include <cstdint>

namespace tess::rules {

// What one attack of `points` leaves of a versus life. Points below 0 count as 0, so a damaged
// or hostile record never raises a life; the result is never below 0 and cannot overflow.
constexpr std::int32_t takeAttack(std::int32_t life, std::int32_t points)
{
    const std::int64_t left = std::int64_t{life} - std::max<std::int32_t>(points, 0);
    return static_cast<std::int32_t>(std::max<std::int64_t>(left, 0));
}

} // namespace tess::rules
