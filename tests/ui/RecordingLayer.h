#pragma once
#include <utility>
#include <vector>
#include "engine/director/Director.h"
#include "engine/events/EventListener.h"
#include "ui/Button.h"
#include "ui/TagButton.h"

// A VelLayer or VelPopup that records its callback_btn calls and the touch ends it receives.
template <class Base>
class RecordingLayer : public Base {
public:
    static eng::RefPtr<RecordingLayer> create() { return eng::makeInitialized<RecordingLayer>(); }

    void callback_btn(Button* button, TAG_BTN tag) override { calls.emplace_back(button, tag); }
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override
    {
        Base::onTouchEnded(touch, event);
        ++touchEnds; // after the base: a button may have closed this layer meanwhile
    }

    std::vector<std::pair<Button*, TAG_BTN>> calls;
    int touchEnds = 0;
};

// Listeners ranked after every screen and popup: what they see got past all of them.
struct ProbeListeners {
    ProbeListeners()
    {
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        touch->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++touchBegans;
            return false;
        };
        key->onKeyReleased = [this](eng::KeyCode, eng::Event*) { ++keyReleases; };
        dispatcher->addEventListenerWithFixedPriority(touch, 1);
        dispatcher->addEventListenerWithFixedPriority(key, 1);
    }

    eng::RefPtr<eng::EventListenerTouchOneByOne> touch = eng::EventListenerTouchOneByOne::create();
    eng::RefPtr<eng::EventListenerKeyboard> key = eng::EventListenerKeyboard::create();
    int touchBegans = 0;
    int keyReleases = 0;
};
