#include "popups/GameoverPopup.h"
#include <algorithm>
#include <cstdio>
#include <map>
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SafeareaManager.h"
#include "core/SceneRoutes.h"
#include "core/SoundManager.h"
#include "core/bridge/Adapter.h"
#include "core/bridge/Message.h"
#include "core/util/Gray.h"
#include "engine/actions/Blink.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/nodes/ColorRect.h"
#include "gameplay/FindPart.h"
#include "gameplay/GameScene.h"
#include "gameplay/items/ItemController.h"
#include "gameplay/modes/HudNodes.h"
#include "gameplay/save/SuspendStore.h"
#include "popups/AlertPopup.h"
#include "popups/ChoicePopup.h"
#include "popups/DialogFrame.h"
#include "popups/ResultsCoinLine.h"
#include "popups/ScreenChange.h"
#include "ui/Button.h"

namespace {
constexpr float kSlideTime = 0.4f;
constexpr float kSummaryScale = 0.37f;
constexpr float kMissionIconScale = 0.5f;
constexpr int kVersusWinGold = 20;
const eng::Color3B kDoneTint{90, 90, 90};

GameManager* manager() { return GameManager::getInstance(); }
PlayerInfo* player() { return PlayerInfo::getInstance(); }
void playEffect(SoundType type) { SoundManager::getInstance()->playEffect(type); }
void send(int code) { Adapter::getInstance()->send(code); }
void addGold(int gold) { player()->setGold(player()->getGold() + gold); }

eng::RefPtr<eng::Action> pulse()
{
    return eng::RepeatForever::create(eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.05f), eng::ScaleTo::create(0.5f, 1.0f)));
}

void copyColors(std::array<int32_t, GameoverPopup::kColorCount>& to, const int32_t* from)
{
    to.fill(0);
    if (from) std::copy(from, from + GameoverPopup::kColorCount, to.begin());
}
} // namespace

eng::RefPtr<GameoverPopup> GameoverPopup::create() { return eng::makeInitialized<GameoverPopup>(); }

bool GameoverPopup::init()
{
    if (!VelPopup::init()) return false;
    eng::RefPtr<eng::Node> boardView = eng::Node::create();
    boardView->setVisible(false);
    addChild(boardView);
    _boardViewLayer = boardView;
    eng::RefPtr<eng::Node> content = eng::Node::create();
    addChild(content);
    _contentLayer = content;
    // The game has ended: a suspended copy of it must not be offered again.
    SuspendStore::removeTempData(manager()->getGameMode());
    return true;
}

void GameoverPopup::onEnterTransitionDidFinish()
{
    VelPopup::onEnterTransitionDidFinish();
    if (!manager()->isWin()) return;
    const int level = player()->getLevel();
    const int reviews = player()->getReviewCount();
    if (!((level >= 5 && reviews >= 2) || (level >= 10 && reviews >= 1))) return;
    if (eng::RefPtr<ChoicePopup> review = ChoicePopup::create(CHOICE_REVIEW)) getPopupContainer()->addChild(review);
}

void GameoverPopup::update(float) { _retry.watch(); }

void GameoverPopup::setMissionInfo(int type, int target, const int32_t* colorTargets, int progress,
                                   const int32_t* colorProgress)
{
    _missionType = type;
    _missionTarget = target;
    copyColors(_colorTargets, colorTargets);
    _missionProgress = progress;
    copyColors(_colorProgress, colorProgress);
}

void GameoverPopup::setClassicInfo(int score, int coins)
{
    _classicScore = score;
    _rewardCoins = coins;
    player()->setClassicBest(score);
}

// ---------------------------------------------------------------- shared frame

bool GameoverPopup::beginDraw()
{
    if (_drawn) return false;
    _drawn = true;
    return true;
}

void GameoverPopup::drawFrame()
{
    DialogFrame::addDimmer(_contentLayer);
    DialogFrame::addPanel(_contentLayer, {625, 760}, {360, 630}, 0);
}

