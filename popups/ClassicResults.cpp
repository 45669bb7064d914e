/*
 * Settles a classic game's best score when constructed, and shows and pays the result when drawn.
 * The constructor compares with the old best before storing the score, so the flag it keeps stays
 * right for draw. The scores are then read partly from this object and partly from the profile,
 * which by that time holds the updated best. Nodes go into the popup's content layer, which owns
 * them.
 */
#include "popups/ClassicResults.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/StringUtil.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "gameplay/feel/PopWord.h"
#include "gameplay/modes/HudNodes.h"
#include "popups/DialogFrame.h"
#include "popups/GameoverPopup.h"

namespace {
using Tag = GameoverPopup::Tag;
const eng::Vec2 kNewBestAt(190, 838);
constexpr float kNewBestSize = 30;
constexpr float kNewBestWidth = 230;
constexpr float kNewBestTilt = -12;

PlayerInfo* player() { return PlayerInfo::getInstance(); }
} // namespace

// The comparison runs in the initializer list, before the body stores the score; done afterwards,
// it would compare the score with itself. A first game of 50 against a best of 0 is a new best,
// while a score of 0 or one equal to the best is not.
ClassicResults::ClassicResults(int score, int coins)
    : _score(score), _coins(coins), _newBest(score > 0 && score > player()->getClassicBest())
{
    player()->setClassicBest(score);
}

void ClassicResults::draw(GameoverPopup& popup)
{
    SoundManager::getInstance()->playEffect(SOUND_WIN);
    // Goes in first so that the panel and everything after it lie over the dimmed background.
    DialogFrame::addDimmer(popup.getContentLayer());
    popup.drawRewardVideoButton();
    DialogFrame::addPanel(popup.getContentLayer(), {625, 760}, {360, 630}, 0);
    popup.addImage("res/ingame/2classic/classic.webp", {360, 960});
    popup.addTagButton("res/ingame/result_share.webp", Tag::TAG_SHARE, {580, 870});
    popup.drawResultBoard();
    drawScores(popup);
    if (_newBest) drawNewBest(popup);
    popup.addImage("res/ingame/2classic/reward.webp", {360, 620});
    // Payment is part of drawing, so a result that is constructed but not drawn has paid nothing
    // from here.
    popup.payReward(_coins);
    popup.addTagButton("res/ingame/resutl_main.webp", Tag::TAG_MENU, {160, 360});
    popup.addTagButton("res/ingame/result_retry.webp", Tag::TAG_RETRY, {560, 360});
    popup.addTagButton("res/ingame/result_view.webp", Tag::TAG_VIEW, GameoverPopup::kViewButtonAt);
    popup.drawBoardViewCatcher();
}

void ClassicResults::drawScores(GameoverPopup& popup) const
{
    eng::Node* content = popup.getContentLayer();
    popup.addImage("res/ingame/2classic/score.webp", {360, 875});
    addHudNumber(content, groupedNumber(_score), {360, 810}, 1);
    popup.addImage("res/ingame/result_popup3.webp", {360, 720});
    popup.addImage("res/ingame/2classic/classic_trophy.webp", {180, 720});
    popup.addImage("res/ingame/2classic/best.webp", {255, 720});
    // After a new best this shows the same number as the score above, since the constructor has
    // already stored it. It is right-aligned, so longer numbers grow to the left, towards the
    // trophy.
    addHudNumber(content, groupedNumber(player()->getClassicBest()), {560, 720}, 0.6f, SpriteNumber::RIGHT);
}

// Tilted over the score's left, pulsing, in the gold ringed word of the game screen.
void ClassicResults::drawNewBest(GameoverPopup& popup) const
{
    eng::RefPtr<eng::Node> word =
        ringedWord(StringUtil::getInstance()->getText("SCORE_NEW_BEST"), kNewBestSize, kNewBestWidth);
    // The name lets the word be found among the content layer's children.
    word->setName(kNewBestName);
    word->setPosition(kNewBestAt);
    word->setRotation(kNewBestTilt);
    // Half a second up to 1.08 and half a second back to 1.0. Each round ends at the scale the
    // word started with, so the loop has no jump.
    word->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.08f), eng::ScaleTo::create(0.5f, 1.0f))));
    popup.getContentLayer()->addChild(word, GameoverPopup::kContentZ);
}
