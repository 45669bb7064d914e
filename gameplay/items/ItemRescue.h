#pragma once
#include <memory>
#include <vector>
#include "gameplay/GamePart.h"
#include "gameplay/items/ItemKind.h"

namespace eng {
class Node;
}

// ItemRescue: when a move leaves no place for any tray piece while an item the player may use now
// (in stock, or free in its lesson) could make room, the game does not end yet: those item buttons
// pulse and a line over the board asks to use one or give up. An item runs the end-of-move checks
// again (the game goes on, asks again or ends); giving up ends it. Scoring and items are untouched.
// Stage and classic games; the nodes belong to the scene's tree.
class ItemRescue : public GamePart {
public:
    static constexpr const char* kName = "rescue";
    static constexpr int kPulseTag = 7301;
    static constexpr int kZ = 60; // over the board's effects, with the cheer words

    // Null in versus games.
    static std::unique_ptr<GamePart> create(GameScene& scene);

    // The items whose use could let a piece of the tray fit, among those usable now.
    static std::vector<Item> helpingItems(GameScene& scene);

    bool offersRescue(GameScene& scene) override;
    // A game resumed where nothing fits asks again at once.
    void onEnter(GameScene& scene) override;
    // An item pressed while asking: the question makes way for it (the delete item needs the board).
    bool onButton(GameScene& scene, Button* button, TAG_BTN tag) override;
    void onMoveDone(GameScene& scene) override;
    void onGameOver(GameScene& scene) override { withdraw(scene); }

    bool isOffered() const { return !_pulsing.empty(); }
    eng::Node* getPrompt() const { return _prompt; }
    Button* getGiveUpButton() const { return _giveUp; }
    const std::vector<Item>& getPulsing() const { return _pulsing; }

private:
    void offer(GameScene& scene, const std::vector<Item>& items);
    void showPrompt(GameScene& scene);
    void hidePrompt(GameScene& scene);
    void withdraw(GameScene& scene);

    eng::Node* _prompt = nullptr;
    Button* _giveUp = nullptr;
    std::vector<Item> _pulsing;
};
