#pragma once
#include <string>

#include "gameplay/rules/Mission.h"
#include "gameplay/suspend/SuspendRecords.h"

// Suspend files a game would restore, for screens that ask about a saved game.
inline std::string resumableStageFile()
{
    tess::suspend::StageRecord record;
    record.level = 1;
    record.missionType = tess::rules::MISSION_SCORE;
    return tess::suspend::encodeStage(record);
}

inline std::string resumableClassicFile() { return tess::suspend::encodeClassic(tess::suspend::ClassicRecord{}); }
