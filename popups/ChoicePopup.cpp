/*
 * Builds a yes / no question from a table row and carries out the answer. callback_btn sorts
 * presses by tag: a tag it does not know dismisses the popup, the others delete suspend files,
 * move the ad counters or open the store as their case needs. Answers that change the screen end
 * in leaveWith, which either blocks further presses or closes the popup. _confirmed starts true
 * and is cleared by dismiss alone; it picks the code the host hears as the popup leaves.
 */
#include "popups/ChoicePopup.h"
#include <array>
#include <string>
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/StringUtil.h"
#include "core/bridge/HostBridge.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/GameScene.h"
#include "gameplay/suspend/SuspendRecords.h"
#include "popups/DialogFrame.h"
#include "popups/ScreenChange.h"

namespace {

// The values travel as plain ints through the table and the buttons and come back in callback_btn.
// The 1 used for most no buttons is left out on purpose of this list's handling: it falls to
// dismiss.
enum Tag {
    TAG_QUIT = 3,
    TAG_REVIEW = 25,
    TAG_MENU = 46,
    TAG_RESTART = 48,
    TAG_RESUME = 50,
    TAG_NEW_CLASSIC = 83,
    TAG_NEW_STAGE = 84,
};

// A null image leaves the picture out; textKey is looked up in the text tables.
struct ChoiceKind {
    const char* image;
    const char* textKey;
    int yesTag;
    int noTag;
};
// Rows are indexed by the ChoicePopupType value, so their order must follow that enum:
// CHOICE_RESTART is 3 and picks the fourth row. In the last two rows the no button starts a new
// game instead of dismissing.
constexpr std::array<ChoiceKind, 6> kKinds{{
    {nullptr, "QUIT_GAME", TAG_QUIT, 1},
    {nullptr, "QUIT_GAME", TAG_MENU, 1},
    {nullptr, "REVIEW_RECOMMAND", TAG_REVIEW, 1},
    {nullptr, "RESTART", TAG_RESTART, 1},
    {"res/popup/stage_mode.webp", "HAVE_SAVEDATA", TAG_RESUME, TAG_NEW_STAGE},
    {"res/popup/classic_mode.webp", "HAVE_SAVEDATA", TAG_RESUME, TAG_NEW_CLASSIC},
}};

bool isKnown(int kind) { return kind >= 0 && kind < static_cast<int>(kKinds.size()); }

GameManager* game() { return GameManager::getInstance(); }
PlayerInfo* player() { return PlayerInfo::getInstance(); }

// Nothing is put between path and name, so the writable path has to end in a separator.
void deleteSuspendFile(const char* name)
{
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->removeFile(files->getWritablePath() + name);
}

void requestInterstitial() { HostBridge::getInstance()->send(MSG_AD_INTERSTITIAL); }

} // namespace

eng::RefPtr<ChoicePopup> ChoicePopup::create(ChoicePopupType kind)
{
    eng::RefPtr<ChoicePopup> popup(new ChoicePopup());
    if (!popup->initWithKind(kind)) return nullptr;
    return popup;
}

bool ChoicePopup::initWithKind(ChoicePopupType kind)
{
    // The kind is checked before it is used as an index into kKinds.
    if (!isKnown(kind) || !AdDialog::init()) return false;
    _kind = kind;
    const ChoiceKind& k = kKinds[static_cast<size_t>(kind)];
    constexpr int kZ = DialogFrame::kContentZ;
    eng::Scale9Sprite* panel = DialogFrame::addDialogFrame(this);
    DialogFrame::addTagButton(*this, panel, "res/popup/no.webp", k.noTag, DialogFrame::fromCentre(panel, -160, -100),
                              kZ);
    DialogFrame::addTagButton(*this, panel, "res/popup/yes.webp", k.yesTag, DialogFrame::fromCentre(panel, 160, -100),
                              kZ);
    if (k.image) {
        eng::RefPtr<eng::Sprite> image = eng::Sprite::create(k.image);
        image->setPosition(DialogFrame::fromCentre(panel, 0, 135));
        panel->addChild(image, kZ);
    }
    DialogFrame::addText(panel, StringUtil::getInstance()->getText(k.textKey), 30, {540, 150},
                         DialogFrame::fromCentre(panel, 0, 50), kZ);
    // Building the question already counts as asking it: a count of 1 becomes 0, the value
    // quitToMenu and restart test before they count towards ads.
    if (kind == CHOICE_REVIEW) player()->setReviewCount(player()->getReviewCount() - 1);
    return true;
}

// Nothing is sent here; leavingCode picks one of the two when the popup leaves, so they can be set
// until then.
void ChoicePopup::setAdmob(int confirmExitCode, int cancelExitCode)
{
    _confirmExitCode = confirmExitCode;
    _cancelExitCode = cancelExitCode;
}

