/*
 * Fills the results popup for a stage and carries out its next-stage and continue buttons. The
 * mission and score are copied at construction, while the level, gold, win flag and continue count
 * are read from the shared managers when needed. draw() chooses the cleared or failed layout by
 * the win flag, and the cleared one also stores the clear level. countNextStageAd() reads that
 * level later, so drawing must come before a press of next. The popup owns this object, which
 * matters when a bought continue removes the popup.
 */
#include "popups/StageResults.h"
#include <algorithm>
#include <cstdio>
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/bridge/HostBridge.h"
#include "core/bridge/Message.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "gameplay/FindPart.h"
#include "gameplay/GameScene.h"
#include "gameplay/items/ItemController.h"
#include "gameplay/modes/HudNodes.h"
#include "popups/AlertPopup.h"
#include "popups/GameoverPopup.h"
#include "ui/Button.h"

namespace {
using Tag = GameoverPopup::Tag;

constexpr float kSummaryScale = 0.37f;
constexpr float kMissionIconScale = 0.5f;
// Darkens the icon and number of a colour that has nothing left to collect.
const eng::Color3B kDoneTint{90, 90, 90};
constexpr float kStarDelay = 0.25f;
const eng::Vec2 kScoreTitleAt(360, 552);
constexpr float kScoreTitleScale = 0.75f;
const eng::Vec2 kScoreAt(360, 502);
constexpr float kScoreScale = 0.6f;

GameManager* manager() { return GameManager::getInstance(); }
PlayerInfo* player() { return PlayerInfo::getInstance(); }
void playEffect(SoundType type) { SoundManager::getInstance()->playEffect(type); }

// A one-second cycle between scale 1 and 1.05. The scales are absolute, so it suits only nodes
// whose resting scale is 1.
eng::RefPtr<eng::Action> pulse()
{
    return eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.05f), eng::ScaleTo::create(0.5f, 1.0f)));
}

void copyColors(std::array<int32_t, StageResults::kColorCount>& to, const int32_t* from)
{
    to.fill(0);
    // A non-null source must hold at least kColorCount values, as exactly that many are read.
    if (from) std::copy(from, from + StageResults::kColorCount, to.begin());
}
} // namespace

StageResults::StageResults(GameScene* scene, int type, int target, const int32_t* colorTargets, int progress,
                           const int32_t* colorProgress, int score)
    : _gameScene(scene), _missionType(type), _missionTarget(target), _missionProgress(progress), _score(score)
{
    copyColors(_colorTargets, colorTargets);
    copyColors(_colorProgress, colorProgress);
}

void StageResults::draw(GameoverPopup& popup)
{
    const int level = player()->getLevel();
    popup.drawFrame();
    drawTitle(popup);
    popup.drawRewardVideoButton();
    popup.drawResultBoard();
    // The win flag alone decides; the mission's progress is not compared with its target here.
    if (manager()->isWin()) drawCleared(popup, level);
    else drawFailed(popup);
    popup.addTagButton("res/ingame/result_view.webp", Tag::TAG_VIEW, GameoverPopup::kViewButtonAt);
    popup.drawBoardViewCatcher();
}

void StageResults::drawTitle(GameoverPopup& popup) const
{
    eng::Sprite* title = popup.addImage("res/ingame/1stage/stage.webp", {400, 960});
    // Anchored at its right edge, the word ends at x = 400 and the number starts at 410, so the
    // gap stays the same however many digits the level has.
    title->setAnchorPoint({1.0f, 0.5f});
    addHudNumber(popup.getContentLayer(), std::to_string(player()->getLevel()), {410, 960}, 0.55f, SpriteNumber::LEFT);
}

void StageResults::drawCleared(GameoverPopup& popup, int level) const
{
    playEffect(SOUND_WIN);
    // Stored on drawing, so the clear counts whichever button the player presses next. The current
    // level itself moves on only in nextStage().
    player()->setClearLevel(level);
    popup.addTagButton("res/ingame/result_share.webp", Tag::TAG_SHARE, {580, 870});
    eng::Sprite* clear = popup.addImage("res/ingame/1stage/clear.webp", {360, 690});
    clear->runAction(pulse());
    // The stars are children of the clear picture, so they pulse with it.
    drawStars(clear);
    drawScore(popup);
    popup.addTagButton("res/ingame/resutl_main.webp", Tag::TAG_BACK, {160, 360});
    // The last stage has no next one, so retry takes the place at x = 560 where the next button
    // would stand.
    if (level >= kLastStage) {
        popup.addTagButton("res/ingame/result_retry.webp", Tag::TAG_RETRY, {560, 360});
        return;
    }
    popup.addTagButton("res/ingame/result_retry.webp", Tag::TAG_RETRY, {360, 360});
    if (Button* next = popup.addTagButton("res/ingame/resutl_next_stage.webp", Tag::TAG_NEXT, {560, 360}))
        next->runAction(pulse());
}

