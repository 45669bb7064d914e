/*
 * Draws one stage stop from two numbers, its stage and the player's clear level, and starts that
 * stage when clicked. Three state sprites are built once and stay in the tree; renumbering only
 * switches which one is visible, rebuilds the number label and updates the path piece. setStageNum
 * drives that refresh, so one button can stand for many stages in turn. A click records mode and
 * level first, then either asks about a saved game or goes to a new one.
 */
#include "menus/StageButton.h"
#include <algorithm>
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/GameScene.h"
#include "gameplay/save/SuspendStore.h"
#include "popups/ChoicePopup.h"
#include "popups/ScreenChange.h"

namespace {
constexpr const char* kNumberFont = "res/main_menu/map_num.webp";
constexpr int kGlyphWidth = 20, kGlyphHeight = 30;
// A locked stage's number sits above its small lock and reads as not open yet.
constexpr float kLockedNumberRise = 10;
constexpr uint8_t kLockedNumberOpacity = 170;
} // namespace

eng::RefPtr<StageButton> StageButton::create(int stage, int clearLevel)
{
    eng::RefPtr<StageButton> button(new StageButton());
    if (!button->initWithStage(stage, clearLevel)) return nullptr;
    return button;
}

bool StageButton::initWithStage(int stage, int clearLevel)
{
    if (!Node::init()) return false;
    eng::RefPtr<eng::Node> holder = eng::Node::create();
    addChild(holder, 1);
    _numberHolder = holder;
    _clearSprite = addStateSprite("res/main_menu/stage_clear.webp");
    _openSprite = addStateSprite("res/main_menu/stage_unlock.webp");
    _lockSprite = addStateSprite("res/main_menu/stage_lock.webp");
    // Must be set before setStageNum, whose showState compares the stage with it. _stageNum is
    // still -1 here, so a positive stage builds its label.
    _clearLevel = clearLevel;
    setStageNum(stage);
    return true;
}

eng::Sprite* StageButton::addStateSprite(const char* file)
{
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(file);
    sprite->setVisible(false);
    addChild(sprite);
    return sprite;
}

void StageButton::setStageNum(int n)
{
    // Zero or less hides the button but keeps the old number, label and state.
    if (n <= 0) {
        setVisible(false);
        return;
    }
    // Visibility is set before the check for an unchanged number, so a button hidden by 0 shows
    // again when given the same stage. Past kLastStage the number is still stored, only hidden.
    setVisible(n <= kLastStage);
    if (n == _stageNum) return;
    _stageNum = n;
    // getNumberLabel takes the holder's first child, so the old label must go before the new one
    // is added.
    _numberHolder->removeAllChildren();
    _numberHolder->addChild(eng::LabelAtlas::create(std::to_string(n), kNumberFont, kGlyphWidth, kGlyphHeight, '0'));
    showState();
    updatePathLine();
}

eng::LabelAtlas* StageButton::getNumberLabel() const
{
    const auto& children = _numberHolder->getChildren();
    return children.empty() ? nullptr : dynamic_cast<eng::LabelAtlas*>(children.front().get());
}

int StageButton::getStageButtonState() const
{
    // With a clear level of 12, stage 12 is cleared, 13 is open and 14 is locked.
    if (_stageNum <= _clearLevel) return STATE_CLEARED;
    if (_stageNum == _clearLevel + 1) return STATE_OPEN;
    return STATE_LOCKED;
}

void StageButton::showState()
{
    const int state = getStageButtonState();
    _clearSprite->setVisible(state == STATE_CLEARED);
    _openSprite->setVisible(state == STATE_OPEN);
    _lockSprite->setVisible(state == STATE_LOCKED);
    const bool locked = state == STATE_LOCKED;
    _numberHolder->setPosition(0, locked ? kLockedNumberRise : 0);
    if (eng::LabelAtlas* label = getNumberLabel()) label->setOpacity(locked ? kLockedNumberOpacity : 255);
}

// The first stage of every map row but the first joins the row below.
void StageButton::updatePathLine()
{
    // With five stages in a row, stages 6, 11 and 16 show the line; stage 1 has no row below it.
    if (_pathLine) _pathLine->setVisible(_stageNum % kStagesPerRow == 1 && _stageNum > 1);
}

eng::Rect StageButton::getBoundingBox() const
{
    // Positions only: button, scrolling container, map window.
    eng::Rect area = _lockSprite->getBoundingBox();
    const eng::Node* node = this;
    // A lock rectangle starting at (-40, -40), a button at (100, 200), a container at (0, -100)
    // and a window at (0, 150) give an origin of (60, 210). Scale is left out, so scaling one of
    // these nodes would shift the press area from the picture.
    for (int level = 0; level < 3 && node; ++level, node = node->getParent()) area.origin += node->getPosition();
    return area;
}

void StageButton::setButtonOpacity(int opacity)
{
    // Clamping comes before the cast, because 300 would otherwise wrap to 44.
    const auto o = static_cast<uint8_t>(std::clamp(opacity, 0, 255));
    _clearSprite->setOpacity(o);
    _openSprite->setOpacity(o);
}

void StageButton::click()
{
    // Locked stages stop here, before the sound and before mode or level change.
    if (_stageNum > _clearLevel + 1) return;
    SoundManager::getInstance()->playEffect(SOUND_BUTTON);
    GameManager::getInstance()->setGameMode(GameScene::kModeStage);
    PlayerInfo::getInstance()->setLevel(_stageNum);
    if (SuspendStore::hasTempData(GameScene::kModeStage)) {
        openSavedGameChoice();
        return;
    }
    goToNewGameScene();
}

// Over the whole menu, panel included (the menu layer's scene), so the question is modal.
void StageButton::openSavedGameChoice()
{
    eng::Node* menu = this;
    // Climbs from the button through container and window to the menu layer, stopping early if the
    // tree is shorter. Another node put between them would change where the question lands.
    for (int up = 0; up < 3 && menu->getParent(); ++up) menu = menu->getParent();
    eng::Node* target = menu->getParent() ? menu->getParent() : menu;
    if (eng::RefPtr<ChoicePopup> choice = ChoicePopup::create(CHOICE_RESUME_STAGE)) target->addChild(choice, kChoiceZ);
}

void StageButton::createLine(const std::string& file)
{
    if (_pathLine) _pathLine->removeFromParent();
    eng::RefPtr<eng::Scale9Sprite> line = eng::Scale9Sprite::create(file);
    // One row pitch high and anchored at its top, the line reaches from this button's origin down
    // to the row below.
    line->setContentSize({line->getOriginalSize().width, kRowPitch});
    line->setAnchorPoint({0.5f, 1.0f});
    addChild(line, -1);
    _pathLine = line;
    // The stage number may have been set before the line existed, so its visibility is worked out
    // here as well.
    updatePathLine();
}
