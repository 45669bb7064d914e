/*
 * Builds two scrolling texts with a check box under each and moves on once both are ticked. init()
 * fills the tree and records each check box with its type in _touchObjects, which onTouchBegan
 * searches. The box it hits is kept in _current and _currentType until onTouchEnded, which hands
 * the type to callback_btn; that flips the tick and calls checkAgree to pick the next scene. Input
 * is bound from the end of the enter transition to the start of the exit one.
 */
#include "consent/AgreeScene.h"
#include "consent/GDPRScene.h"
#include "consent/GdprManager.h"
#include "consent/IntroSceneFactory.h"
#include "consent/ScreenScene.h"
#include "core/PlayerInfo.h"
#include "core/SafeareaManager.h"
#include "engine/director/Director.h"
#include "engine/io/PlistLoader.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"

namespace {

constexpr float kBoxWidth = 720, kBoxHeight = 540;
constexpr float kBoxOffsetY = 370;
constexpr float kViewInset = 13;
// The box less the inset on both sides: 720 - 2 * 13 = 694 and 540 - 2 * 13 = 514. Change these
// together.
constexpr float kViewWidth = 694, kViewHeight = 514;
constexpr float kTextSize = 20;
constexpr float kCheckGap = 50;
constexpr int kCheckZ = 10;
// The last key numbers are inclusive: suffixes 0 to 60 are looked up for the upper box and 0 to 19
// for the lower.
constexpr int kLastAgreeKey = 60;
constexpr int kLastUserKey = 19;
const eng::Vec2 kCheckMarkPosition{50, 35};
const eng::Color4B kBackground{40, 40, 40, 255};

} // namespace

eng::RefPtr<eng::Scene> AgreeScene::createScene() { return makeScreenScene(create()); }

bool AgreeScene::init()
{
    if (!eng::Layer::init()) return false;
    const eng::Size win = eng::Director::getInstance()->getVisibleSize();
    const eng::Vec2 bgScale = SafeareaManager::getInstance()->getBgScale();
    eng::RefPtr<eng::ColorRect> background = eng::ColorRect::create(kBackground, 720, 1280);
    background->setPosition(win.width / 2, win.height / 2);
    background->setScale(bgScale.x, bgScale.y);
    addChild(background);

    const eng::PlistValue::Dict texts = eng::PlistLoader::loadDictionary(kTextFile);
    // With a height of 1280 the upper box is centred at 640 + 370 = 1010 and spans 740 to 1280;
    // the lower one, centred at 370, spans 100 to 640. The upper check box sits in the gap between
    // them.
    const float upperY = win.height / 2 + kBoxOffsetY;
    _textBoxes[0] = addTextBox(texts, upperY, "agree_content_", kLastAgreeKey);
    _textBoxes[1] = addTextBox(texts, kBoxOffsetY, "user_content_", kLastUserKey);
    _checkBoxes[0] = addCheckBox(upperY, kTypeUpper);
    _checkBoxes[1] = addCheckBox(kBoxOffsetY, kTypeLower);
    return true;
}

eng::ScrollView* AgreeScene::addTextBox(const eng::PlistValue::Dict& texts, float centreY, const char* keyPrefix,
                                        int lastKey)
{
    const eng::Size win = eng::Director::getInstance()->getVisibleSize();
    eng::RefPtr<eng::Scale9Sprite> box = eng::Scale9Sprite::create("res/agree/popup.png");
    box->setPreferredSize({kBoxWidth, kBoxHeight});
    box->setPosition(win.width / 2, centreY);
    addChild(box);

    eng::RefPtr<eng::ScrollView> view = eng::ScrollView::create({kViewWidth, kViewHeight});
    view->setPosition(kViewInset, kViewInset);
    box->addChild(view);
    // The last key sits at the bottom, so the first one ends up at the top.
    float height = 0;
    for (int i = lastKey; i >= 0; --i) {
        const auto found = texts.find(keyPrefix + std::to_string(i));
        // A missing number is skipped and adds no height, so it leaves no hole in the text.
        if (found == texts.end()) continue;
        eng::RefPtr<eng::Label> label = eng::Label::createWithSystemFont(
            found->second.asString(), "fonts/arial.ttf", kTextSize, {kViewWidth, 0}, eng::TextHAlignment::LEFT);
        label->setTextColor({0, 0, 0, 255});
        // Anchored at its bottom centre, so height is the label's lower edge and, once its own
        // height is added, the lower edge of the next label up.
        label->setAnchorPoint({0.5f, 0});
        label->setPosition(kViewWidth / 2, height);
        view->addChild(label);
        height += label->getContentSize().height;
    }
    view->setInnerContainerSize({kViewWidth, height});
    return view;
}