// No continue gives 3 stars, one gives 2, and five give 3 - 5 = -2, which is raised to 1.
int StageResults::starsFor(int continues) { return std::clamp(kMaxStars - continues, 1, kMaxStars); }

// On the clear picture, where its rays meet: the earned stars pop in one after another.
void StageResults::drawStars(eng::Node* clearImage) const
{
    const int earned = starsFor(manager()->getContinueCount());
    const struct {
        eng::Vec2 at;
        float scale;
    } places[kMaxStars] = {{{150, 214}, 0.7f}, {{260, 238}, 1.0f}, {{370, 214}, 0.7f}};
    for (int i = 0; i < kMaxStars; ++i) {
        const bool won = i < earned;
        eng::Sprite* star = addHudSprite(clearImage, won ? kStarImage : kNoStarImage, places[i].at, places[i].scale);
        // Empty places are drawn at full size at once; only earned stars are animated.
        if (!star || !won) continue;
        // Hidden by a zero scale until its turn: the stars start at 0.25, 0.5 and 0.75 s and each
        // takes 0.3 s to reach its size.
        star->setScale(0);
        star->runAction(eng::Sequence::create(eng::DelayTime::create(kStarDelay * static_cast<float>(i + 1)),
                                              eng::easeBackOut(eng::ScaleTo::create(0.3f, places[i].scale))));
    }
}

void StageResults::drawScore(GameoverPopup& popup) const
{
    popup.addImage("res/ingame/2classic/score.webp", kScoreTitleAt)->setScale(kScoreTitleScale);
    addHudNumber(popup.getContentLayer(), groupedNumber(_score), kScoreAt, kScoreScale);
}

void StageResults::drawFailed(GameoverPopup& popup) const
{
    playEffect(SOUND_LOSE);
    popup.addImage("res/ingame/1stage/fail.webp", {360, 760});
    const eng::Sprite* summary = popup.addImage("res/ingame/result_popup3.webp", {360, 590});
    drawMissionSummary(popup.getContentLayer(), summary->getPosition());
    popup.addTagButton("res/ingame/resutl_main.webp", Tag::TAG_BACK, {160, 360});
    popup.addTagButton("res/ingame/result_retry.webp", Tag::TAG_RETRY, {360, 360});
    drawContinueButton(popup);
}

void StageResults::drawContinueButton(GameoverPopup& popup) const
{
    Button* button = popup.addTagButton("res/ingame/result_continue.webp", Tag::TAG_CONTINUE, {560, 360});
    // The price is hung on the button's picture, so without one there is nothing to attach it to.
    if (!button || !button->getNormal()) return;
    eng::Node* image = button->getNormal();
    eng::Sprite* coin =
        addHudSprite(image, "res/ingame/1stage/continue_coin.webp", {image->getContentSize().width / 2, 0}, 1, 0);
    const eng::Size coinSize = coin->getContentSize();
    // The same amount that buyContinue() checks the gold against, right-aligned so that longer
    // prices grow to the left.
    addHudNumber(coin, std::to_string(getContinueGold()), {coinSize.width - 25, coinSize.height / 2 + 3}, 0.46f,
                 SpriteNumber::RIGHT);
}

void StageResults::drawMissionSummary(eng::Node* content, eng::Vec2 centre) const
{
    // Types 4 and 2 differ only in their icon; a type not listed is shown as a score mission.
    switch (_missionType) {
    case 4: drawLivesMission(content, centre, "res/block/30.webp"); break;
    case 8: drawColorMission(content, centre); break;
    case 2: drawLivesMission(content, centre, "res/block/20.webp"); break;
    default: drawScoreMission(content, centre); break;
    }
}

void StageResults::drawScoreMission(eng::Node* content, eng::Vec2 centre) const
{
    // Progress and target grow away from the slash, leaving 25 on each side of it whatever their
    // length.
    addHudNumber(content, groupedNumber(_missionProgress), centre + eng::Vec2(-25, 0), kSummaryScale,
                 SpriteNumber::RIGHT);
    addHudSprite(content, "res/ingame/num_topslash.webp", centre, kSummaryScale);
    addHudNumber(content, groupedNumber(_missionTarget), centre + eng::Vec2(25, 0), kSummaryScale, SpriteNumber::LEFT);
}

