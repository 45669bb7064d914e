/*
 * Lays out the fixed part of the main menu and turns its button tags into actions. init builds the
 * title and the two bars; later presses arrive in callback_btn, which opens a popup, changes the
 * scene or sends a message to the host. When the menu's entry transition ends, it either starts a
 * versus search asked for earlier or opens the daily popups. update polls the player's gold and
 * redraws the number when it differs.
 */
#include "menus/StageSelectUI.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/bridge/HostBridge.h"
#include "core/util/Gray.h"
#include "core/util/LocalNum.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/GameScene.h"
#include "gameplay/save/SuspendStore.h"
#include "menus/CrossManager.h"
#include "menus/CrossPopup.h"
#include "menus/MenuRoutes.h"
#include "menus/MoreManager.h"
#include "menus/MoreScene.h"
#include "menus/VersusSearching.h"
#include "popups/AttendancePopup.h"
#include "popups/ChoicePopup.h"
#include "popups/DialogFrame.h"
#include "popups/QuitPopup.h"
#include "popups/ScreenChange.h"
#include "popups/ShopPopup.h"
#include "ui/Button.h"
#include "ui/SpriteNumber.h"

namespace {

constexpr float kCentreX = 360;
constexpr float kBarTop = 1125;
constexpr float kBarButtonRise = 5;
constexpr float kBarPitch = 80;
constexpr float kModeButtonDrop = 15;

void play(SoundType type) { SoundManager::getInstance()->playEffect(type); }

eng::Sprite* addSprite(eng::Node* parent, const std::string& file, eng::Vec2 position, int zOrder)
{
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(file);
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder);
    return sprite;
}

bool& versusWhenShown()
{
    // One flag for the whole program rather than a member, so it can be set before the menu that
    // will act on it exists.
    static bool pending = false;
    return pending;
}

void sendVersusRequest(int code, int value)
{
    // A versus request carries the player's match data and its length along with the code, which
    // the plain send calls do not.
    PlayerInfo* player = PlayerInfo::getInstance();
    HostBridge::getInstance()->send(code, value, player->getMultiInfo(), player->getMultiInfoLength());
}

} // namespace

eng::RefPtr<StageSelectUI> StageSelectUI::create() { return eng::makeInitialized<StageSelectUI>(); }

bool StageSelectUI::init()
{
    if (!VelPopup::init()) return false;
    addTitle();
    DialogFrame::addTagButton(*this, this, "res/main_menu/end.webp", TAG_QUIT, {670, 1230}, kButtonZ);
    addTopBar();
    addModeBar();
    HostBridge::getInstance()->send(MSG_AD_BANNER_HIDE);
    // Needed for update to run; without it the gold number would keep its first value.
    scheduleUpdate();
    return true;
}

std::string StageSelectUI::titleImage(const std::string& language)
{
    // Languages other than these two use title0.
    if (language == "ko") return "res/main_menu/title1.webp";
    if (language == "ja") return "res/main_menu/title2.webp";
    return "res/main_menu/title0.webp";
}

void StageSelectUI::addTitle()
{
    eng::Sprite* title =
        addSprite(this, titleImage(GameManager::getInstance()->getMyLanguage()), {kCentreX, 1280}, kButtonZ);
    // Anchored at its top centre, the title hangs down from y = 1280 whatever the height of its
    // image.
    title->setAnchorPoint({0.5f, 1.0f});
}

void StageSelectUI::addTopBar()
{
    // Added at the origin first, because the final height depends on the loaded image. A bar 90
    // high gets its centre at 1080, and its buttons sit at 1085.
    eng::Sprite* bar = addSprite(this, "res/main_menu/menu_common.webp", {}, kBarZ);
    const float barY = kBarTop - bar->getContentSize().height / 2;
    bar->setPosition(kCentreX, barY);
    const float y = barY + kBarButtonRise;
    DialogFrame::addTagButton(*this, this, "res/main_menu/menu_google.webp", TAG_GAME_SERVICE, {50, y}, kButtonZ);
    const eng::Vec2 settings{670, y};
    DialogFrame::addTagButton(*this, this, "res/main_menu/menu_option.webp", TAG_SETTINGS, settings, kButtonZ);
    // From here each button is placed relative to its right-hand neighbour: settings at 670, share
    // 590, more games 510, leaderboard 430, achievements 350 and the reward ad at 200. Moving one
    // moves those to its left.
    DialogFrame::addTagButton(*this, this, "res/main_menu/menu_share.webp", TAG_SHARE,
                              settings + eng::Vec2(-kBarPitch, 0), kButtonZ);
    const eng::Vec2 more = settings + eng::Vec2(-2 * kBarPitch, 0);
    DialogFrame::addTagButton(*this, this, "res/main_menu/menu_more.webp", TAG_MORE_GAMES, more, kButtonZ);
    const eng::Vec2 leaderboard = more + eng::Vec2(-kBarPitch, 0);
    DialogFrame::addTagButton(*this, this, "res/main_menu/menu_leader.webp", TAG_LEADERBOARD, leaderboard, kButtonZ);
    const eng::Vec2 achievements = leaderboard + eng::Vec2(-kBarPitch, 0);
    DialogFrame::addTagButton(*this, this, "res/main_menu/menu_achieve.webp", TAG_ACHIEVEMENTS, achievements, kButtonZ);
    addRewardAdButton(achievements + eng::Vec2(-150, 0));
    addGold(barY);
}

