#pragma once
#include <array>
#include <map>
#include <string>
#include "engine/events/EventListener.h"
#include "engine/io/PlistValue.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "ui/InputListeners.h"

// AgreeScene: the terms agreement screen of Korean-language devices: the terms and the privacy
// notice in two scrolling boxes, each with a check box; checking both stores the agreement and
// continues to the consent screen or the intro. Handles its own touches (no button toolkit).
// Owns its boxes, labels and check boxes through the tree; the text is read once, when built.
class AgreeScene : public eng::Layer {
public:
    static constexpr const char* kTextFile = "res/agree/agree_k.xml";
    static constexpr int kTypeNone = 1;
    static constexpr int kTypeUpper = 2;
    static constexpr int kTypeLower = 3;
    static constexpr uint8_t kPressedOpacity = 100;

    // A new scene holding this screen, scaled by the screen scale.
    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<AgreeScene> create() { return eng::makeInitialized<AgreeScene>(); }

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void onKeyPressed(eng::KeyCode key, eng::Event* event);
    void onKeyReleased(eng::KeyCode key, eng::Event* event);

    void callback_btn(int type);
    void checkAgree();
    void setTouchObjectOpacity(eng::Node* node, uint8_t opacity);

    // index 0: the upper box, 1: the lower one.
    bool isChecked(int index) const { return _checked.at(static_cast<size_t>(index)); }
    eng::Sprite* getCheckBox(int index) const { return _checkBoxes.at(static_cast<size_t>(index)); }
    eng::ScrollView* getTextBox(int index) const { return _textBoxes.at(static_cast<size_t>(index)); }

    const char* getDescription() const override { return "AgreeScene"; }

private:
    eng::ScrollView* addTextBox(const eng::PlistValue::Dict& texts, float centreY, const char* keyPrefix, int lastKey);
    eng::Sprite* addCheckBox(float centreY, int type);
    void setCurrent(eng::Node* node, int type);
    bool isInside(const eng::Node* node, eng::Vec2 location) const;

    std::map<eng::Node*, int> _touchObjects;
    eng::Node* _current = nullptr;
    int _currentType = kTypeNone;
    std::array<bool, 2> _checked{};
    std::array<eng::Sprite*, 2> _checkBoxes{};
    std::array<eng::Sprite*, 2> _checkMarks{};
    std::array<eng::ScrollView*, 2> _textBoxes{};
    InputListeners _listeners;
};
