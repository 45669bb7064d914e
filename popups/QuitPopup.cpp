/*
 * Shows the quit question over the main menu and ties the host's quit ad to its own lifetime:
 * requested in init, hidden when the exit begins. Text and buttons are children of the panel,
 * placed from its centre. A press closes the popup, ends the application or opens more games.
 */
#include "popups/QuitPopup.h"
#include "core/SceneRoutes.h"
#include "core/SoundManager.h"
#include "core/StringUtil.h"
#include "core/bridge/HostBridge.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scale9Sprite.h"
#include "popups/DialogFrame.h"
#include "popups/ScreenChange.h"

namespace {
void playEffect(SoundType type) { SoundManager::getInstance()->playEffect(type); }
} // namespace

eng::RefPtr<QuitPopup> QuitPopup::create() { return eng::makeInitialized<QuitPopup>(); }

bool QuitPopup::init()
{
    if (!VelPopup::init()) return false;
    // Sent only after the base init has succeeded, so a popup that fails there requests no ad.
    HostBridge::getInstance()->send(MSG_AD_QUIT);
    constexpr int kZ = DialogFrame::kContentZ;
    eng::Scale9Sprite* panel = DialogFrame::addDialogFrame(this);
    // On the 400-high panel this 200-high box, centred 100 above the middle, fills the upper half.
    // The buttons sit 100 below the middle, 160 apart.
    DialogFrame::addText(panel, StringUtil::getInstance()->getText("QUIT_APPLICATION"), 30, {540, 200},
                         DialogFrame::fromCentre(panel, 0, 100), kZ);
    DialogFrame::addTagButton(*this, panel, "res/popup/no.webp", TAG_NO, DialogFrame::fromCentre(panel, -160, -100),
                              kZ);
    DialogFrame::addTagButton(*this, panel, "res/popup/more_game.webp", TAG_MORE_GAMES,
                              DialogFrame::fromCentre(panel, 0, -100), kZ);
    DialogFrame::addTagButton(*this, panel, "res/popup/yes.webp", TAG_YES, DialogFrame::fromCentre(panel, 160, -100),
                              kZ);
    return true;
}

// The quit ad belongs to this popup: left up, it would cover the menu it returns to.
void QuitPopup::onExitTransitionDidStart()
{
    // Done in the exit hook rather than per button, so closing the popup and changing the scene
    // both hide the ad.
    VelPopup::onExitTransitionDidStart();
    HostBridge::getInstance()->send(MSG_AD_POPUP_HIDE);
}

void QuitPopup::callback_btn(Button*, TAG_BTN tag)
{
    switch (static_cast<int>(tag)) {
    case TAG_NO:
        playEffect(SOUND_BACK);
        // This may free the popup, so nothing after it may touch a member.
        removeFromParent();
        return;
    case TAG_YES:
        playEffect(SOUND_BUTTON);
        eng::Director::getInstance()->end();
        return;
    case TAG_MORE_GAMES:
        playEffect(SOUND_BUTTON);
        openMoreGames();
        return;
    default:
        playEffect(SOUND_BUTTON);
        playEffect(SOUND_BACK);
        removeFromParent();
        return;
    }
}

// The more-games screen when its feed is ready, else the host's own more-games page.
void QuitPopup::openMoreGames()
{
    // Neither path removes the popup here: after the host's page it is still open for another
    // choice.
    if (replaceWithFade(SceneRoutes::createMoreScene())) return;
    HostBridge::getInstance()->send(MSG_MORE_GAMES);
}