eng::Sprite* AgreeScene::addCheckBox(float boxCentreY, int type)
{
    const eng::Size win = eng::Director::getInstance()->getVisibleSize();
    eng::RefPtr<eng::Sprite> checkBox = eng::Sprite::create("res/agree/notice_check_00.png");
    // Half a box below the centre, then the gap: for the lower box 370 - 270 - 50 = 50.
    checkBox->setPosition(win.width / 2, boxCentreY - kBoxHeight / 2 - kCheckGap);
    addChild(checkBox, kCheckZ);
    eng::RefPtr<eng::Sprite> mark = eng::Sprite::create("res/agree/notice_check_01.png");
    mark->setPosition(kCheckMarkPosition);
    mark->setVisible(false);
    checkBox->addChild(mark);
    // Types 2 and 3 map to slots 0 and 1, the same index callback_btn computes.
    _checkMarks[static_cast<size_t>(type - kTypeUpper)] = mark;
    _touchObjects[checkBox] = type;
    return checkBox;
}

void AgreeScene::onEnterTransitionDidFinish()
{
    // Guards against binding a second time if the transition callback runs again while still
    // bound.
    if (!_listeners.isBound()) {
        _listeners.bind(this, true);
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listeners.getKey(),
                                                                                                   this);
    }
    eng::Layer::onEnterTransitionDidFinish();
}

void AgreeScene::onExitTransitionDidStart()
{
    _listeners.unbind();
    eng::Layer::onExitTransitionDidStart();
}

bool AgreeScene::isInside(const eng::Node* node, eng::Vec2 location) const
{
    // The bounding box is in the parent's space, so the location must be in this layer's space;
    // that holds because the check boxes are its direct children.
    return node->getBoundingBox().containsPoint(location);
}

void AgreeScene::setCurrent(eng::Node* node, int type)
{
    _current = node;
    // Set before the dimming below, since setTouchObjectOpacity does nothing while the type is
    // kTypeNone.
    _currentType = type;
    setTouchObjectOpacity(node, kPressedOpacity);
}

// Every touch is claimed, so nothing below this screen sees one.
bool AgreeScene::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    const eng::Vec2 location = convertToNodeSpace(touch->getLocation());
    // The map is ordered by pointer, not by drawing order, so a hit replaces the current node only
    // with a strictly higher z. Both check boxes share z 10, so the one already held stays.
    for (const auto& [node, type] : _touchObjects) {
        if (!isInside(node, location)) continue;
        if (!_current) {
            setCurrent(node, type);
        } else if (_current->getLocalZOrder() < node->getLocalZOrder()) {
            setTouchObjectOpacity(_current, 255);
            setCurrent(node, type);
        }
    }
    return true;
}

void AgreeScene::onTouchMoved(eng::Touch* touch, eng::Event*)
{
    // The press stays tied to its check box: sliding off restores full opacity, sliding back dims
    // it again.
    if (!_current) return;
    const bool inside = isInside(_current, convertToNodeSpace(touch->getLocation()));
    setTouchObjectOpacity(_current, inside ? kPressedOpacity : 255);
}

void AgreeScene::onTouchEnded(eng::Touch* touch, eng::Event*)
{
    if (!_current) return;
    eng::Node* ended = _current;
    const int type = _currentType;
    // Opacity is restored while _currentType is still set, and the press is cleared before
    // callback_btn, which may replace this scene.
    setTouchObjectOpacity(ended, 255);
    _current = nullptr;
    _currentType = kTypeNone;
    if (isInside(ended, convertToNodeSpace(touch->getLocation()))) callback_btn(type);
}

void AgreeScene::onTouchCancelled(eng::Touch*, eng::Event*) {}

void AgreeScene::onKeyPressed(eng::KeyCode, eng::Event*) {}

void AgreeScene::onKeyReleased(eng::KeyCode key, eng::Event* event)
{
    // Stops each released key here, though only BACK has an effect: it ends the app.
    event->stopPropagation();
    if (key == eng::KeyCode::BACK) eng::Director::getInstance()->end();
}

void AgreeScene::callback_btn(int type)
{
    if (type != kTypeUpper && type != kTypeLower) return;
    const auto index = static_cast<size_t>(type - kTypeUpper);
    // A toggle, so a second tap takes the tick away again.
    _checked[index] = !_checked[index];
    _checkMarks[index]->setVisible(_checked[index]);
    checkAgree();
}

void AgreeScene::checkAgree()
{
    if (!_checked[0] || !_checked[1]) return;
    // Stored before the next scene is chosen, so the agreement is kept whichever way the flow goes
    // on.
    PlayerInfo::getInstance()->setUseAgree();
    const GdprManager& gdpr = *GdprManager::getInstance();
    // A pending IP check also leads to GDPRScene, which can wait for the answer and go on to the
    // intro by itself.
    if (gdpr.isIpCheckPending() || gdpr.isShowConsent()) {
        if (eng::RefPtr<eng::Scene> consent = GDPRScene::createScene())
            eng::Director::getInstance()->replaceScene(consent);
        return;
    }
    IntroSceneFactory::replaceWithIntro();
}

// Opacity cascades to the children here, so the node's own opacity dims its check mark too.
void AgreeScene::setTouchObjectOpacity(eng::Node* node, uint8_t opacity)
{
    if (_currentType < kTypeUpper) return;
    node->setOpacity(opacity);
}