std::string GameoverPopup::rewardVideoImage(const std::string& language)
{
    static const std::map<std::string, std::string> kSuffix = {
        {"ko", "ko"},       {"ja", "ja"}, {"zhs", "zh-hans"}, {"zht", "zh-hant"}, {"de", "de"},
        {"it", "it"},       {"es", "es"}, {"fr", "fr"},       {"in", "id"},       {"pt", "pt-br"},
        {"vi", "vi"},       {"tr", "tr"}, {"th", "th"},       {"ru", "ru"},       {"hi", "hi"},
    };
    const auto found = kSuffix.find(language);
    return "res/adreward/ad_reward_result_" + (found == kSuffix.end() ? std::string("en") : found->second) + ".webp";
}

// Readiness is read once: a video that becomes ready later is not offered by this popup.
void GameoverPopup::drawRewardVideoButton()
{
    GameoverPopup* self = this;
    eng::RefPtr<Button> button = Button::create(rewardVideoImage(manager()->getMyLanguage()), [self](Button* b) {
        self->callback_btn(b, static_cast<TAG_BTN>(TAG_REWARD_VIDEO));
    });
    if (!button) return;
    button->setTag(TAG_REWARD_VIDEO);
    button->setPosition(360, 1090);
    _contentLayer->addChild(button, kContentZ);
    if (manager()->isRewardAdReady()) addButton(button);
    else SET_GRAY(button->getNormal());
}

void GameoverPopup::drawResultBoard() { addImage("res/ingame/result_popup2.webp", {360, 690}, 5); }

eng::Sprite* GameoverPopup::addImage(const std::string& path, eng::Vec2 position, int zOrder)
{
    return addHudSprite(_contentLayer, path, position, 1, zOrder);
}

Button* GameoverPopup::addTagButton(const std::string& image, int tag, eng::Vec2 position)
{
    return DialogFrame::addTagButton(*this, _contentLayer, image, tag, position, kContentZ);
}

// ---------------------------------------------------------------- stage

void GameoverPopup::drawStage()
{
    if (!beginDraw()) return;
    const int level = player()->getLevel();
    drawFrame();
    drawStageTitle();
    drawRewardVideoButton();
    drawResultBoard();
    if (manager()->isWin()) drawStageCleared(level);
    else drawStageFailed();
    addTagButton("res/ingame/result_view.webp", TAG_VIEW, {360, 95});
    drawContinue();
}

void GameoverPopup::drawStageTitle()
{
    eng::Sprite* title = addImage("res/ingame/1stage/stage.webp", {400, 960});
    title->setAnchorPoint({1.0f, 0.5f});
    addHudNumber(_contentLayer, std::to_string(player()->getLevel()), {410, 960}, 0.55f, SpriteNumber::LEFT);
}

void GameoverPopup::drawStageCleared(int level)
{
    playEffect(SOUND_WIN);
    player()->setClearLevel(level);
    addTagButton("res/ingame/result_share.webp", TAG_SHARE, {580, 870});
    addImage("res/ingame/1stage/clear.webp", {360, 690})->runAction(pulse());
    addTagButton("res/ingame/resutl_main.webp", TAG_BACK, {160, 360});
    if (level >= kLastStage) {
        addTagButton("res/ingame/result_retry.webp", TAG_RETRY, {560, 360});
        return;
    }
    addTagButton("res/ingame/result_retry.webp", TAG_RETRY, {360, 360});
    if (Button* next = addTagButton("res/ingame/resutl_next_stage.webp", TAG_NEXT, {560, 360})) next->runAction(pulse());
}

void GameoverPopup::drawStageFailed()
{
    playEffect(SOUND_LOSE);
    addImage("res/ingame/1stage/fail.webp", {360, 760});
    const eng::Sprite* summary = addImage("res/ingame/result_popup3.webp", {360, 590});
    drawMissionSummary(summary->getPosition());
    addTagButton("res/ingame/resutl_main.webp", TAG_BACK, {160, 360});
    addTagButton("res/ingame/result_retry.webp", TAG_RETRY, {360, 360});
    drawContinueButton();
}

