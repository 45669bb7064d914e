#pragma once
// Helpers of the rules tests: boards drawn as pictures (top row first) and scripted draws.

#include "gameplay/rules/Board.h"
#include "gameplay/rules/Random.h"

#include <deque>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace tess::rules::test {

// Picture rows from y = 7 (first string) down to y = 0. '.' empty, 'X' colour 1 (100),
// '1'..'8' colour k (k * 100), 'F' fixed block, 'S' stone (life 1), 'T' bare tile (life 1).
inline Board boardFromPicture(std::initializer_list<std::string_view> rows)
{
    Board board;
    int y = 7;
    for (std::string_view row : rows) {
        for (int x = 0; x < 8 && x < static_cast<int>(row.size()); ++x) {
            Square& s = board.at(x, y);
            switch (const char c = row[static_cast<std::size_t>(x)]) {
            case '.': break;
            case 'X': s.setBlock(100, 1); break;
            case 'F': s.setBlock(kFixedBlock, 1); break;
            case 'S': s.setBlock(kStone, 1); break;
            case 'T': s.setBlock(kTile, 1); break;
            default:
                if (c >= '1' && c <= '8') s.setBlock((c - '0') * 100, 1);
            }
        }
        --y;
    }
    return board;
}

// A board whose squares are all filled (colour 1) except the listed ones.
inline Board fullBoardExcept(std::initializer_list<std::pair<int, int>> holes)
{
    Board board;
    for (Square& s : board.squares()) s.setBlock(100, 1);
    for (auto [x, y] : holes) board.at(x, y).clearCell();
    return board;
}

// A tray of the given shape ids, left to right; 0 leaves a slot empty.
inline Tray trayOf(std::initializer_list<int32_t> ids)
{
    Tray tray;
    std::size_t slot = 0;
    for (int32_t id : ids) {
        if (id != 0 && slot < 3) tray[slot].createBlock(id);
        ++slot;
    }
    return tray;
}

// A Random that hands out the given draws in order, then 0.
inline Random scriptedRandom(std::initializer_list<long> draws)
{
    auto queue = std::make_shared<std::deque<long>>(draws);
    Random random;
    random.setSource([queue] {
        if (queue->empty()) return 0L;
        const long r = queue->front();
        queue->pop_front();
        return r;
    });
    return random;
}

} // namespace tess::rules::test
