/*
 * Picks a praise word for each drop and shows it through popWord(). onDrop() updates the streak
 * first, then asks cheerFor() for word and size, so the current drop is already counted.
 * cheerFor() is static and depends only on its two arguments.
 */
#include "gameplay/feel/ClearCheer.h"

#include <algorithm>
#include <string>
#include "core/StringUtil.h"
#include "gameplay/GameScene.h"
#include "gameplay/feel/PopWord.h"

namespace {

constexpr float kBaseSize = 60;
constexpr float kSizePerLine = 14;
constexpr float kSizePerCombo = 6;
constexpr float kMaxSize = 104;
const eng::Vec2 kAt(360, 640); // over the board's upper half, clear of the bonus number

} // namespace

ClearCheer::Cheer ClearCheer::cheerFor(int lines, int streak)
{
    if (lines <= 0) return {};
    // Three lines at streak 2 give 60 + 14 + 6 = 80; five lines at streak 3 give 114, cut to 104.
    // The max() calls stop a single line or a streak of 0 from shrinking the word.
    const float grown = kBaseSize + kSizePerLine * static_cast<float>(std::max(0, lines - 2)) +
                        kSizePerCombo * static_cast<float>(std::max(0, streak - 1));
    const float size = std::min(grown, kMaxSize);
    // Lines are tested before the streak, so a double clear within a streak says "great" and the
    // streak only adds to its size.
    if (lines >= 3) return {"CHEER_EXCELLENT", 0, size};
    if (lines == 2) return {"CHEER_GREAT", 0, size};
    if (streak >= 2) return {"CHEER_COMBO", streak, size};
    return {};
}

std::unique_ptr<GamePart> ClearCheer::create(GameScene&) { return std::make_unique<ClearCheer>(); }

void ClearCheer::onDrop(GameScene& scene, const tess::rules::DropResult& drop)
{
    // A drop that placed nothing neither extends nor breaks the streak.
    if (drop.cellsPlaced <= 0) return;
    _streak = drop.anyLine() ? _streak + 1 : 0;
    const Cheer cheer = cheerFor(drop.lines, _streak);
    if (cheer.key) show(scene, cheer);
}

void ClearCheer::show(GameScene& scene, const Cheer& cheer)
{
    std::string text = StringUtil::getInstance()->getText(cheer.key);
    // The table's text is not a format: only its "%d" is replaced.
    if (const size_t at = text.find("%d"); cheer.combo > 0 && at != std::string::npos)
        text.replace(at, 2, std::to_string(cheer.combo));
    // The fixed name makes a new word replace one still on show.
    popWord(&scene, text, cheer.size, kAt, kName, kZ);
}
