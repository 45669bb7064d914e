#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"
#include "gameplay/items/ItemKind.h"

class GameScene;
class ItemController;

// ItemGame: a stage game screen run headless in the crash tool's child, with an endless stock of
// one item, used the way a player would: the button, then (for the delete) the cross dragged to
// a square. The stage is the tool's own: an empty board for the shuffle, for the delete seven
// columns of stones too lively to break. Owns the screen; the game's singletons are its for the
// child's life.
class ItemGame {
public:
    static constexpr int kStage = 20;
    static constexpr int kStock = 1000000;
    // Stone hits of each delete: a row of 7 and a column of 8 stones crossing in one, which
    // counts twice.
    static constexpr int kHitsPerDelete = 15;
    static constexpr int kStoneLife = 1000;

    // Writes the stage's data under `dir` and sets up the files of the game there.
    static void prepareFiles(const std::string& dir, Item item);
    // Opens the profile (a fresh one gets the stock) and the stage game, resumed when saved.
    bool start(Item item);
    void close();

    std::array<int32_t, 3> tray() const;
    // The tray the next shuffle deals: the deal is drawn from `seed`, as the shuffle will.
    std::array<int32_t, 3> nextShuffle(long seed) const;
    void shuffle(long seed);
    void deleteAt(int x, int y);
    int missionProgress() const;
    // Waits until every save asked so far is on disk.
    static void settle();

private:
    void press(Item item);
    static void advance(float seconds);

    eng::RefPtr<eng::Scene> _root;
    GameScene* _game = nullptr;
    ItemController* _items = nullptr;
};