// Pressable only while the host has an ad ready; otherwise shown grey.
void StageSelectUI::addRewardAdButton(eng::Vec2 position)
{
    _rewardAdButton =
        DialogFrame::addTagButton(*this, this, "res/adreward/ad_reward_main.webp", TAG_REWARD_AD, position, kButtonZ);
    if (!_rewardAdButton || GameManager::getInstance()->isRewardAdReady()) return;
    SET_GRAY(_rewardAdButton->getNormal());
    // Grey is only the look; taking the button off the popup's button list is what stops it from
    // being pressed.
    removeButton(_rewardAdButton);
}

void StageSelectUI::addGold(float barY)
{
    // Uses the same tag as the shop button in the lower bar, so pressing the coin display opens
    // the shop too.
    Button* gold =
        DialogFrame::addTagButton(*this, this, "res/main_menu/ui_coin.webp", TAG_SHOP, {150, barY - 90}, kButtonZ);
    if (!gold) return;
    eng::Node* image = gold->getNormal();
    const eng::Size size = image->getContentSize();
    // In the coin image's own coordinates, as the plus sign and number are its children. For an
    // image of 200 by 60 the plus is at (165, 35) and the right-aligned number ends at (140, 35).
    const eng::Vec2 plus{size.width - 35, size.height / 2 + 5};
    addSprite(image, "res/main_menu/ui_+.webp", plus, 0);
    // Remembers the value being drawn, so update leaves the number alone until the gold changes.
    _shownGold = PlayerInfo::getInstance()->getGold();
    eng::RefPtr<SpriteNumber> number = SpriteNumber::create(localSpriteNum(_shownGold), "res/ingame/num_top", "webp");
    number->setAlign(SpriteNumber::RIGHT);
    number->setScale(kGoldScale);
    number->setPosition(plus + eng::Vec2(-25, 0));
    image->addChild(number);
    _goldNumber = number;
}

void StageSelectUI::addModeBar()
{
    eng::Sprite* bar = addSprite(this, "res/main_menu/menu_mode.webp", {}, kBarZ);
    // Half the image height puts the bar's lower edge at y = 0; a bar 160 high has its centre at
    // 80 and its buttons at 65.
    const float barY = bar->getContentSize().height / 2;
    bar->setPosition(kCentreX, barY);
    const float y = barY - kModeButtonDrop;
    DialogFrame::addTagButton(*this, this, "res/main_menu/button_shop.webp", TAG_SHOP, {80, y}, kButtonZ);
    DialogFrame::addTagButton(*this, this, "res/main_menu/button_classic.webp", TAG_CLASSIC, {290, y}, kButtonZ);
    DialogFrame::addTagButton(*this, this, "res/main_menu/button_multiplay.webp", TAG_VERSUS, {570, y}, kButtonZ);
}

// Takes effect when a menu next finishes its entry transition; calling it on a menu already shown
// starts nothing by itself.
void StageSelectUI::searchVersusWhenShown() { versusWhenShown() = true; }

void StageSelectUI::onEnterTransitionDidFinish()
{
    VelPopup::onEnterTransitionDidFinish();
    // A pending versus search takes the place of the daily popups for this entry, so they do not
    // cover the search sign.
    if (!versusWhenShown()) {
        openDailyPopups();
        return;
    }
    // Cleared before the search starts, so the request is used once and the next entry opens the
    // daily popups again.
    versusWhenShown() = false;
    playVersus();
}

int StageSelectUI::attendanceDay(std::time_t when) { return AttendancePopup::dayStamp(when); }

// The attendance popup opens first, so the cross promotion draws above it.
void StageSelectUI::openDailyPopups()
{
    if (AttendancePopup::isDue()) openPopup(MenuRoutes::createAttendancePopup());
    CrossManager* cross = CrossManager::getInstance();
    if (cross->getCrossOn()) {
        openPopup(CrossPopup::create());
    } else {
        cross->setCrossCDNEnable(false);
    }
}

void StageSelectUI::openPopup(eng::RefPtr<eng::Node> popup)
{
    // A null popup is ignored, so callers can pass a create result straight in without checking
    // it.
    if (popup) getPopupContainer()->addChild(popup);
}

// Only the panel's own buttons take a touch; the rest reaches the map below.
bool StageSelectUI::onTouchBegan(eng::Touch* touch, eng::Event*) { return _router.touchBegan(touch->getLocation()); }

void StageSelectUI::update(float)
{
    // Polling picks up gold changed anywhere, such as in a popup above the menu, without that code
    // knowing about this number. The text is rebuilt only on a change.
    const int gold = PlayerInfo::getInstance()->getGold();
    if (gold == _shownGold || !_goldNumber) return;
    _shownGold = gold;
    _goldNumber->setNum(localSpriteNum(gold));
}

