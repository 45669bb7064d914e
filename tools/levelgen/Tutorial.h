#pragma once
// Tutorial: the six guided stages and what their first step is, as the game screen runs them
// (fixed first deal, guide squares, the item the demonstration asks for). Static data only.

#include "gameplay/rules/Board.h"

#include <array>
#include <cstdint>

namespace tess::levelgen {

enum class Lesson { Place, Stone, Tile, ClearItem, DeleteItem, ShuffleItem };

struct TutorialLevel {
    int stage;
    Lesson lesson;
    int32_t trayShape;                      // dealt into all three slots at the start
    std::array<rules::BoardIndex, 4> guide; // guide squares (placement lessons) / delete target
    rules::BoardIndex anchor;               // where the guided 2 x 2 (anchor top left) goes
};

inline constexpr int32_t kGuidedShape = 641;  // 2 x 2, anchor top left
inline constexpr int32_t kShuffleShape = 391; // 3 x 3 of the shuffle lesson
inline constexpr rules::BoardIndex kDeleteTarget{4, 4};

// The tutorial of `stage`, or null (levels outside 1..15 never are).
const TutorialLevel* findTutorial(int stage) noexcept;

// The guide squares of levels 1 and 4 are empty squares showing the guide as their image.
bool guideIsImageOnEmpty(const TutorialLevel& level) noexcept;

} // namespace tess::levelgen
