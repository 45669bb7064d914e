/*
 * Judges whether an item could still free a blocked game, and shows or takes back the offer to use
 * one. helpingItems filters the items by button, level, stock and a rules check on board and tray;
 * offersRescue and onEnter pass its result to offer, which starts the pulses and builds the
 * prompt. _pulsing is the record of a running offer and outlives the prompt: an item press hides
 * the prompt alone, while withdraw ends both. The give-up button schedules withdraw and then
 * finishGame.
 */
#include "gameplay/items/ItemRescue.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "core/StringUtil.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"
#include "gameplay/FindPart.h"
#include "gameplay/GameScene.h"
#include "gameplay/items/ItemController.h"
#include "gameplay/rules/RescueCheck.h"
#include "ui/Button.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";
const eng::Vec2 kPromptAt(360, 560); // over the board's middle rows
const eng::Size kPanel(660, 190);
const eng::Size kGiveUpSize(240, 64);
const eng::Vec2 kGiveUpAt(360, 510);
const eng::Color4B kPanelColour(20, 16, 48, 255);
constexpr uint8_t kPanelOpacity = 225;
const eng::Color4B kGiveUpColour(196, 62, 70, 255);
const eng::Color4B kWhite(255, 255, 255, 255);
constexpr float kPulseScale = 1.15f, kPulseTime = 0.3f;
constexpr const char* kGiveUpKey = "rescueGiveUp";

// Null when no node carries the item's tag or that node is no Button.
Button* itemButton(GameScene& scene, Item item)
{
    return dynamic_cast<Button*>(scene.getChildByTag(itemKind(item).tag));
}

bool couldHelp(Item item, const tess::rules::Board& board, const tess::rules::Tray& tray)
{
    switch (item) {
    case Item::Clear: return tess::rules::clearCouldHelp(board, tray);
    case Item::Delete: return tess::rules::deleteCouldHelp(board, tray);
    case Item::Shuffle: return tess::rules::shuffleCouldHelp(board);
    }
    return false;
}

eng::RefPtr<eng::Label> boldLabel(const std::string& text, float size, eng::Size box)
{
    eng::RefPtr<eng::Label> label = eng::Label::createWithSystemFont(
        text, kFont, size, box, eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    label->setTextColor(kWhite);
    label->enableBold(true);
    return label;
}

} // namespace

std::unique_ptr<GamePart> ItemRescue::create(GameScene&)
{
    if (!GameManager::getInstance()->isCorrectMode(GameScene::kModeStage | GameScene::kModeClassic)) return nullptr;
    return std::make_unique<ItemRescue>();
}

std::vector<Item> ItemRescue::helpingItems(GameScene& scene)
{
    std::vector<Item> items;
    const ItemController* controller = findPart<ItemController>(scene);
    if (!controller) return items;
    const tess::rules::Tray tray = scene.tray().rulesTray();
    for (const ItemKind& kind : itemKinds()) {
        // offer uses the button without a null check, so an item without one has to drop out here.
        if (!itemButton(scene, kind.item) || !isItemShown(kind)) continue;
        // A free item passes even with a stock of 0; the others need at least 1 left by
        // getStockLeft, which leaves out an item in use.
        if (!isItemFree(kind) && controller->getStockLeft(kind.item) <= 0) continue;
        if (couldHelp(kind.item, scene.board(), tray)) items.push_back(kind.item);
    }
    return items;
}

bool ItemRescue::offersRescue(GameScene& scene)
{
    const std::vector<Item> items = helpingItems(scene);
    if (items.empty()) {
        withdraw(scene);
        return false;
    }
    offer(scene, items);
    return true;
}

void ItemRescue::onEnter(GameScene& scene)
{
    if (scene.isPlayAble() || scene.isGameOverShown()) return;
    if (const std::vector<Item> items = helpingItems(scene); !items.empty()) offer(scene, items);
}

bool ItemRescue::onButton(GameScene& scene, Button*, TAG_BTN tag)
{
    // _pulsing stays filled, so isOffered remains true and the buttons keep pulsing until
    // withdraw.
    if (isOffered() && itemKindForTag(static_cast<int>(tag))) hidePrompt(scene);
    return false;
}