void StageResults::drawLivesMission(eng::Node* content, eng::Vec2 centre, const char* icon) const
{
    addHudSprite(content, icon, centre + eng::Vec2(-25, 0), kMissionIconScale);
    // Shows what was still missing: a target of 12 with 5 done gives 7.
    addHudNumber(content, std::to_string(_missionTarget - _missionProgress), centre + eng::Vec2(25, 0), kSummaryScale);
}

// At most four colours are shown, spaced as if every targeted colour were.
void StageResults::drawColorMission(eng::Node* content, eng::Vec2 centre) const
{
    constexpr int kShownMax = 4;
    // Counts all targeted colours, including those past the four shown, and sets where the row
    // begins.
    const int n = getColorMissionCount();
    int shown = 0;
    for (int k = 1; k <= kColorCount && shown < kShownMax; ++k) {
        const size_t j = static_cast<size_t>(k - 1);
        // A zero target means the colour is not part of the mission; it takes up no place in the
        // row.
        if (_colorTargets[j] <= 0) continue;
        // Places are 85 apart, with 15 to the left to make room for the numbers. Three colours
        // around x = 360 stand at 260, 345 and 430.
        const float x = centre.x - 15 - static_cast<float>(n - 1) * 42.5f + static_cast<float>(shown) * 85;
        char icon[32];
        // Colour numbers start at 1 while the arrays start at 0: k = 3 uses entry 2 and the
        // picture 03.
        std::snprintf(icon, sizeof icon, "res/block/%02d.webp", k);
        eng::Sprite* sprite = addHudSprite(content, icon, {x, centre.y}, kMissionIconScale);
        // Collecting more than the target still reads as 0, not as a negative number.
        const int left = std::max(0, _colorTargets[j] - _colorProgress[j]);
        SpriteNumber* number = addHudNumber(content, std::to_string(left), {x + 40, centre.y}, kSummaryScale);
        if (left < 1) {
            sprite->setColor(kDoneTint);
            number->setColorNum(kDoneTint);
        }
        ++shown;
    }
}

int StageResults::getColorMissionCount() const
{
    return static_cast<int>(std::count_if(_colorTargets.begin(), _colorTargets.end(), [](int32_t t) { return t > 0; }));
}

int StageResults::getContinueGold() { return ItemController::getContinueGold(); }

// ---------------------------------------------------------------- buttons

void StageResults::onButton(GameoverPopup& popup, int tag)
{
    // Other tags are ignored here.
    if (tag == Tag::TAG_NEXT) nextStage(popup);
    else if (tag == Tag::TAG_CONTINUE) buyContinue(popup);
}

void StageResults::nextStage(GameoverPopup& popup)
{
    const int level = player()->getLevel();
    // The next button is not drawn on the last stage; this also keeps the level from passing
    // kLastStage.
    if (level >= kLastStage) return;
    countNextStageAd();
    // Stored before the new game starts, so anything that reads the player's level from then on
    // gets the next stage.
    player()->setLevel(level + 1);
    popup.startNewGame();
}

// Interstitial pacing: every second next stage, every one past clear level 100; none while the
// review request is still pending.
void StageResults::countNextStageAd()
{
    if (player()->getReviewCount() != 0) return;
    // Up to clear level 100 the counter goes 0 to 1 without an ad, then reaches 2, sends one and
    // returns to 0. From 101 each press adds 2, so each one sends an ad.
    const int count = manager()->getNextAdCount() + (player()->getClearLevel() > 100 ? 2 : 1);
    if (count <= 1) {
        manager()->setNextAdCount(count);
        return;
    }
    manager()->setNextAdCount(0);
    HostBridge::getInstance()->send(MSG_AD_INTERSTITIAL);
}

// The item part pays and resumes in one step, so the gold is never taken without the continue.
void StageResults::buyContinue(GameoverPopup& popup)
{
    if (!_gameScene) return;
    ItemController* items = findPart<ItemController>(*_gameScene);
    if (!items) return;
    // Checked first so that a shortage gets its own alert; the results stay open beneath it and
    // nothing is paid.
    if (player()->getGold() < getContinueGold()) {
        if (eng::RefPtr<AlertPopup> alert = AlertPopup::create(ALERT_NOT_ENOUGH_GOLD)) {
            alert->setAdmob(MSG_AD_BANNER_SHOW);
            popup.getPopupContainer()->addChild(alert);
        }
        return;
    }
    // When the purchase is refused, the popup stays open as it was.
    if (!items->buyContinue()) return;
    // Marked as leaving before the removal, so the popup already knows it when its exit begins.
    popup.setLeaving();
    // The popup owns this object: it stays alive until the function returns.
    const eng::RefPtr<GameoverPopup> keep(&popup);
    popup.removeFromParent();
}
