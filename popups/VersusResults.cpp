/*
 * Builds the result screen of a versus match from what GameManager holds: the win value, both
 * nationalities and the enemy's name. draw() lays out the players, books the result in the
 * profile, pays the gold and adds the buttons, so a second call would count and pay again. The win
 * value is 1 for a win and -1 for a loss; anything else is treated as a draw. Pressing retry is
 * handed to _retry, which update() then keeps watching.
 */
#include "popups/VersusResults.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/bridge/HostBridge.h"
#include "core/bridge/Message.h"
#include "gameplay/modes/HudNodes.h"
#include "popups/DialogFrame.h"
#include "popups/GameoverPopup.h"

namespace {
using Tag = GameoverPopup::Tag;

GameManager* manager() { return GameManager::getInstance(); }

// A win or a loss goes into the profile (saved; a win also reports the versus achievements and
// leaderboard); a draw counts as neither.
void countMatch(int win)
{
    PlayerInfo* player = PlayerInfo::getInstance();
    if (win == 1) player->setWinCount(player->getWinCount() + 1);
    else if (win == -1) player->setLoseCount(player->getLoseCount() + 1);
}
} // namespace

void VersusResults::draw(GameoverPopup& popup)
{
    popup.drawFrame();
    popup.drawResultBoard();
    drawPlayers(popup);
    countMatch(manager()->getWin());
    // Called for every outcome: 20 gold for a win, 0 for a loss or a draw.
    popup.payReward(manager()->getWin() == 1 ? kWinGold : 0);
    popup.addTagButton("res/ingame/resutl_main.webp", Tag::TAG_MENU, {230, 360});
    _retry.draw(popup, popup.getContentLayer());
    popup.addTagButton("res/ingame/result_view.webp", Tag::TAG_VIEW, {360, 95});
    popup.drawBoardViewCatcher();
    popup.scheduleUpdate();
}

bool VersusResults::retry(GameoverPopup&)
{
    // The answer is true whatever the press leads to.
    _retry.press();
    return true;
}

void VersusResults::onLeave() { HostBridge::getInstance()->send(MSG_MULTI_LEAVE); }

void VersusResults::drawPlayers(GameoverPopup& popup)
{
    eng::Node* content = popup.getContentLayer();
    // The players mirror each other about x 360, 185 to each side. The offsets put my mark at
    // (175, 755) and my name at (175, 640).
    const eng::Vec2 me{175, 695}, enemy{545, 695}, markOffset{0, 60}, nameOffset{0, -55};
    const auto flag = [content](const std::string& national, eng::Vec2 at) {
        addHudSprite(content, "res/flag_middle/" + national + ".webp", at, 1.45f);
    };
    const auto mark = [content](const char* path, eng::Vec2 at) { addHudSprite(content, path, at, 0.27f); };
    flag(manager()->getMyNational(), me);
    DialogFrame::addText(content, "ME", 20, {0, 0}, me + nameOffset, GameoverPopup::kContentZ);
    flag(manager()->getEnemyNational(), enemy);
    DialogFrame::addText(content, manager()->getEnemyName(), 20, {0, 0}, enemy + nameOffset, GameoverPopup::kContentZ);

    constexpr const char* kWin = "res/ingame/3multi/win.webp";
    constexpr const char* kLose = "res/ingame/3multi/lose.webp";
    const int win = manager()->getWin();
    SoundManager::getInstance()->playEffect(win == 1 ? SOUND_WIN : SOUND_LOSE);
    popup.addImage(win == 1 ? kWin : win == -1 ? kLose : "res/ingame/3multi/draw.webp", {360, 840});
    // A draw has the large picture only; the small marks need a winner and a loser.
    if (win != 1 && win != -1) return;
    mark(win == 1 ? kWin : kLose, me + markOffset);
    mark(win == 1 ? kLose : kWin, enemy + markOffset);
}