void GameoverPopup::drawContinueButton()
{
    Button* button = addTagButton("res/ingame/result_continue.webp", TAG_CONTINUE, {560, 360});
    if (!button || !button->getNormal()) return;
    eng::Node* image = button->getNormal();
    eng::Sprite* coin = addHudSprite(image, "res/ingame/1stage/continue_coin.webp",
                                     {image->getContentSize().width / 2, 0}, 1, 0);
    const eng::Size coinSize = coin->getContentSize();
    addHudNumber(coin, std::to_string(getContinueGold()), {coinSize.width - 25, coinSize.height / 2 + 3}, 0.46f,
                 SpriteNumber::RIGHT);
}

void GameoverPopup::drawMissionSummary(eng::Vec2 centre)
{
    switch (_missionType) {
    case 4: drawTileMission(centre); break;
    case 8: drawColorMission(centre); break;
    case 2: drawStoneMission(centre); break;
    default: drawScoreMission(centre); break;
    }
}

void GameoverPopup::drawScoreMission(eng::Vec2 centre)
{
    addHudNumber(_contentLayer, groupedNumber(_missionProgress), centre + eng::Vec2(-25, 0), kSummaryScale,
                 SpriteNumber::RIGHT);
    addHudSprite(_contentLayer, "res/ingame/num_topslash.webp", centre, kSummaryScale);
    addHudNumber(_contentLayer, groupedNumber(_missionTarget), centre + eng::Vec2(25, 0), kSummaryScale,
                 SpriteNumber::LEFT);
}

void GameoverPopup::drawStoneMission(eng::Vec2 centre) { drawLivesMission(centre, "res/block/20.webp"); }
void GameoverPopup::drawTileMission(eng::Vec2 centre) { drawLivesMission(centre, "res/block/30.webp"); }

void GameoverPopup::drawLivesMission(eng::Vec2 centre, const char* icon)
{
    addHudSprite(_contentLayer, icon, centre + eng::Vec2(-25, 0), kMissionIconScale);
    addHudNumber(_contentLayer, std::to_string(_missionTarget - _missionProgress), centre + eng::Vec2(25, 0),
                 kSummaryScale);
}

// At most four colours are shown, spaced as if every targeted colour were.
void GameoverPopup::drawColorMission(eng::Vec2 centre)
{
    constexpr int kShownMax = 4;
    const int n = getColorMissionCount();
    int shown = 0;
    for (int k = 1; k <= kColorCount && shown < kShownMax; ++k) {
        const size_t j = static_cast<size_t>(k - 1);
        if (_colorTargets[j] <= 0) continue;
        const float x = centre.x - 15 - static_cast<float>(n - 1) * 42.5f + static_cast<float>(shown) * 85;
        char icon[32];
        std::snprintf(icon, sizeof icon, "res/block/%02d.webp", k);
        eng::Sprite* sprite = addHudSprite(_contentLayer, icon, {x, centre.y}, kMissionIconScale);
        const int left = std::max(0, _colorTargets[j] - _colorProgress[j]);
        SpriteNumber* number = addHudNumber(_contentLayer, std::to_string(left), {x + 40, centre.y}, kSummaryScale);
        if (left < 1) {
            sprite->setColor(kDoneTint);
            number->setColorNum(kDoneTint);
        }
        ++shown;
    }
}

int GameoverPopup::getColorMissionCount() const
{
    return static_cast<int>(std::count_if(_colorTargets.begin(), _colorTargets.end(), [](int32_t t) { return t > 0; }));
}

int GameoverPopup::getContinueGold() { return ItemController::getContinueGold(); }

