/*
 * Builds the pause menu and turns its presses into three outcomes: a question opened on top, a
 * sound switch, or a return to the game. Menu and retry leave this popup open beneath their
 * question. Any other tag resumes, and _resumed then decides which banner message leavingCode
 * gives.
 */
#include "popups/PausePopup.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/bridge/Message.h"
#include "popups/ChoicePopup.h"
#include "popups/DialogFrame.h"
#include "ui/Button.h"

namespace {
void playEffect(SoundType type) { SoundManager::getInstance()->playEffect(type); }
} // namespace

eng::RefPtr<PausePopup> PausePopup::create() { return eng::makeInitialized<PausePopup>(); }

bool PausePopup::init()
{
    if (!AdDialog::init()) return false;
    DialogFrame::addDimmer(this);
    DialogFrame::addPanel(this, {565, 600}, DialogFrame::kPanelPosition, DialogFrame::kPanelZ);
    constexpr int kZ = DialogFrame::kContentZ;
    // Kept in a member because toggleSound swaps this button's image later.
    _soundButton = DialogFrame::addTagButton(*this, this, soundImage(), TAG_SOUND, {360, 535}, kZ);
    DialogFrame::addTagButton(*this, this, "res/popup/menu.webp", TAG_MENU, {360, 410}, kZ);
    DialogFrame::addTagButton(*this, this, "res/popup/retry.webp", TAG_RETRY, {360, 285}, kZ);
    DialogFrame::addTagButton(*this, this, "res/popup/continue.webp", TAG_CONTINUE, {360, 160}, kZ);
    return true;
}

const char* PausePopup::soundImage()
{
    return PlayerInfo::getInstance()->isSoundOn() ? "res/main_menu/slide_soundon.webp"
                                                  : "res/main_menu/slide_soundoff.webp";
}

void PausePopup::callback_btn(Button*, TAG_BTN tag)
{
    switch (static_cast<int>(tag)) {
    case TAG_MENU:
        playEffect(SOUND_BUTTON);
        // The two codes go to the question for its two ways of closing: leaving for the menu hides
        // the banner, while a restart shows it.
        ask(CHOICE_PAUSE_MENU, MSG_AD_BANNER_HIDE, MSG_AD_POPUP_SHOW);
        return;
    case TAG_RETRY:
        playEffect(SOUND_BUTTON);
        ask(CHOICE_RESTART, MSG_AD_BANNER_SHOW, MSG_AD_POPUP_SHOW);
        return;
    case TAG_SOUND: toggleSound(); return;
    default: break;
    }
    playEffect(SOUND_BACK);
    // Set before the removal, so leavingCode answers with the banner's show message if it is asked
    // while the popup leaves.
    _resumed = true;
    removeFromParent();
    // The removal may have freed this popup, so only the parameter and a free function are used
    // from here on.
    if (static_cast<int>(tag) == TAG_CONTINUE) playEffect(SOUND_BUTTON);
}

void PausePopup::toggleSound()
{
    PlayerInfo* player = PlayerInfo::getInstance();
    // Switched first, so that both the image and the click below follow the new setting.
    player->setSound(!player->isSoundOn());
    _soundButton->setButton(soundImage(), "");
    playEffect(SOUND_BUTTON);
}

void PausePopup::ask(int kind, int confirmExitCode, int cancelExitCode)
{
    eng::RefPtr<ChoicePopup> choice = ChoicePopup::create(static_cast<ChoicePopupType>(kind));
    if (!choice) return;
    choice->setAdmob(confirmExitCode, cancelExitCode);
    getPopupContainer()->addChild(choice);
}
