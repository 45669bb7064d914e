/*
 * Scrolls a long map with a small pool of buttons. The scroll state is _baseRow, the map row in
 * button row 0, plus the container's y; dragging and update() both change y and call
 * resetScroll(), which turns whole row pitches into steps of _baseRow and renumbers the buttons.
 * checkSpring() notes a y beyond either end, and update() brings it back. init() needs its order:
 * the buttons take their numbers from _baseRow, and the paths hang on the buttons.
 */
#include "menus/MainScene.h"
#include <algorithm>
#include <cmath>
#include "core/PlayerInfo.h"
#include "core/SafeareaManager.h"
#include "core/SoundManager.h"
#include "core/bridge/HostBridge.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "menus/StageButton.h"
#include "menus/StageSelectUI.h"
#include "popups/DialogFrame.h"

namespace {
constexpr const char* kPathImage = "res/main_menu/map_way1.webp";
// Four gaps of 140 between five columns.
constexpr float kRowPathWidth = 560;
constexpr int kCurrentStageZ = 10;
// How far a drag may carry the container before the spring brings it back.
constexpr float kDragLimit = MainScene::kContainerHeight;
} // namespace

eng::RefPtr<eng::Scene> MainScene::createScene()
{
    eng::RefPtr<MainScene> layer = create();
    eng::RefPtr<StageSelectUI> panel = StageSelectUI::create();
    if (!layer || !panel) return nullptr;
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer);
    scene->addChild(panel, kPanelZ);
    return scene;
}

eng::RefPtr<MainScene> MainScene::create() { return eng::makeInitialized<MainScene>(); }

bool MainScene::init()
{
    if (!VelLayer::init()) return false;
    HostBridge::getInstance()->send(MSG_SCREEN, "MAIN");
    const eng::Vec2 screenScale = SafeareaManager::getInstance()->getScreenScale();
    setScale(screenScale.x, screenScale.y);
    addBackground();
    addMap();
    const int clearLevel = PlayerInfo::getInstance()->getClearLevel();
    _baseRow = openingBaseRow(clearLevel);
    if (!addStageButtons(clearLevel)) return false;
    addPaths();
    _mapContainer->setPositionY(openingPosition(clearLevel));
    DialogFrame::addTagButton(*this, this, "res/main_menu/map_current.webp", kTagCurrentStage,
                              {kCurrentStageX, kCurrentStageY}, kCurrentStageZ);
    scheduleUpdate();
    return true;
}

void MainScene::showCurrentStage()
{
    const int clearLevel = PlayerInfo::getInstance()->getClearLevel();
    _baseRow = openingBaseRow(clearLevel);
    // Motion and end flags go too, or the next update() would carry the map away from the new
    // position.
    _velocity = 0;
    _pastStart = false;
    _pastEnd = false;
    renumber();
    _mapContainer->setPositionY(openingPosition(clearLevel));
}

void MainScene::callback_btn(Button*, TAG_BTN tag)
{
    if (static_cast<int>(tag) != kTagCurrentStage) return;
    SoundManager::getInstance()->playEffect(SOUND_BUTTON);
    showCurrentStage();
}

void MainScene::addBackground()
{
    eng::RefPtr<eng::Sprite> background = eng::Sprite::create("res/main_menu/menu_bg.webp");
    background->setPosition(360, 640);
    const eng::Vec2 bgScale = SafeareaManager::getInstance()->getBgScale();
    background->setScale(bgScale.x, bgScale.y);
    addChild(background);
}

void MainScene::addMap()
{
    eng::RefPtr<eng::ClippingRectangleNode> window =
        eng::ClippingRectangleNode::create(eng::Rect(0, 0, kWindowWidth, kWindowHeight));
    window->setPosition(kWindowX, kWindowY);
    addChild(window);
    eng::RefPtr<eng::Node> container = eng::Node::create();
    window->addChild(container);
    _mapContainer = container;
}

bool MainScene::addStageButtons(int clearLevel)
{
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) {
            eng::RefPtr<StageButton> button = StageButton::create(stageNumberAt(_baseRow, i, j), clearLevel);
            // Makes init() fail: every slot has to be filled, since the other methods use them
            // without a null check.
            if (!button) return false;
            button->setPosition(kFirstX + kColumnPitch * static_cast<float>(j),
                                kFirstY + kRowPitch * static_cast<float>(i));
            // Lower rows draw over higher ones.
            _mapContainer->addChild(button, -i);
            _stageButtons[index(i, j)] = button;
        }
    }
    return true;
}

// Each row's path runs from its column 0 to column 4; the ends carry the connectors, which
// show only where a map row begins.
void MainScene::addPaths()
{
    for (int i = 0; i < kRows; ++i) {
        StageButton* first = getStageButton(i, 0);
        eng::RefPtr<eng::Scale9Sprite> row = eng::Scale9Sprite::create(kPathImage);
        row->setContentSize({kRowPathWidth, row->getOriginalSize().height});
        row->setAnchorPoint({0, 0.5f});
        first->addChild(row, -1);
        first->createLine(kPathImage);
        getStageButton(i, kColumns - 1)->createLine(kPathImage);
    }
}

// Numbers run left to right in even map rows and back in odd ones: map row 0 holds 1 to 5, row 1
// holds 10 down to 6, row 2 starts at 11.
int MainScene::stageNumberAt(int baseRow, int row, int column)
{
    const int mapRow = baseRow + row;
    const int first = mapRow * kColumns;
    return mapRow % 2 == 0 ? first + column + 1 : first + kColumns - column;
}

