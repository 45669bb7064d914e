#include "gameplay/data/LevelLoader.h"

#include "gameplay/data/BlockLevelData.h"
#include "gameplay/data/LevelFile.h"
#include "gameplay/data/StageData.h"

namespace tess::rules {

void LevelLoader::loadBlockLevelInfo(int32_t level, Dealer& dealer) const
{
    tess::rules::loadBlockLevelInfo(read_(kBlockLevelDataPath), level, dealer);
}

void LevelLoader::loadStageInfo(int32_t stage, int32_t* lifeMin, int32_t* lifeMax, Dealer& dealer) const
{
    tess::rules::loadStageInfo(read_(kStageDataPath), read_(kBlockLevelDataPath), stage, lifeMin, lifeMax, dealer);
}

void LevelLoader::loadClassicInfo(int32_t score, ClassicTable& table, Dealer& dealer) const
{
    tess::rules::loadClassicInfo(read_(kClassicDataPath), read_(kBlockLevelDataPath), score, table, dealer);
}

bool LevelLoader::loadMap(int32_t stage, Board& board, Mission& mission, Dealer& dealer, Random& random) const
{
    const std::string level = read_(levelFilePath(stage));
    const std::string stageData = read_(kStageDataPath);
    const std::string blockData = read_(kBlockLevelDataPath);
    return tess::rules::loadMap({level, stageData, blockData}, stage, board, mission, dealer, random);
}

} // namespace tess::rules
