/*
 * Looks up text and button tag in a table by kind, builds the dialog, and on any button plays a
 * sound and removes itself. The follow-up does not run in the button handler but in the exit hook,
 * which the removal triggers; the closing flag links the two.
 */
#include "popups/AlertPopup.h"
#include <array>
#include "core/SoundManager.h"
#include "core/StringUtil.h"
#include "engine/nodes/Scale9Sprite.h"
#include "popups/DialogFrame.h"
#include "popups/ScreenChange.h"
#include "popups/ShopPopup.h"

namespace {

struct AlertKind {
    const char* textKey;
    // Shown as it is when there is no key.
    const char* literal;
    int okTag;
};
// Rows are indexed by the AlertPopupType value, so their order must match the enum.
constexpr std::array<AlertKind, 3> kKinds{{
    {"NOT_ENOUGH_GOLD", nullptr, 10},
    {nullptr, "Multi Disconnect", 46},
    {"REQUIRED_GAMECENTER", nullptr, 33},
}};

bool isKnown(int kind) { return kind >= 0 && kind < static_cast<int>(kKinds.size()); }

} // namespace

eng::RefPtr<AlertPopup> AlertPopup::create(AlertPopupType kind)
{
    eng::RefPtr<AlertPopup> popup(new AlertPopup());
    if (!popup->initWithKind(kind)) return nullptr;
    return popup;
}

bool AlertPopup::initWithKind(AlertPopupType kind)
{
    // The range check comes first because the kind is used as a table index below and again in
    // callback_btn.
    if (!isKnown(kind) || !AdDialog::init()) return false;
    _kind = kind;
    const AlertKind& k = kKinds[static_cast<size_t>(kind)];
    eng::Scale9Sprite* panel = DialogFrame::addDialogFrame(this);
    const std::string message = k.textKey ? StringUtil::getInstance()->getText(k.textKey) : k.literal;
    DialogFrame::addText(panel, message, 30, {540, 150}, DialogFrame::fromCentre(panel, 0, 50), DialogFrame::kContentZ);
    DialogFrame::addTagButton(*this, panel, "res/popup/ok.webp", k.okTag, DialogFrame::fromCentre(panel, 0, -100),
                              DialogFrame::kContentZ);
    return true;
}

void AlertPopup::onExitTransitionDidStart()
{
    // The base goes first, so the host hears that this popup's ad is over before a follow-up opens
    // anything.
    AdDialog::onExitTransitionDidStart();
    // Only an alert that closed itself leads on: when its whole screen is being replaced, a shop
    // on the dying screen or a second screen change would undo the replacement.
    if (_closing) runFollowUp(getParent());
}

void AlertPopup::runFollowUp(eng::Node* formerParent)
{
    if (_kind == ALERT_MULTI_DISCONNECT) {
        goToMenuScene();
        return;
    }
    if (_kind != ALERT_NOT_ENOUGH_GOLD || !formerParent) return;
    eng::RefPtr<ShopPopup> shop = ShopPopup::create();
    if (!shop) return;
    shop->showGoldTab();
    // The opener's exit code is handed on to the shop that takes the alert's place.
    shop->setAdmob(_exitCode);
    formerParent->addChild(shop);
}

void AlertPopup::callback_btn(Button*, TAG_BTN tag)
{
    if (_closing) return;
    const bool ok = static_cast<int>(tag) == kKinds[static_cast<size_t>(_kind)].okTag;
    SoundManager::getInstance()->playEffect(ok ? SOUND_BUTTON : SOUND_BACK);
    // Must be set before the removal, whose exit hook reads it. It also makes a second tap do
    // nothing.
    _closing = true;
    removeFromParent();
}
