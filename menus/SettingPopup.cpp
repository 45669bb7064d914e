/*
 * Builds the settings panel once in init, then acts on button tags in callback_btn and polls for a
 * coupon reward in update. Links to outside pages go out as messages through HostBridge, while
 * sound and consent are handled in the app. A reward amount is picked up from PlayerInfo on
 * whichever frame it appears. The base panel must exist before buttons are added, and start comes
 * last, since it begins the slide and the per-frame step.
 */
#include "menus/SettingPopup.h"
#include "consent/GDPRPopup.h"
#include "consent/GdprManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/bridge/HostBridge.h"
#include "engine/nodes/Label.h"
#include "popups/DialogFrame.h"
#include "popups/RewardSuccessPopup.h"
#include "ui/Button.h"

namespace {

constexpr float kTabX = 50;
constexpr float kTabY = 1080;
constexpr float kVersionY = 30;
// The player id sits in the dark slot of the reward image.
constexpr eng::Vec2 kIdOffset{35, -15};

PlayerInfo* player() { return PlayerInfo::getInstance(); }

const char* soundImage() { return player()->isSoundOn() ? SettingPopup::kSoundOnImage : SettingPopup::kSoundOffImage; }

} // namespace

bool SettingPopup::init()
{
    if (!initSlide(Edge::Right)) return false;
    // The tab keeps the panel's mirrored look.
    if (Button* tab = addPanelButton("res/main_menu/slide_option.webp", TAG_TAB, kTabX, kTabY)) tab->setScaleX(1);
    // Rows sit 120 apart from 925 down to 205. The optional GDPR row is the lowest, so leaving it
    // out makes no gap.
    _stateButton = addPanelButton(soundImage(), TAG_SOUND, 925);
    addSocialButtons();
    addRewardButton();
    addPanelButton("res/main_menu/slide_review.webp", TAG_REVIEW, 565);
    addPanelButton("res/main_menu/slide_help.webp", TAG_HELP, 445);
    addPanelButton("res/main_menu/slide_share.webp", TAG_SHARE, 325);
    if (GdprManager::getInstance()->isGdprApplied()) addPanelButton("res/gdpr/bt_option_gdpr.webp", TAG_GDPR, 205);
    addVersionLabel();
    start();
    return true;
}

// Both links share one place; each new panel shows the other one.
void SettingPopup::addSocialButtons()
{
    GameManager* game = GameManager::getInstance();
    const bool facebook = game->isFacebookBtnSlide();
    Button* facebookButton = addPanelButton("res/main_menu/slide_facebook.webp", TAG_FACEBOOK, 805);
    Button* youtubeButton = addPanelButton("res/main_menu/slide_youtube.webp", TAG_YOUTUBE, 805);
    if (facebookButton) facebookButton->setVisible(facebook);
    if (youtubeButton) youtubeButton->setVisible(!facebook);
    game->setFacebookBtnSlide(!facebook);
}

void SettingPopup::addRewardButton()
{
    Button* reward = addPanelButton("res/main_menu/slide_reward.webp", TAG_REWARD, 685);
    if (!reward) return;
    eng::Node* image = reward->getNormal();
    const eng::Size size = image->getContentSize();
    // The label is a child of the button's image, so it moves with it. In a 400 by 100 image it
    // would sit at (235, 35).
    _idLabel = DialogFrame::addText(image, player()->getUUID(), kLabelSize, {},
                                    {size.width / 2 + kIdOffset.x, size.height / 2 + kIdOffset.y}, 0);
}

void SettingPopup::addVersionLabel()
{
    _versionLabel = DialogFrame::addText(getPanelImage(), HostBridge::getInstance()->getVersionName(), kLabelSize, {},
                                         {_panelWidth / 2, kVersionY}, kButtonZ);
    // The label hangs on the mirrored panel image and would read backwards without this.
    unmirror(_versionLabel);
}

void SettingPopup::update(float)
{
    if (player()->getReward() != 0) showPendingReward();
}

// Clearing the amount right after crediting it pays each host answer once.
void SettingPopup::showPendingReward()
{
    eng::RefPtr<RewardSuccessPopup> popup = RewardSuccessPopup::create();
    // On failure the amount stays set, so the next frame tries again.
    if (!popup) return;
    popup->drawReward(player()->getReward());
    getPopupContainer()->addChild(popup);
    player()->setReward(0);
}

// The button pointer is ignored because a swipe on the panel passes null; the tag alone decides.
void SettingPopup::callback_btn(Button*, TAG_BTN tag)
{
    const int t = static_cast<int>(tag);
    if (t == TAG_TAB || t == TAG_DIMMER) {
        close();
        return;
    }
    HostBridge* bridge = HostBridge::getInstance();
    switch (t) {
    case TAG_SOUND: toggleSound(); break;
    case TAG_FACEBOOK: bridge->send(MSG_OPEN_FACEBOOK); break;
    case TAG_YOUTUBE: bridge->send(MSG_OPEN_YOUTUBE); break;
    case TAG_REWARD: bridge->send(MSG_OPEN_REWARD, player()->getUUID()); break;
    case TAG_REVIEW: openStore(); break;
    case TAG_HELP: bridge->send(MSG_OPEN_HELP); break;
    case TAG_SHARE: bridge->send(MSG_SHARE); break;
    case TAG_GDPR: openGdpr(); break;
    default: return;
    }
    // After the action, so turning sound on is confirmed by the click.
    SoundManager::getInstance()->playEffect(SOUND_BUTTON);
}

void SettingPopup::toggleSound()
{
    // The state is flipped first, as soundImage reads it to pick the new picture.
    player()->setSound(!player()->isSoundOn());
    if (_stateButton) _stateButton->setButton(soundImage(), "");
}

void SettingPopup::openStore()
{
    // Without a store package nothing is sent, though the click still sounds.
    const std::string& package = GameSettings::getInstance()->getStorePackage();
    if (!package.empty()) HostBridge::getInstance()->send(MSG_OPEN_STORE, package);
}

void SettingPopup::openGdpr()
{
    eng::RefPtr<GDPRPopup> popup = GDPRPopup::create();
    // Added to this popup and not to the popup container, so it goes away with the panel.
    if (popup) addChild(popup, kGdprPopupZ);
}