void StageSelectUI::callback_btn(Button* button, TAG_BTN tag)
{
    const int action = static_cast<int>(tag);
    // Handled ahead of the switch because it plays the back sound instead of the button sound.
    if (action == TAG_QUIT) {
        play(SOUND_BACK);
        // The back key (no button) takes a search back; the quit button always asks.
        if (button || !cancelVersusSearch()) openPopup(QuitPopup::create());
        return;
    }
    play(SOUND_BUTTON);
    switch (action) {
    case TAG_SETTINGS: openPopup(MenuRoutes::createSettingPopup()); break;
    case TAG_CLASSIC: playClassic(); break;
    case TAG_SHOP: openPopup(ShopPopup::create()); break;
    case TAG_MORE_GAMES: openMoreGames(); break;
    case TAG_SHARE: HostBridge::getInstance()->send(MSG_SHARE); break;
    case TAG_GAME_SERVICE: openPopup(MenuRoutes::createGooglePopup()); break;
    case TAG_VERSUS: playVersus(); break;
    case TAG_ACHIEVEMENTS: showWhenSignedIn(MSG_SHOW_ACHIEVEMENTS); break;
    case TAG_LEADERBOARD: showWhenSignedIn(MSG_SHOW_LEADERBOARDS); break;
    case TAG_REWARD_AD: useRewardAd(); break;
    case TAG_DEVELOPER: openDevScene(); break;
    default: break;
    }
}

void StageSelectUI::playClassic()
{
    // Mode and level are set before looking for a saved game, so they hold whether the player
    // resumes or starts afresh. Classic uses level 0.
    GameManager::getInstance()->setGameMode(GameScene::kModeClassic);
    PlayerInfo::getInstance()->setLevel(0);
    if (!SuspendStore::hasTempData(GameScene::kModeClassic)) {
        goToNewGameScene();
        return;
    }
    eng::RefPtr<ChoicePopup> choice = ChoicePopup::create(CHOICE_RESUME_CLASSIC);
    if (choice) choice->setAdmob(MSG_AD_BANNER_SHOW, MSG_AD_NONE);
    openPopup(choice);
}

// The host forms the match; its answer opens the game screen through the bridge.
void StageSelectUI::playVersus()
{
    GameManager::getInstance()->setGameMode(GameScene::kModeMulti);
    // When the player is not signed in, the quick match code travels as the value of the sign-in
    // message, so the host is told what the sign-in is for.
    if (GameManager::getInstance()->isSignin()) {
        sendVersusRequest(MSG_MULTI_QUICK, 0);
    } else {
        signIn(MSG_MULTI_QUICK);
    }
    // An earlier sign is removed first, so there is at most one. cancelVersusSearch relies on
    // this, as it looks the sign up by name and removes a single node.
    if (eng::Node* old = getChildByName(VersusSearching::kName)) old->removeFromParent();
    addChild(VersusSearching::create(), kSearchingZ);
}

bool StageSelectUI::cancelVersusSearch()
{
    eng::Node* sign = getChildByName(VersusSearching::kName);
    // The sign on screen stands for a running search. Without one this returns false, and the back
    // key goes on to open the quit question.
    if (!sign) return false;
    sign->removeFromParent();
    HostBridge::getInstance()->cancelVersusSearch();
    return true;
}

void StageSelectUI::signIn(int pending)
{
    // Only a sign-in for a versus match needs the player's match data; for achievements and
    // leaderboards the code alone is passed on.
    if (pending == MSG_MULTI_QUICK) {
        sendVersusRequest(MSG_SIGN_IN, pending);
    } else {
        HostBridge::getInstance()->send(MSG_SIGN_IN, pending);
    }
}

void StageSelectUI::showWhenSignedIn(int code)
{
    if (GameManager::getInstance()->isSignin()) {
        HostBridge::getInstance()->send(code);
    } else {
        signIn(code);
    }
}

void StageSelectUI::openMoreGames()
{
    // The scene is built only when the manager says its view can be shown. If it cannot, or the
    // scene change does not go through, the host is asked to show more games instead.
    if (MoreManager::getInstance()->isMoreViewOk() && replaceWithFade(MoreScene::createScene())) return;
    HostBridge::getInstance()->send(MSG_MORE_GAMES);
}

// One ad per menu: the button stays grey until the menu is built again.
void StageSelectUI::useRewardAd()
{
    // Clearing the flag keeps the button grey in a rebuilt menu too, until the flag is set again.
    // The lines below use the button without a null check, relying on this action coming from a
    // press on it.
    GameManager::getInstance()->setRewardAdReady(false);
    HostBridge::getInstance()->send(MSG_AD_REWARDED);
    SET_GRAY(_rewardAdButton->getNormal());
    removeButton(_rewardAdButton);
}

void StageSelectUI::openDevScene()
{
    // A null scene leaves the menu in place.
    if (eng::RefPtr<eng::Scene> dev = MenuRoutes::createDevScene()) eng::Director::getInstance()->replaceScene(dev);
}