void GameoverPopup::drawContinue()
{
    const eng::Vec2 bgScale = SafeareaManager::getInstance()->getBgScale();
    eng::RefPtr<eng::ColorRect> catcher = eng::ColorRect::create(eng::Color4B(0, 0, 0, 255), 720, 1280);
    catcher->setOpacity(0);
    catcher->setTag(0);
    catcher->setScale(bgScale.x, bgScale.y);
    eng::RefPtr<eng::Sprite> hint = eng::Sprite::create("res/touch.webp");
    hint->setPosition(360, 100);
    hint->runAction(eng::RepeatForever::create(eng::Blink::create(1.0f, 1)));
    catcher->addChild(hint, kContentZ);

    GameoverPopup* self = this;
    eng::RefPtr<Button> button =
        Button::create(catcher, [self](Button* b) { self->callback_btn(b, static_cast<TAG_BTN>(TAG_VIEW)); });
    if (!button) return;
    button->setTag(TAG_VIEW);
    button->setPosition(360, 640);
    _boardViewLayer->addChild(button, kContentZ);
    addButton(button);
}

// ---------------------------------------------------------------- classic

void GameoverPopup::drawClassic()
{
    if (!beginDraw()) return;
    playEffect(SOUND_WIN);
    DialogFrame::addDimmer(_contentLayer);
    drawRewardVideoButton();
    DialogFrame::addPanel(_contentLayer, {625, 760}, {360, 630}, 0);
    addImage("res/ingame/2classic/classic.webp", {360, 960});
    addTagButton("res/ingame/result_share.webp", TAG_SHARE, {580, 870});
    drawResultBoard();
    drawClassicScores();
    addImage("res/ingame/2classic/reward.webp", {360, 620});
    addGold(_rewardCoins);
    drawCoinLine(_contentLayer, _rewardCoins);
    addTagButton("res/ingame/resutl_main.webp", TAG_MENU, {160, 360});
    addTagButton("res/ingame/result_retry.webp", TAG_RETRY, {560, 360});
    addTagButton("res/ingame/result_view.webp", TAG_VIEW, {360, 95});
    drawContinue();
}

void GameoverPopup::drawClassicScores()
{
    addImage("res/ingame/2classic/score.webp", {360, 875});
    addHudNumber(_contentLayer, groupedNumber(_classicScore), {360, 810}, 1);
    addImage("res/ingame/result_popup3.webp", {360, 720});
    addImage("res/ingame/2classic/classic_trophy.webp", {180, 720});
    addImage("res/ingame/2classic/best.webp", {255, 720});
    addHudNumber(_contentLayer, groupedNumber(player()->getClassicBest()), {560, 720}, 0.6f, SpriteNumber::RIGHT);
}

// ---------------------------------------------------------------- versus

void GameoverPopup::drawMulti()
{
    if (!beginDraw()) return;
    drawFrame();
    drawResultBoard();
    drawMultiPlayers();
    _rewardCoins = manager()->getWin() == 1 ? kVersusWinGold : 0;
    addGold(_rewardCoins);
    drawCoinLine(_contentLayer, _rewardCoins);
    addTagButton("res/ingame/resutl_main.webp", TAG_MENU, {230, 360});
    _retry.draw(*this, _contentLayer);
    addTagButton("res/ingame/result_view.webp", TAG_VIEW, {360, 95});
    drawContinue();
    scheduleUpdate();
}

void GameoverPopup::drawMultiPlayers()
{
    const eng::Vec2 me{175, 695}, enemy{545, 695}, markOffset{0, 60}, nameOffset{0, -55};
    const auto flag = [this](const std::string& national, eng::Vec2 at) {
        addHudSprite(_contentLayer, "res/flag_middle/" + national + ".webp", at, 1.45f);
    };
    const auto mark = [this](const char* path, eng::Vec2 at) { addHudSprite(_contentLayer, path, at, 0.27f); };
    flag(manager()->getMyNational(), me);
    DialogFrame::addText(_contentLayer, "ME", 20, {0, 0}, me + nameOffset, kContentZ);
    flag(manager()->getEnemyNational(), enemy);
    DialogFrame::addText(_contentLayer, manager()->getEnemyName(), 20, {0, 0}, enemy + nameOffset, kContentZ);

    constexpr const char* kWin = "res/ingame/3multi/win.webp";
    constexpr const char* kLose = "res/ingame/3multi/lose.webp";
    const int win = manager()->getWin();
    playEffect(win == 1 ? SOUND_WIN : SOUND_LOSE);
    addImage(win == 1 ? kWin : win == -1 ? kLose : "res/ingame/3multi/draw.webp", {360, 840});
    if (win != 1 && win != -1) return;
    mark(win == 1 ? kWin : kLose, me + markOffset);
    mark(win == 1 ? kLose : kWin, enemy + markOffset);
}

