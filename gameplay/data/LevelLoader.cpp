/*
 * Fetches the bytes for each load and passes them to the free functions of the same names. Nothing
 * is cached: every call reads its files again through `_read`. The parsers take views, so the
 * strings read here must outlive the parser call.
 */
#include "gameplay/data/LevelLoader.h"

#include "gameplay/data/BlockLevelData.h"
#include "gameplay/data/LevelFile.h"
#include "gameplay/data/StageData.h"

namespace tess::rules {

void LevelLoader::loadBlockLevelInfo(int32_t level, Dealer& dealer) const
{
    // The qualified name is needed because the member hides the free function. The temporary
    // string lives until the end of this statement, which covers the whole call.
    tess::rules::loadBlockLevelInfo(_read(kBlockLevelDataPath), level, dealer);
}

void LevelLoader::loadStageInfo(int32_t stage, int32_t* lifeMin, int32_t* lifeMax, Dealer& dealer) const
{
    tess::rules::loadStageInfo(_read(kStageDataPath), _read(kBlockLevelDataPath), stage, lifeMin, lifeMax, dealer);
}

void LevelLoader::loadClassicInfo(int32_t score, ClassicTable& table, Dealer& dealer) const
{
    tess::rules::loadClassicInfo(_read(kClassicDataPath), _read(kBlockLevelDataPath), score, table, dealer);
}

bool LevelLoader::loadMap(int32_t stage, Board& board, Mission& mission, Dealer& dealer, Random& random) const
{
    // Named strings keep the bytes alive while LevelData holds only views of them.
    const std::string level = _read(levelFilePath(stage));
    const std::string stageData = _read(kStageDataPath);
    const std::string blockData = _read(kBlockLevelDataPath);
    return tess::rules::loadMap({level, stageData, blockData}, stage, board, mission, dealer, random);
}

} // namespace tess::rules
