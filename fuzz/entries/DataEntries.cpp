#include <algorithm>
#include <climits>
#include <utility>
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEntries.h"
#include "gameplay/data/BlockLevelData.h"
#include "gameplay/data/ClassicData.h"
#include "gameplay/data/LevelFile.h"
#include "gameplay/data/StageData.h"
#include "gameplay/data/TextTable.h"

namespace fuzz {

namespace {

using namespace tess::rules;

constexpr std::string_view kBlockLevelTable = "BlockLevel|ExceptBlock\n1|391,753,851\n";

// Draws that follow the input, so the fuzzer steers the random lives too.
Random countingRandom()
{
    Random random;
    random.setSource([n = 0L]() mutable { return n++ * 7919; });
    return random;
}

// The key of the first data row, so the lookups find a row when there is one.
int32_t firstKey(std::string_view bytes)
{
    const auto rows = parseTable(bytes);
    return rows.empty() ? 1 : atoiField(rows.front().front());
}

// The largest and smallest life that a stone or tile mission counts (0, 0 for none).
std::pair<int32_t, int32_t> countedLifeRange(const Board& board, const Mission& mission)
{
    int32_t largest = 0;
    int32_t smallest = 0;
    for (const Square& square : board.squares()) {
        if ((mission.missionType == MISSION_STONE && square.value == kStone) ||
            (mission.missionType == MISSION_TILE && square.value == kTile)) {
            largest = std::max(largest, square.life);
            smallest = std::min(smallest, square.life);
        }
    }
    return {largest, smallest};
}

// Lives of one sign add up to at least the largest of them: a wrapped sum breaks this.
void checkLivesAddUp(const Board& board, const Mission& mission)
{
    if (mission.missionType != MISSION_STONE && mission.missionType != MISSION_TILE) return;
    const auto [largest, smallest] = countedLifeRange(board, mission);
    if (smallest == 0) check(mission.missionTarget >= largest, "positive lives add up without wrapping");
    if (largest == 0) check(mission.missionTarget <= smallest, "negative lives add up without wrapping");
}

// A deal on an empty board from whatever shape list the tables left.
void deal(const Dealer& dealer)
{
    Board board;
    Random random = countingRandom();
    Tray tray;
    dealer.createDPBlock(board, random, tray);
}

} // namespace

void levelFile(std::string_view bytes)
{
    const std::optional<LevelFile> level = parseLevelFile(bytes);
    check(level.has_value() == (bytes.size() >= kLevelFileSize), "parses exactly the long-enough files");
    if (!level) return;
    check(serializeLevelFile(*level) == bytes.substr(0, kLevelFileSize), "level round trip");

    const std::string_view stageTable = bytes.substr(kLevelFileSize);
    Board board;
    Mission mission;
    Dealer dealer;
    Random random = countingRandom();
    check(loadMap({bytes, stageTable, kBlockLevelTable}, firstKey(stageTable), board, mission, dealer, random),
          "a parsed level loads");
    check(mission.getColorMissionCount() <= 4, "at most four colour targets");
    checkLivesAddUp(board, mission);
    Tray tray;
    dealer.createDPBlock(board, random, tray);
}

void tables(std::string_view bytes)
{
    const int32_t key = firstKey(bytes);
    if (const auto row = findStageRow(bytes, key)) {
        check(row->lifeMin >= 1 && row->lifeMax >= row->lifeMin, "stage life bounds ordered");
    }
    Dealer dealer;
    int32_t lifeMin = 1;
    int32_t lifeMax = 1;
    loadStageInfo(bytes, bytes, key, &lifeMin, &lifeMax, dealer);
    check(lifeMin >= 1 && lifeMax >= lifeMin, "loaded life bounds ordered");
    deal(dealer);

    ClassicTable table;
    loadClassicInfo(bytes, bytes, key, table, dealer);
    for (const int32_t score : {INT_MIN, key, INT_MAX}) refreshClassicLevel(table, bytes, score, dealer);
    deal(dealer);
}

} // namespace fuzz
