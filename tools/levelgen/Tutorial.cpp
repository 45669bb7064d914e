/*
 * Keeps the fixed table of guided stages and finds a stage in it, with a bit mask turning other
 * stages away before the search.
 */
#include "tools/levelgen/Tutorial.h"

namespace tess::levelgen {
namespace {

using rules::BoardIndex;

// A new row also needs its bit in kTutorialMask, or findTutorial never reaches it.
constexpr std::array<TutorialLevel, 6> kTutorials{{
    {1, Lesson::Place, kGuidedShape, {{{0, 3}, {0, 4}, {1, 3}, {1, 4}}}, {0, 4}},
    {4, Lesson::Stone, kGuidedShape, {{{3, 3}, {3, 4}, {4, 3}, {4, 4}}}, {3, 4}},
    {7, Lesson::Tile, kGuidedShape, {{{3, 4}, {4, 4}, {3, 5}, {4, 5}}}, {3, 5}},
    {13, Lesson::ClearItem, kGuidedShape, {}, {}},
    {14,
     Lesson::DeleteItem,
     kGuidedShape,
     {{kDeleteTarget, kDeleteTarget, kDeleteTarget, kDeleteTarget}},
     kDeleteTarget},
    {15, Lesson::ShuffleItem, kShuffleShape, {}, {}},
}};

// Bits of the tutorial levels 1..15 (1, 4, 7, 13, 14, 15).
constexpr uint32_t kTutorialMask = 0x7049;

} // namespace

const TutorialLevel* findTutorial(int stage) noexcept
{
    // The range test comes first because it keeps the shift between 0 and 14. Stage 7 tests bit 6,
    // which is set in 0x7049.
    if (stage < 1 || stage > 15 || ((kTutorialMask >> (stage - 1)) & 1u) == 0) return nullptr;
    for (const TutorialLevel& t : kTutorials)
        if (t.stage == stage) return &t;
    return nullptr;
}

bool guideIsImageOnEmpty(const TutorialLevel& level) noexcept
{
    return level.lesson == Lesson::Place || level.lesson == Lesson::Stone;
}

} // namespace tess::levelgen
