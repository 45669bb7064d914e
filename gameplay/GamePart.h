#pragma once
#include <array>
#include <cstdint>
#include "engine/base/Geometry.h"
#include "gameplay/rules/DropResult.h"
#include "ui/TagButton.h"

class Button;
class GameScene;

// GamePart: one piece of a game that lives in its own files and that GameScene calls at fixed
// moments: a mode (stage missions HUD, classic coins, versus clock), the items, the suspend
// files, the tutorial guide. Every hook does nothing by default. The scene owns its parts; they
// reach the board and the screen through GameScene's public operations. GamePartRegistry says
// which parts a new screen gets.
class GamePart {
public:
    virtual ~GamePart() = default;

    // The screen's name told to the host when the game opens; null leaves it to another part.
    virtual const char* screenName() const { return nullptr; }
    // Once the board, cells and tray exist: set up board, mission and tray (restore a suspended
    // game, load the level, deal the tutorial pieces...). Return true when done; the first part
    // that does wins, and without one the scene deals on the empty board.
    virtual bool startGame(GameScene&) { return false; }
    // Right after startGame: the mode's display and the item buttons.
    virtual void drawHud(GameScene&) {}
    // After the entering transition (the versus start popup, the tutorial popup).
    virtual void onEnter(GameScene&) {}

    // Touch began before the screen's buttons are offered it (the guided tutorial step).
    // Return true to take the touch: the scene then does nothing else with it.
    virtual bool interceptTouchBegan(GameScene&, eng::Vec2 /*position*/) { return false; }
    // Touch began after the buttons declined it (the delete item's marker). True takes it.
    virtual bool onTouchBegan(GameScene&, eng::Vec2 /*position*/) { return false; }
    // Touch moved (the marker follows). True: the held piece is not moved.
    virtual bool onTouchMoved(GameScene&, eng::Vec2 /*position*/) { return false; }
    // Touch ended, before the drop (tutorial popup again, the delete target). True ends the
    // touch here: no drop, deal or end-of-move checks by the scene.
    virtual bool onTouchEnded(GameScene&, eng::Vec2 /*position*/) { return false; }
    // A button of the screen other than pause (items 43, 44, 45). True when handled.
    virtual bool onButton(GameScene&, Button*, TAG_BTN) { return false; }

    // A piece was placed and the score grew, before its lines are cleared (mission score,
    // score display, classic level, versus attack).
    virtual void onDrop(GameScene&, const tess::rules::DropResult&) {}
    // The line bonus number appeared at `position` (screen space) (versus: the attack flies).
    virtual void onScoreEffect(GameScene&, eng::Vec2 /*position*/) {}
    // After every clearing pass, its mission hits already counted (mission display).
    virtual void onClear(GameScene&, const tess::rules::ClearResult&) {}
    // The rules drew the next pieces; a part may change them before the tray shows them.
    virtual void onDealDrawn(GameScene&, std::array<std::int32_t, 3>& /*ids*/) {}
    // The new pieces are in the tray (classic coins).
    virtual void onDeal(GameScene&) {}
    // showEarnedGold: a coin, already in earnedCoins since its move, reached the counter.
    virtual void onEarnedGold(GameScene&, bool /*withEffect*/) {}
    // True when the game is won at the end of a move (the stage's mission is complete).
    virtual bool isCleared(const GameScene&) const { return false; }
    // Nothing fits after a move: true holds the end while the part offers a way on (an item in
    // stock that could make room) and waits for the player. The game is then saved like a move.
    virtual bool offersRescue(GameScene&) { return false; }
    // A touch ended and the game goes on (write the suspend file).
    virtual void onMoveDone(GameScene&) {}
    // The game-over sequence began: take item buttons out of the touch list, stop own timers.
    virtual void onGameOver(GameScene&) {}
    // addGameoverPopup: the results popup is in place (versus reports the result to the host).
    virtual void onGameoverPopup(GameScene&) {}
};