// ---------------------------------------------------------------- buttons

void GameoverPopup::callback_btn(Button* button, TAG_BTN tagValue)
{
    const int tag = static_cast<int>(tagValue);
    playEffect(tag == TAG_BACK ? SOUND_BACK : SOUND_BUTTON);
    if (_leaving) return;
    switch (tag) {
    case TAG_BACK:
        if (_boardViewLayer->isVisible()) toggleBoardView();
        else leaveToMenu();
        break;
    case TAG_SHARE: send(MSG_SHARE); break;
    case TAG_MENU: leaveToMenu(); break;
    case TAG_NEXT: nextStage(); break;
    case TAG_RETRY: retry(); break;
    case TAG_CONTINUE: buyContinue(); break;
    case TAG_VIEW: toggleBoardView(); break;
    case TAG_REWARD_VIDEO: playRewardVideo(button); break;
    default: break;
    }
}

void GameoverPopup::toggleBoardView()
{
    const bool boardView = !_boardViewLayer->isVisible();
    _boardViewLayer->setVisible(boardView);
    _contentLayer->setVisible(!boardView);
}

void GameoverPopup::leaveToMenu()
{
    eng::RefPtr<eng::Scene> menu = SceneRoutes::createMenuScene();
    if (!menu) return;
    if (manager()->isCorrectMode(GameScene::kModeMulti)) send(MSG_MULTI_LEAVE);
    _leaving = true;
    eng::Director::getInstance()->replaceScene(eng::TransitionSlideInL::create(kSlideTime, menu));
}

void GameoverPopup::retry()
{
    if (manager()->isCorrectMode(GameScene::kModeMulti)) {
        _retry.press();
        return;
    }
    if (player()->getReviewCount() == 0) send(MSG_AD_INTERSTITIAL);
    _leaving = goToNewGameScene();
}

void GameoverPopup::nextStage()
{
    const int level = player()->getLevel();
    if (level >= kLastStage) return;
    countNextStageAd();
    player()->setLevel(level + 1);
    _leaving = goToNewGameScene();
}

// Interstitial pacing: every second next stage, every one past clear level 100; none while the
// review request is still pending.
void GameoverPopup::countNextStageAd()
{
    if (player()->getReviewCount() != 0) return;
    const int count = manager()->getNextAdCount() + (player()->getClearLevel() > 100 ? 2 : 1);
    if (count <= 1) {
        manager()->setNextAdCount(count);
        return;
    }
    manager()->setNextAdCount(0);
    send(MSG_AD_INTERSTITIAL);
}

// The item part pays and resumes in one step, so the gold is never taken without the continue.
void GameoverPopup::buyContinue()
{
    if (!_gameScene) return;
    ItemController* items = findPart<ItemController>(*_gameScene);
    if (!items) return;
    if (player()->getGold() < getContinueGold()) {
        if (eng::RefPtr<AlertPopup> alert = AlertPopup::create(ALERT_NOT_ENOUGH_GOLD)) {
            alert->setAdmob(MSG_AD_BANNER_SHOW);
            getPopupContainer()->addChild(alert);
        }
        return;
    }
    if (!items->buyContinue()) return;
    _leaving = true;
    const eng::RefPtr<GameoverPopup> keep(this);
    removeFromParent();
}

void GameoverPopup::playRewardVideo(Button* button)
{
    manager()->setRewardAdReady(false);
    send(MSG_AD_REWARDED);
    if (!button) return;
    SET_GRAY(button->getNormal());
    removeButton(button);
}
