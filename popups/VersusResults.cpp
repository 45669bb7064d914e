/*
 * Builds the results screen of a finished versus match and answers its retry and leave actions.
 * The match's outcome comes from GameManager as a number, 1 for a win and -1 for a loss, with
 * anything else handled as a draw. That number picks the sound, the pictures, the profile counter
 * and the gold. The retry button is drawn, pressed and watched through _retry.
 */
#include "popups/VersusResults.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/StringUtil.h"
#include "core/bridge/HostBridge.h"
#include "core/bridge/Message.h"
#include "core/util/LocalNum.h"
#include "engine/nodes/Label.h"
#include "gameplay/modes/HudNodes.h"
#include "popups/DialogFrame.h"
#include "popups/GameoverPopup.h"

namespace {
using Tag = GameoverPopup::Tag;
const eng::Color4B kLifeColour(255, 214, 64, 255);

GameManager* manager() { return GameManager::getInstance(); }

// A win or a loss goes into the profile (saved; a win also reports the versus achievements and
// leaderboard); a draw counts as neither.
void countMatch(int win)
{
    PlayerInfo* player = PlayerInfo::getInstance();
    if (win == 1) player->setWinCount(player->getWinCount() + 1);
    else if (win == -1) player->setLoseCount(player->getLoseCount() + 1);
}
// A player's flag, name and the life left at the end; returns the life's line.
eng::Label* drawPlayer(eng::Node* content, const std::string& national, const std::string& name, int life, eng::Vec2 at)
{
    constexpr int kZ = GameoverPopup::kContentZ;
    addHudSprite(content, "res/flag_middle/" + national + ".webp", at, 1.45f);
    // For my side at (175, 695) the name lands at y 640 and the life line at y 603.
    DialogFrame::addText(content, name, 20, {0, 0}, at + eng::Vec2(0, -55), kZ);
    const std::string line = StringUtil::getInstance()->getText("VERSUS_LIFE") + " " + localNum(life);
    eng::Label* lifeLine = DialogFrame::addText(content, line, 24, {230, 34}, at + eng::Vec2(0, -92), kZ);
    lifeLine->enableBold();
    lifeLine->setTextColor(kLifeColour);
    return lifeLine;
}

} // namespace

void VersusResults::draw(GameoverPopup& popup)
{
    popup.drawFrame();
    popup.drawResultBoard();
    drawPlayers(popup);
    // Neither the count nor the reward below is guarded against a second run, so draw must run
    // once per match.
    countMatch(manager()->getWin());
    // Called for every result; a loss or a draw passes 0.
    popup.payReward(manager()->getWin() == 1 ? kWinGold : 0);
    popup.addTagButton("res/ingame/resutl_main.webp", Tag::TAG_MENU, {230, 360});
    _retry.draw(popup, popup.getContentLayer());
    popup.addTagButton("res/ingame/result_view.webp", Tag::TAG_VIEW, GameoverPopup::kViewButtonAt);
    popup.drawBoardViewCatcher();
    popup.scheduleUpdate();
}

bool VersusResults::retry(GameoverPopup&)
{
    // True is returned whatever the press leads to.
    _retry.press();
    return true;
}

void VersusResults::onLeave() { HostBridge::getInstance()->send(MSG_MULTI_LEAVE); }

void VersusResults::drawPlayers(GameoverPopup& popup) const
{
    eng::Node* content = popup.getContentLayer();
    // The two columns are mirrored around x 360, where the result picture stands.
    const eng::Vec2 me{175, 695}, enemy{545, 695}, markOffset{0, 60};
    const auto mark = [content](const char* path, eng::Vec2 at) { addHudSprite(content, path, at, 0.27f); };
    drawPlayer(content, manager()->getMyNational(), StringUtil::getInstance()->getText("VERSUS_ME"), _myLife, me)
        ->setName(kMyLifeName);
    drawPlayer(content, manager()->getEnemyNational(), manager()->getEnemyName(), _enemyLife, enemy)
        ->setName(kEnemyLifeName);

    constexpr const char* kWin = "res/ingame/3multi/win.webp";
    constexpr const char* kLose = "res/ingame/3multi/lose.webp";
    const int win = manager()->getWin();
    // There is no sound for a draw: it plays the losing one.
    SoundManager::getInstance()->playEffect(win == 1 ? SOUND_WIN : SOUND_LOSE);
    popup.addImage(win == 1 ? kWin : win == -1 ? kLose : "res/ingame/3multi/draw.webp", {360, 840});
    // A draw has no winner to mark, so only the centre picture is shown.
    if (win != 1 && win != -1) return;
    mark(win == 1 ? kWin : kLose, me + markOffset);
    mark(win == 1 ? kLose : kWin, enemy + markOffset);
}
