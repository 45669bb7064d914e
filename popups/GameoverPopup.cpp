/*
 * Runs the results screen on two sibling layers, the results and a look at the final board, of
 * which toggleBoardView shows one at a time. drawResults has the mode's object fill the layers and
 * credit any gold, then saves. Presses then arrive at callback_btn, which handles the shared tags
 * and passes the rest to the mode. Two flags guard the flow: _drawn stops a second payout, and
 * _leaving makes presses and the review request do nothing once a screen change has begun.
 */
#include "popups/GameoverPopup.h"
#include <map>
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SafeareaManager.h"
#include "core/SceneRoutes.h"
#include "core/SoundManager.h"
#include "core/StringUtil.h"
#include "core/bridge/HostBridge.h"
#include "core/bridge/Message.h"
#include "core/util/Gray.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"
#include "gameplay/modes/HudNodes.h"
#include "gameplay/review/WayOutReplay.h"
#include "gameplay/save/SuspendStore.h"
#include "popups/ChoicePopup.h"
#include "popups/DialogFrame.h"
#include "popups/GoldCredit.h"
#include "popups/ResultsByMode.h"
#include "popups/ResultsCoinLine.h"
#include "popups/ScreenChange.h"
#include "ui/Button.h"

namespace {
constexpr float kSlideTime = 0.4f;
constexpr const char* kHintFont = "fonts/arial.ttf";
constexpr float kHintSize = 26;
constexpr float kHandScale = 0.36f;
// One blink lasts a second: 0.7 s shown, then 0.3 s hidden.
constexpr float kHintShown = 0.7f, kHintHidden = 0.3f;

GameManager* manager() { return GameManager::getInstance(); }
PlayerInfo* player() { return PlayerInfo::getInstance(); }
void playEffect(SoundType type) { SoundManager::getInstance()->playEffect(type); }
void send(int code) { HostBridge::getInstance()->send(code); }
} // namespace

// The mode is attached only after init has succeeded, so init must not use _mode. If the popup
// cannot be made, the mode's results are destroyed with the parameter.
eng::RefPtr<GameoverPopup> GameoverPopup::create(std::unique_ptr<ResultsByMode> mode)
{
    eng::RefPtr<GameoverPopup> popup = eng::makeInitialized<GameoverPopup>();
    if (popup) popup->_mode = std::move(mode);
    return popup;
}

// Constructor and destructor are defined here because the header only forward-declares
// ResultsByMode, and unique_ptr needs the complete type to delete it.
GameoverPopup::GameoverPopup() = default;
GameoverPopup::~GameoverPopup() = default;

bool GameoverPopup::init()
{
    if (!VelPopup::init()) return false;
    eng::RefPtr<eng::Node> boardView = eng::Node::create();
    // Hidden from the start, so the first toggleBoardView opens the board. The members are plain
    // pointers: once the local references go, the tree alone keeps both layers alive.
    boardView->setVisible(false);
    addChild(boardView);
    _boardViewLayer = boardView;
    eng::RefPtr<eng::Node> content = eng::Node::create();
    addChild(content);
    _contentLayer = content;
    return true;
}

// The review request waits until the win has been seen: the results' entry has played. Leaving
// before then drops it, and the count stays for the next win.
void GameoverPopup::onEnterTransitionDidFinish()
{
    VelPopup::onEnterTransitionDidFinish();
    if (!manager()->isWin()) return;
    const int level = player()->getLevel();
    const int reviews = player()->getReviewCount();
    // A higher level needs a smaller count: level 7 with a count of 1 does not ask, while level 7
    // with 2 or level 12 with 1 does. Below level 5, or with a count of 0, nothing is scheduled.
    if (!((level >= 5 && reviews >= 2) || (level >= 10 && reviews >= 1))) return;
    scheduleOnce([this](float) { askForReview(); }, kReviewDelay, "review");
}

void GameoverPopup::askForReview()
{
    // A press may have begun a screen change while the delay was still running.
    if (_leaving) return;
    if (eng::RefPtr<ChoicePopup> review = ChoicePopup::create(CHOICE_REVIEW)) getPopupContainer()->addChild(review);
}

void GameoverPopup::update(float)
{
    if (_mode) _mode->update();
}

void GameoverPopup::drawResults()
{
    if (_drawn) return;
    // Set before drawing, so a call made from inside draw also returns early and cannot pay twice.
    _drawn = true;
    if (_mode) _mode->draw(*this);
    // Comes after draw because draw may credit gold through payReward, and the save has to include
    // it.
    keepResults();
}

// The game has ended: a suspended copy of it must not be offered again, but only once what it
// earned is kept. Unsaved, the copy stays, so the game ends (and pays) again when resumed.
void GameoverPopup::keepResults()
{
    if (player()->commitSave()) {
        SuspendStore::removeTempData(manager()->getGameMode());
        return;
    }
    // drawFrame's panel is 760 tall and centred at y 630, so its lower edge is at 250. This
    // 60-high box centred at 215 reaches up to 245, just under it.
    eng::Label* line = DialogFrame::addText(_contentLayer, StringUtil::getInstance()->getText("SAVE_FAILED"), 24,
                                            {660, 60}, {360, 215}, kContentZ);
    line->setTag(kSaveFailedTag);
    line->setTextColor(eng::Color4B(255, 90, 90, 255));
}

