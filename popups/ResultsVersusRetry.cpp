/*
 * Runs the versus results' retry button, which asks for a rematch while the opponent is there and
 * for a new match once they have left. draw stores which of the two is shown, and watch, called
 * repeatedly, makes the one-way change to new match.
 */
#include "popups/ResultsVersusRetry.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/bridge/HostBridge.h"
#include "core/bridge/Message.h"
#include "popups/DialogFrame.h"
#include "ui/Button.h"
#include "ui/VelPopup.h"

namespace {
constexpr const char* kRematchImage = "res/ingame/result_retry.webp";
constexpr const char* kNewMatchImage = "res/ingame/result_multi.webp";
const eng::Vec2 kPosition{490, 360};

bool isEnemyLeft() { return GameManager::getInstance()->isEnemyLeft(); }

void sendPlayerInfo(int code)
{
    PlayerInfo* player = PlayerInfo::getInstance();
    HostBridge::getInstance()->send(code, player->getMultiInfo(), player->getMultiInfoLength());
}
} // namespace

void ResultsVersusRetry::draw(VelPopup& owner, eng::Node* parent)
{
    _owner = &owner;
    _enemyLeftShown = isEnemyLeft();
    _button = DialogFrame::addTagButton(owner, parent, _enemyLeftShown ? kNewMatchImage : kRematchImage, kTag,
                                        kPosition, DialogFrame::kContentZ);
}

void ResultsVersusRetry::press()
{
    if (!_button) return;
    // Reads the live state, not _enemyLeftShown, so a press just before watch updates the image
    // still sends the right request.
    if (isEnemyLeft()) {
        sendPlayerInfo(MSG_MULTI_QUICK);
        return;
    }
    sendPlayerInfo(MSG_MULTI_REMATCH);
    freeze();
}

void ResultsVersusRetry::watch()
{
    // Passes once at most, when the opponent leaves after a rematch button was drawn.
    if (!_button || _enemyLeftShown || !isEnemyLeft()) return;
    _enemyLeftShown = true;
    _button->setButton(kNewMatchImage, "");
    // Undoes what freeze may have set: its opacity tag here, and its empty callback in bind.
    // Otherwise a player waiting for an answer could not press again.
    if (eng::Node* normal = _button->getNormal()) normal->setTag(eng::Node::kInvalidTag);
    bind();
}

void ResultsVersusRetry::bind()
{
    VelPopup* owner = _owner;
    _button->setCallback([owner](Button* b) { owner->callback_btn(b, static_cast<TAG_BTN>(kTag)); });
}

// Waiting for the opponent's answer: shown pressed, and taps do nothing.
void ResultsVersusRetry::freeze()
{
    _button->setClick(true);
    if (eng::Node* normal = _button->getNormal()) normal->setTag(Button::kKeepOpacityTag);
    _button->setCallback([](Button*) {});
}
