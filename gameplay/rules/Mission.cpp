/*
 * Tracks stage progress from drop reports: hits are added up per clearing pass, while the score
 * replaces the old progress because it is already a running total.
 */
#include "gameplay/rules/Mission.h"

namespace tess::rules {

void Mission::countHits(const ClearResult& clear) noexcept
{
    switch (missionType) {
    case MISSION_STONE: missionProgress += clear.stoneHits; break;
    case MISSION_TILE: missionProgress += clear.tileHits; break;
    case MISSION_COLOR:
        for (std::size_t k = 0; k < colorProgress.size(); ++k) colorProgress[k] += clear.colorHits[k];
        break;
    default: break;
    }
}

void Mission::countScore(int32_t score) noexcept
{
    if (missionType == MISSION_SCORE) missionProgress = score;
}

bool Mission::isComplete() const noexcept
{
    switch (missionType) {
    case MISSION_SCORE:
    case MISSION_STONE:
    case MISSION_TILE: return missionProgress >= missionTarget;
    case MISSION_COLOR:
        // Colours without a target pass at once, as 0 is not less than 0; one colour short of its
        // target fails the mission.
        for (std::size_t k = 0; k < colorTargets.size(); ++k)
            if (colorProgress[k] < colorTargets[k]) return false;
        return true;
    // A type outside the four kinds counts as complete.
    default: return true;
    }
}

int Mission::getColorMissionCount() const noexcept
{
    int n = 0;
    for (int32_t t : colorTargets)
        if (t > 0) ++n;
    return n;
}

} // namespace tess::rules