// ---------------------------------------------------------------- shared parts

void GameoverPopup::drawFrame()
{
    // Dimmer and panel go into the content layer, so opening the board view hides them too and the
    // board is seen undimmed.
    DialogFrame::addDimmer(_contentLayer);
    DialogFrame::addPanel(_contentLayer, {625, 760}, {360, 630}, 0);
}

// Turns the game's language code into the suffix used in the image names: "zhs" gives
// ad_reward_result_zh-hans.webp and "in" gives ad_reward_result_id.webp. The map is built on the
// first call and reused.
std::string GameoverPopup::rewardVideoImage(const std::string& language)
{
    static const std::map<std::string, std::string> kSuffix = {
        {"ko", "ko"}, {"ja", "ja"}, {"zhs", "zh-hans"}, {"zht", "zh-hant"}, {"de", "de"},
        {"it", "it"}, {"es", "es"}, {"fr", "fr"},       {"in", "id"},       {"pt", "pt-br"},
        {"vi", "vi"}, {"tr", "tr"}, {"th", "th"},       {"ru", "ru"},       {"hi", "hi"},
    };
    const auto found = kSuffix.find(language);
    return "res/adreward/ad_reward_result_" + (found == kSuffix.end() ? std::string("en") : found->second) + ".webp";
}

// Readiness is read once: a video that becomes ready later is not offered by this popup.
void GameoverPopup::drawRewardVideoButton()
{
    GameoverPopup* self = this;
    // The callback holds a plain pointer. The popup owns the button through the tree, so a counted
    // reference back to the popup would be a cycle that keeps both alive.
    eng::RefPtr<Button> button = Button::create(rewardVideoImage(manager()->getMyLanguage()), [self](Button* b) {
        self->callback_btn(b, static_cast<TAG_BTN>(TAG_REWARD_VIDEO));
    });
    if (!button) return;
    button->setTag(TAG_REWARD_VIDEO);
    button->setPosition(360, 1090);
    _contentLayer->addChild(button, kContentZ);
    // Without a ready video the button is still drawn, but greyed and not registered with the
    // popup.
    if (manager()->isRewardAdReady()) addButton(button);
    else SET_GRAY(button->getNormal());
}

void GameoverPopup::drawResultBoard() { addImage("res/ingame/result_popup2.webp", {360, 690}, 5); }

// The coin line and getRewardCoins give the full amount, even when creditGold stops the balance at
// the int limit. A second call would credit again and overwrite _rewardCoins, not add to it.
void GameoverPopup::payReward(int coins)
{
    _rewardCoins = coins;
    creditGold(coins);
    drawCoinLine(_contentLayer, coins);
}

eng::Sprite* GameoverPopup::addImage(const std::string& path, eng::Vec2 position, int zOrder)
{
    return addHudSprite(_contentLayer, path, position, 1, zOrder);
}

Button* GameoverPopup::addTagButton(const std::string& image, int tag, eng::Vec2 position)
{
    return DialogFrame::addTagButton(*this, _contentLayer, image, tag, position, kContentZ);
}

// A small hand and the words, over the top bar: the board, the tray and the replay stay in view.
eng::RefPtr<eng::Node> GameoverPopup::backHint()
{
    eng::RefPtr<eng::Node> hint = eng::Node::create();
    hint->setName(kBackHintName);
    eng::RefPtr<eng::Label> words =
        eng::Label::createWithSystemFont(StringUtil::getInstance()->getText("BOARD_VIEW_BACK"), kHintFont, kHintSize,
                                         eng::Size(560, 44), eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    words->setTextColor(eng::Color4B(255, 255, 255, 255));
    words->enableBold(true);
    words->setPosition(380, kBackHintY);
    hint->addChild(words);
    eng::RefPtr<eng::Sprite> hand = eng::Sprite::create("res/touch.webp");
    hand->setScale(kHandScale);
    // Places the hand to the left of the centred words, whatever the translation's length: a text
    // width of 300 gives x = 380 - 150 - 34 = 196. Measured after bold is set, since bold can
    // change the width.
    hand->setPosition(380 - words->getTextSize().width / 2 - 34, kBackHintY - 8);
    hint->addChild(hand);
    return hint;
}

// Shown at once when the board view opens, then blinking.
void GameoverPopup::blinkBackHint()
{
    if (!_backHint) return;
    // Each opening starts an endless action. Without this stop, the old ones would pile up and
    // blink out of step.
    _backHint->stopAllActions();
    _backHint->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::SetVisible::create(true), eng::DelayTime::create(kHintShown),
                              eng::SetVisible::create(false), eng::DelayTime::create(kHintHidden))));
}