void ItemRescue::onMoveDone(GameScene& scene)
{
    if (scene.isPlayAble()) withdraw(scene);
}

void ItemRescue::offer(GameScene& scene, const std::vector<Item>& items)
{
    // Ends the last offer first, or a button could run two pulses and the old prompt would stay on
    // screen. This empties _pulsing, so `items` must not refer to that list itself.
    withdraw(scene);
    for (const Item item : items) {
        Button* button = itemButton(scene, item);
        // One beat lasts 0.6 seconds: 0.3 up to 1.15 and 0.3 back to 1. It repeats without end, so
        // withdraw needs the tag to stop it.
        eng::RefPtr<eng::Action> pulse = eng::RepeatForever::create(eng::Sequence::create(
            eng::ScaleTo::create(kPulseTime, kPulseScale), eng::ScaleTo::create(kPulseTime, 1.0f)));
        pulse->setTag(kPulseTag);
        button->runAction(pulse);
        _pulsing.push_back(item);
    }
    showPrompt(scene);
}

// A dark strip over the board's middle: the question, and the button that ends the game.
void ItemRescue::showPrompt(GameScene& scene)
{
    eng::RefPtr<eng::Node> prompt = eng::Node::create();
    prompt->setName(kName);
    eng::RefPtr<eng::ColorRect> panel = eng::ColorRect::create(kPanelColour, kPanel.width, kPanel.height);
    panel->setOpacity(kPanelOpacity);
    panel->setPosition(kPromptAt);
    prompt->addChild(panel);
    eng::RefPtr<eng::Label> ask =
        boldLabel(StringUtil::getInstance()->getText("RESCUE_ASK"), 34, eng::Size(kPanel.width - 20, 60));
    ask->setPosition(kPromptAt + eng::Vec2(0, 45));
    prompt->addChild(ask);

    eng::RefPtr<eng::ColorRect> face = eng::ColorRect::create(kGiveUpColour, kGiveUpSize.width, kGiveUpSize.height);
    face->addChild(boldLabel(StringUtil::getInstance()->getText("RESCUE_GIVE_UP"), 28, kGiveUpSize));
    // The position is in the face's own space: (120, 32) for a face of 240 by 64. The label is its
    // one child so far, so front() finds it.
    face->getChildren().front()->setPosition(kGiveUpSize.width / 2, kGiveUpSize.height / 2);
    GameScene* owner = &scene;
    // The button goes with the question: the game ends after its press has been handled.
    eng::RefPtr<Button> giveUp = Button::create(face, [this, owner](Button*) {
        SoundManager::getInstance()->playEffect(SOUND_BUTTON);
        owner->scheduleOnce(
            [this, owner](float) {
                withdraw(*owner);
                owner->finishGame(-1);
            },
            0, kGiveUpKey);
    });
    giveUp->setPosition(kGiveUpAt);
    prompt->addChild(giveUp);
    // The tree must hold the prompt before the local RefPtr goes: _prompt and _giveUp are plain
    // pointers and keep nothing alive.
    scene.addChild(prompt, kZ);
    scene.addButton(giveUp);
    _prompt = prompt;
    _giveUp = giveUp;
}

void ItemRescue::hidePrompt(GameScene& scene)
{
    // Unregistered first, since removing the prompt can free the button, its child.
    if (_giveUp) scene.removeButton(_giveUp);
    if (_prompt) _prompt->removeFromParent();
    _prompt = nullptr;
    _giveUp = nullptr;
}

void ItemRescue::withdraw(GameScene& scene)
{
    for (const Item item : _pulsing) {
        if (Button* button = itemButton(scene, item)) {
            button->stopActionByTag(kPulseTag);
            // The stop can catch the button anywhere between 1 and 1.15, so its size is put back
            // here.
            button->setScale(1.0f);
        }
    }
    _pulsing.clear();
    hidePrompt(scene);
}
