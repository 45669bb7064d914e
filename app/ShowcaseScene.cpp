/*
 * Builds a demo screen from labels, a digit counter, two buttons and looping actions. Setup runs
 * once in init, and from then on the actions animate by themselves while button presses arrive at
 * callback_btn with a tag. That method either raises the counter, opens the popup or ends the
 * program.
 */
#include "app/ShowcaseScene.h"
#include <cstdio>
#include "app/ShowcaseArt.h"
#include "app/ShowcasePopup.h"
#include "core/util/CommaNum.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/FadeTo.h"
#include "engine/director/Director.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "ui/Button.h"
#include "ui/SpriteNumber.h"

namespace {
// The two tags must differ, since callback_btn tells the buttons apart by tag alone.
constexpr auto kTagCount = static_cast<TAG_BTN>(2);
constexpr auto kTagPopup = static_cast<TAG_BTN>(3);
constexpr int kFirstCount = 1234560;
} // namespace

eng::RefPtr<eng::Scene> ShowcaseScene::createScene()
{
    auto scene = eng::Scene::create();
    auto layer = eng::makeInitialized<ShowcaseScene>();
    // A layer whose init fails gives the caller a null scene instead of an empty one.
    if (!layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

bool ShowcaseScene::init()
{
    if (!VelLayer::init()) return false;
    auto background = eng::Sprite::create("res/ingame/bg.webp");
    background->setPosition(360, 640);
    // The negative z-order keeps the background behind children added at the default order.
    addChild(background, -10);
    addTitle();
    addCounter();
    addButtons();
    addAnimatedBlocks();
    return true;
}

void ShowcaseScene::addTitle()
{
    auto title = makeShowcaseLabel("tessaroo", 72);
    title->setPosition(360, 1150);
    addChild(title);
    auto note = makeShowcaseLabel("Toolkit showcase: press the buttons, open the popup.", 26);
    note->setPosition(360, 1070);
    addChild(note);
}

void ShowcaseScene::addCounter()
{
    auto number = SpriteNumber::create(commaNum(kFirstCount, ","), 0, "res/ingame/num_top", "webp", nullptr, false);
    number->setPosition(360, 930);
    addChild(number);
    // A plain pointer that owns nothing: it is valid only while the number stays a child of this
    // layer.
    _counter = number;
}

void ShowcaseScene::addButtons()
{
    // A pressed image of its own.
    auto count = makePressLookButton("res/popup/retry.webp");
    // This button is made without a callback, so it is attached here; the popup button gets its
    // own at creation.
    count->setCallback([this](Button* b) { callback_btn(b, kTagCount); });
    count->setPosition(200, 760);
    addChild(count);
    addButton(count);

    // No pressed image: it dims while held.
    auto popup = Button::create("res/popup/ok.webp", [this](Button* b) { callback_btn(b, kTagPopup); });
    popup->setPosition(520, 760);
    addChild(popup);
    addButton(popup);

    auto hint = makeShowcaseLabel("left: pressed image    right: dims while held", 22);
    hint->setPosition(360, 670);
    addChild(hint);
}

void ShowcaseScene::addAnimatedBlocks()
{
    for (int colour = 1; colour <= 8; ++colour) {
        char path[32];
        std::snprintf(path, sizeof path, "res/block/%02d.webp", colour);
        auto block = eng::Sprite::create(path);
        // Eight blocks 80 units apart, from x = 80 to x = 640, which centres the row on the 720
        // wide screen.
        block->setPosition(80.0f + 80.0f * static_cast<float>(colour - 1), 420);
        addChild(block);
        // Each block starts 0.12 s after its left neighbour, which makes a wave. The closing delay
        // of 1.2 - delay evens this out: block 1 waits 0.12 + 1.08 s and block 8 waits 0.96 + 0.24
        // s, so every cycle lasts 1.9 s and the wave keeps its shape. The two moves cancel, so
        // blocks don't drift. A delay above 1.2 would make the last wait negative.
        const float delay = 0.12f * static_cast<float>(colour);
        block->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::DelayTime::create(delay), eng::MoveBy::create(0.35f, {0, 60}), eng::MoveBy::create(0.35f, {0, -60}),
            eng::DelayTime::create(1.2f - delay))));
    }
    auto spinner = eng::Sprite::create("res/block/20.webp");
    spinner->setPosition(200, 240);
    addChild(spinner);
    spinner->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f, 360)));

    auto pulse = eng::Sprite::create("res/block/30.webp");
    pulse->setPosition(520, 240);
    addChild(pulse);
    // Grows and fades for 0.6 s, then returns to scale 1 and full opacity, so each repeat starts
    // from the same state.
    pulse->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.6f, 1.25f), eng::FadeTo::create(0.6f, 150)),
        eng::Spawn::create(eng::ScaleTo::create(0.6f, 1.0f), eng::FadeTo::create(0.6f, 255)))));
}

void ShowcaseScene::openPopup()
{
    getPopupContainer()->addChild(ShowcasePopup::create());
}

void ShowcaseScene::callback_btn(Button*, TAG_BTN tag)
{
    if (tag == kTagCount) {
        ++_taps;
        // The shown value is recomputed from the tap count: the third tap shows 1234563 with
        // separators.
        _counter->setNum(commaNum(kFirstCount + _taps, ","));
    } else if (tag == kTagPopup) {
        openPopup();
    } else if (tag == TAG_BTN::BACK) {
        eng::Director::getInstance()->end();
    }
}
