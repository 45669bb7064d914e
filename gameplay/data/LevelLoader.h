#pragma once
// LevelLoader: reads the data files a game starts from (the level file, the stage, piece-level
// and classic tables) through the reader it is given and hands the bytes to their parsers. Keeps
// only the reader, so the rules core stays free of any file system; a missing file reads empty.

#include <functional>
#include <string>
#include <string_view>

#include "gameplay/data/ClassicData.h"
#include "gameplay/rules/Board.h"
#include "gameplay/rules/Dealer.h"
#include "gameplay/rules/Mission.h"
#include "gameplay/rules/Random.h"

namespace tess::rules {

class LevelLoader {
public:
    // The whole file at a resource path; empty when it cannot be read.
    using ReadFile = std::function<std::string(std::string_view path)>;

    explicit LevelLoader(ReadFile read) : _read(std::move(read)) {}

    void loadBlockLevelInfo(int32_t level, Dealer& dealer) const;
    void loadStageInfo(int32_t stage, int32_t* lifeMin, int32_t* lifeMax, Dealer& dealer) const;
    void loadClassicInfo(int32_t score, ClassicTable& table, Dealer& dealer) const;
    // False, with nothing changed, when the stage's level file is missing or short.
    bool loadMap(int32_t stage, Board& board, Mission& mission, Dealer& dealer, Random& random) const;

private:
    ReadFile _read;
};

} // namespace tess::rules
