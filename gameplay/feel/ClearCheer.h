#pragma once
#include <memory>
#include "gameplay/GamePart.h"

// ClearCheer: a word over the board that grows with the clear: "Great" for two lines,
// "Excellent" for three or more, "Combo xN" when clears follow one another. Effects only: the
// score is the rules'. Keeps the count of clearing drops in a row; the words belong to the
// scene's tree.
class ClearCheer : public GamePart {
public:
    static constexpr const char* kName = "clearCheer";
    static constexpr int kZ = 60; // over the board's effects, under the popups

    struct Cheer {
        const char* key = nullptr; // text table key; null: no word for this drop
        int combo = 0;             // the streak shown in the word (combo key only)
        float size = 0;            // font size, larger for bigger clears
    };
    // The word for a drop clearing `lines` lines, the `streak`-th clearing drop in a row.
    static Cheer cheerFor(int lines, int streak);

    static std::unique_ptr<GamePart> create(GameScene& scene);

    void onDrop(GameScene& scene, const tess::rules::DropResult& drop) override;
    int getStreak() const { return _streak; }

private:
    void show(GameScene& scene, const Cheer& cheer);

    int _streak = 0;
};
