#pragma once
// Mission: the stage mission (kind, target, progress, colour targets) and its
// counting from the rules reports. A plain value; loadMap (gameplay/data/LevelFile.h) fills it.

#include "gameplay/rules/DropResult.h"

#include <array>
#include <cstdint>

namespace tess::rules {

enum MissionType : int32_t { MISSION_SCORE = 1, MISSION_STONE = 2, MISSION_TILE = 4, MISSION_COLOR = 8 };

struct Mission {
    int32_t missionType = MISSION_SCORE;
    int32_t missionTarget = 0;
    int32_t missionProgress = 0;
    std::array<int32_t, 8> colorTargets{}; // entry k - 1 for colour k
    std::array<int32_t, 8> colorProgress{};

    // The counting of a clearing pass's hits by missionType (kinds 2, 4, 8; others count nothing).
    void countHits(const ClearResult& clear) noexcept;
    // After a drop in a score mission: missionProgress = score.
    void countScore(int32_t score) noexcept;
    // Both, for one drop.
    void countDrop(const DropResult& drop) noexcept
    {
        countScore(drop.score);
        countHits(drop.clear);
    }

    // The mission part of isClearStage (the screen adds "in stage mode").
    bool isComplete() const noexcept;
    // Number of colours with a target greater than 0.
    int getColorMissionCount() const noexcept;

    friend bool operator==(const Mission&, const Mission&) = default;
};

} // namespace tess::rules