void ChoicePopup::callback_btn(Button*, TAG_BTN tag)
{
    // Once a screen change has started, a second press would delete files and move the ad counters
    // again.
    if (_leaving) return;
    const int t = static_cast<int>(tag);
    const bool known = t == TAG_QUIT || t == TAG_MENU || t == TAG_RESTART || t == TAG_RESUME || t == TAG_NEW_STAGE ||
                       t == TAG_NEW_CLASSIC || t == TAG_REVIEW;
    // The plain no button, tag 1, ends up here.
    if (!known) {
        dismiss();
        return;
    }
    SoundManager::getInstance()->playEffect(SOUND_BUTTON);
    switch (t) {
    case TAG_QUIT:
    case TAG_MENU: quitToMenu(); break;
    case TAG_RESTART: restart(); break;
    case TAG_REVIEW: review(); break;
    case TAG_NEW_STAGE:
        // Resuming takes the same goToNewGameScene with the file left in place, so deleting it
        // first is what makes this a new game.
        deleteSuspendFile(tess::suspend::kStageFileName);
        leaveWith(goToNewGameScene());
        break;
    case TAG_NEW_CLASSIC:
        deleteSuspendFile(tess::suspend::kClassicFileName);
        leaveWith(goToNewGameScene());
        break;
    // TAG_RESUME is the one known tag left for this case.
    default: leaveWith(goToNewGameScene()); break;
    }
}

void ChoicePopup::dismiss()
{
    SoundManager::getInstance()->playEffect(SOUND_BACK);
    // Must be cleared before the removal, because the leaving code is chosen while the popup goes.
    _confirmed = false;
    removeFromParent();
}

void ChoicePopup::quitToMenu()
{
    const bool reviewed = player()->getReviewCount() == 0;
    if (game()->isCorrectMode(GameScene::kModeStage)) deleteSuspendFile(tess::suspend::kStageFileName);
    if (game()->isCorrectMode(GameScene::kModeClassic)) deleteSuspendFile(tess::suspend::kClassicFileName);
    // The two modes are combined as bits, so either one matches. Versus games do not add to the
    // count.
    if (reviewed && game()->isCorrectMode(GameScene::kModeStage | GameScene::kModeClassic)) {
        game()->setMenuAdCount(game()->getMenuAdCount() + 1);
    }
    if (game()->isCorrectMode(GameScene::kModeMulti)) HostBridge::getInstance()->send(MSG_MULTI_LEAVE);
    // Counting from 0, the first counted quit makes 1 and shows nothing; the second makes 2, which
    // resets the count and asks for an ad.
    if (game()->getMenuAdCount() > 1) {
        game()->setMenuAdCount(0);
        requestInterstitial();
    }
    leaveWith(goToMenuScene());
}

void ChoicePopup::restart()
{
    const bool reviewed = player()->getReviewCount() == 0;
    if (game()->isCorrectMode(GameScene::kModeStage)) {
        deleteSuspendFile(tess::suspend::kStageFileName);
        // Up to level 100 each restart adds 1, so from 0 every second one asks for an ad. Above
        // 100 it adds 2, which passes the limit at once.
        if (reviewed) game()->setRetryAdCount(game()->getRetryAdCount() + (player()->getClearLevel() > 100 ? 2 : 1));
        if (game()->getRetryAdCount() > 1) {
            game()->setRetryAdCount(0);
            requestInterstitial();
        }
    } else if (game()->isCorrectMode(GameScene::kModeClassic)) {
        deleteSuspendFile(tess::suspend::kClassicFileName);
        // Classic restarts use no counter: with the review count at 0, each one asks for an ad.
        if (reviewed) requestInterstitial();
    } else if (game()->isCorrectMode(GameScene::kModeMulti)) {
        // The player concedes; the game screen ends the match and shows the results.
        game()->setWin(-1);
        // The result is set before the finish flag, so it is in place when the flag is seen. No
        // screen change starts from here, hence the return before leaveWith.
        game()->setGameFinish(true);
        return;
    }
    leaveWith(goToNewGameScene());
}

void ChoicePopup::review()
{
    // Zero is set whether or not a store page can be opened, so the question counts as answered
    // even with an empty package name.
    player()->setReviewCount(0);
    const std::string& package = GameSettings::getInstance()->getStorePackage();
    if (!package.empty()) HostBridge::getInstance()->send(MSG_OPEN_STORE, package);
    removeFromParent();
}

// A screen that cannot be built (no menu registered, say) must not leave a dead button: the
// question closes instead, as answered.
void ChoicePopup::leaveWith(bool changed)
{
    if (changed) {
        // The popup stays in the tree while the screen changes; the flag makes callback_btn ignore
        // presses meanwhile.
        _leaving = true;
        return;
    }
    removeFromParent();
}