// clearLevel is the next stage's number less one, so dividing gives that stage's map row: 12
// cleared, next stage 13, row 2 (stages 11 to 15). The clamp keeps all eight button rows on the
// map.
int MainScene::openingBaseRow(int clearLevel) { return std::clamp(clearLevel / kColumns, 0, kMaxBaseRow); }

// Near the top of the map the last rows cannot reach button row 0: the container starts lower.
float MainScene::openingPosition(int clearLevel)
{
    const int row = clearLevel / kColumns;
    if (row <= kMaxBaseRow) return 0;
    // Row 194 gives (192 - 194) * 188 = -376; row 197 would give -940 and is held at -764, the
    // lowest resting position.
    return std::max(static_cast<float>(kMaxBaseRow - row) * kRowPitch, -getMaxPosY());
}

// Relies on resetScroll() having run: only with no rows left to take in can y stay above 0 or
// below -764. The flags are only set here; update() and showCurrentStage() clear them.
void MainScene::checkSpring()
{
    const float y = _mapContainer->getPositionY();
    if (y > 0) _pastStart = true;
    if (y < -getMaxPosY()) _pastEnd = true;
}

void MainScene::resetScroll()
{
    float y = _mapContainer->getPositionY();
    // Example: y -400 at base row 3 becomes -212 and then -24 at base row 5. The map does not
    // jump, as the numbers move down one row for each pitch the container goes up.
    while (y < -kRowPitch && _baseRow < kMaxBaseRow) {
        ++_baseRow;
        y += kRowPitch;
    }
    // The other way, y 30 at base row 5 becomes -158 at row 4. At base row 0 y stays positive,
    // which is what the spring looks for.
    while (y > 0 && _baseRow > 0) {
        --_baseRow;
        y -= kRowPitch;
    }
    renumber();
    _mapContainer->setPositionY(y);
}

void MainScene::renumber()
{
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) getStageButton(i, j)->setStageNum(stageNumberAt(_baseRow, i, j));
    }
}

// Inertia is per frame (0.9 of the last step); a spring moves at a constant speed.
void MainScene::update(float dt)
{
    // While a finger is down, neither inertia nor spring may move the map under it.
    if (_isTouching || isTouchProcessing()) return;
    // The spring replaces whatever inertia is left; at 60 frames a second it covers about 21 units
    // a frame.
    if (_pastEnd) {
        _velocity = dt * kSpringSpeed;
    } else if (_pastStart) {
        _velocity = -dt * kSpringSpeed;
    }
    if (_velocity == 0) return;
    float y = _mapContainer->getPositionY() + _velocity;
    // Lands exactly on the limit and drops flag and speed together, so checkSpring() below, which
    // compares strictly, does not set the flag again.
    if (_pastEnd && y >= -getMaxPosY()) {
        y = -getMaxPosY();
        _pastEnd = false;
        _velocity = 0;
    } else if (_pastStart && y <= 0) {
        y = 0;
        _pastStart = false;
        _velocity = 0;
    }
    _mapContainer->setPositionY(y);
    _velocity *= kInertiaDecay;
    // Decay alone would take very long to reach 0, and the early return above needs it: from 20 a
    // glide ends after 29 frames.
    if (std::fabs(_velocity) < 1) _velocity = 0;
    resetScroll();
    checkSpring();
}

bool MainScene::isInWindow(eng::Vec2 point)
{
    return point.x >= kWindowX && point.x <= kWindowX + kWindowWidth && point.y >= kWindowY &&
           point.y <= kWindowY + kWindowHeight;
}

bool MainScene::isInPressArea(eng::Vec2 point) const
{
    return _pressedButton && _pressedButton->getBoundingBox().containsPoint(point);
}

bool MainScene::onTouchBegan(eng::Touch* touch, eng::Event* event)
{
    if (VelLayer::onTouchBegan(touch, event)) return true;
    const eng::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (!isInWindow(point)) return false;
    _isTouching = true;
    for (StageButton* button : _stageButtons) {
        if (button->getBoundingBox().containsPoint(point)) _pressedButton = button;
    }
    if (_pressedButton) _pressedButton->setButtonOpacity(kPressedOpacity);
    return true;
}

void MainScene::onTouchMoved(eng::Touch* touch, eng::Event* event)
{
    VelLayer::onTouchMoved(touch, event);
    const eng::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (_pressedButton) {
        _pressedButton->setButtonOpacity(isInPressArea(point) ? kPressedOpacity : 255);
        const eng::Vec2 start = convertToNodeSpace(touch->getStartLocation());
        // Less than 50 units of vertical movement still counts as a press. Beyond that the touch
        // becomes a drag, and only the step since the last event is applied, so the map does not
        // jump by 50.
        if (std::fabs(point.y - start.y) < kPressThreshold) return;
        cancelTouch();
        releasePressedButton();
    }
    const float movement = point.y - convertToNodeSpace(touch->getPreviousLocation()).y;
    _velocity = movement;
    _mapContainer->setPositionY(std::clamp(_mapContainer->getPositionY() + movement, -kDragLimit, kDragLimit));
    resetScroll();
}

void MainScene::onTouchEnded(eng::Touch* touch, eng::Event* event)
{
    VelLayer::onTouchEnded(touch, event);
    _isTouching = false;
    if (!_pressedButton) {
        // A release beyond either end springs back even when the finger stood still.
        checkSpring();
        return;
    }
    // Holds the button through click(), whatever that sets off.
    const eng::RefPtr<StageButton> pressed(_pressedButton);
    if (isInPressArea(convertToNodeSpace(touch->getLocation()))) pressed->click();
    releasePressedButton();
}

void MainScene::releasePressedButton()
{
    if (_pressedButton) _pressedButton->setButtonOpacity(255);
    _pressedButton = nullptr;
}
