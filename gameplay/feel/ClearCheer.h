#pragma once
#include <memory>
#include "gameplay/GamePart.h"

// ClearCheer: a word over the board that grows with the clear: "Great" for two lines, "Excellent"
// for three or more. It shows on the half of the board away from the line bonus number, so the
// two never cover each other. Effects only: the score is the rules', which pay nothing for clears
// in a row, so no word praises a streak. The words belong to the scene's tree.
class ClearCheer : public GamePart {
public:
    static constexpr const char* kName = "clearCheer";
    static constexpr int kZ = 60; // over the board's effects, under the popups

    struct Cheer {
        const char* key = nullptr; // text table key; null: no word for this drop
        float size = 0;            // font size, larger for bigger clears
    };
    // The word for a drop clearing `lines` lines.
    static Cheer cheerFor(int lines);
    // Screen height of the word when the bonus number shows on board row `bonusRow`.
    static float cheerY(float bonusRow);
    // Screen height for another word after this drop ("new best"): clear of the bonus number and
    // of the cheer word; `freeY` when the drop cleared no line.
    static float secondWordY(const tess::rules::DropResult& drop, float freeY);

    static std::unique_ptr<GamePart> create(GameScene& scene);

    void onDrop(GameScene& scene, const tess::rules::DropResult& drop) override;
};