void GameoverPopup::drawBoardViewCatcher()
{
    // The rectangle is the button's own face: 720x1280, centred at (360, 640) and stretched by the
    // background scale to cover the screen. The hint is its child, so it is scaled with it.
    const eng::Vec2 bgScale = SafeareaManager::getInstance()->getBgScale();
    eng::RefPtr<eng::ColorRect> catcher = eng::ColorRect::create(eng::Color4B(0, 0, 0, 255), 720, 1280);
    // Fully transparent, so the board shows through the button's face.
    catcher->setOpacity(0);
    catcher->setTag(0);
    catcher->setScale(bgScale.x, bgScale.y);
    eng::RefPtr<eng::Node> hint = backHint();
    catcher->addChild(hint, kContentZ);
    _backHint = hint;

    GameoverPopup* self = this;
    eng::RefPtr<Button> button =
        Button::create(catcher, [self](Button* b) { self->callback_btn(b, static_cast<TAG_BTN>(TAG_VIEW)); });
    if (!button) return;
    button->setTag(TAG_VIEW);
    button->setPosition(360, 640);
    _boardViewLayer->addChild(button, kContentZ);
    addButton(button);
}

// ---------------------------------------------------------------- buttons

void GameoverPopup::callback_btn(Button* button, TAG_BTN tagValue)
{
    // Compared as int because the cases come from this popup's own Tag enum, not from TAG_BTN. The
    // click sound comes before the _leaving check, so it is heard even for a press that is then
    // ignored.
    const int tag = static_cast<int>(tagValue);
    playEffect(tag == TAG_BACK ? SOUND_BACK : SOUND_BUTTON);
    if (_leaving) return;
    switch (tag) {
    case TAG_BACK:
        // Back undoes one step at a time: it closes an open board view first, and only from the
        // results does it leave for the menu.
        if (_boardViewLayer->isVisible()) toggleBoardView();
        else leaveToMenu();
        break;
    case TAG_SHARE: send(MSG_SHARE); break;
    case TAG_MENU: leaveToMenu(); break;
    case TAG_RETRY: retry(); break;
    case TAG_VIEW: toggleBoardView(); break;
    case TAG_REWARD_VIDEO: playRewardVideo(button); break;
    default:
        // TAG_NEXT and TAG_CONTINUE end up here, as does any tag a mode adds for itself.
        if (_mode) _mode->onButton(*this, tag);
        break;
    }
}

void GameoverPopup::toggleBoardView()
{
    // The board layer's visibility is the only record of which view is open. Changing it elsewhere
    // without the content layer would show both or neither.
    const bool boardView = !_boardViewLayer->isVisible();
    _boardViewLayer->setVisible(boardView);
    _contentLayer->setVisible(!boardView);
    if (boardView) blinkBackHint();
    showWayOutReplay(boardView);
}

// Each look at the board starts the replay from the deal again; under the catcher, so a tap still
// goes back to the results.
void GameoverPopup::showWayOutReplay(bool shown)
{
    // Any earlier replay is removed first, on closing as well as on opening, so at most one exists
    // and the pointer never outlasts it.
    if (_wayOutReplay) _wayOutReplay->removeFromParent();
    _wayOutReplay = nullptr;
    if (!shown || !_lostDeal) return;
    eng::RefPtr<WayOutReplay> replay = WayOutReplay::create(*_lostDeal);
    if (!replay) return;
    // Depth 9, against the catcher's 10.
    _boardViewLayer->addChild(replay, kContentZ - 1);
    _wayOutReplay = replay;
}

void GameoverPopup::leaveToMenu()
{
    // The host hears that the match was left before the menu says it is shown.
    if (_mode) _mode->onLeave();
    eng::RefPtr<eng::Scene> menu = SceneRoutes::createMenuScene();
    // Without a menu scene _leaving stays false, so the buttons keep working.
    if (!menu) return;
    _leaving = true;
    eng::Director::getInstance()->replaceScene(eng::TransitionSlideInL::create(kSlideTime, menu));
}

void GameoverPopup::retry()
{
    // A mode that returns true has dealt with the retry itself: neither the interstitial nor a new
    // game follows.
    if (_mode && _mode->retry(*this)) return;
    if (player()->getReviewCount() == 0) send(MSG_AD_INTERSTITIAL);
    startNewGame();
}

// A false result clears _leaving, so a start that did not happen leaves the buttons usable.
void GameoverPopup::startNewGame() { _leaving = goToNewGameScene(); }

void GameoverPopup::playRewardVideo(Button* button)
{
    // Readiness is game-wide, so clearing it also keeps a later results popup from offering a
    // video until it is set again. Greying and unregistering the button limits this popup to one
    // request.
    manager()->setRewardAdReady(false);
    send(MSG_AD_REWARDED);
    if (!button) return;
    SET_GRAY(button->getNormal());
    removeButton(button);
}
