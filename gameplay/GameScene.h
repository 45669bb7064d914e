#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>
#include "core/SoundType.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SkeletonAnimation.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/Block.h"
#include "gameplay/Cell.h"
#include "gameplay/GamePart.h"
#include "gameplay/data/ClassicData.h"
#include "gameplay/rules/Board.h"
#include "gameplay/rules/Dealer.h"
#include "gameplay/rules/Mission.h"
#include "gameplay/rules/Random.h"
#include "ui/VelLayer.h"

// GameScene: the screen every game is played on. The rules core (Board, Dealer, Mission) holds
// the game; this screen turns touches into rules commands and what the rules report into sprites,
// actions and sounds. Owns the board cells, the three tray pieces and the game parts (modes,
// items, tutorial: see GamePart.h) for its life. Made once per game; never reused.
//
// Mode hooks, in the order a game meets them (each GamePart may implement any of them):
//   creation: startGame (board, mission, first deal), drawHud; entering: onEnter;
//   touches: interceptTouchBegan (before buttons), onTouchBegan / onTouchMoved / onTouchEnded
//   (before the scene's own piece handling); buttons other than pause: onButton;
//   every drop: onDrop; every clearing pass: onClear; every deal: onDeal; every coin:
//   onEarnedGold; a move after which the game goes on: onMoveDone; game over: onGameOver;
//   the results popup shown: onGameoverPopup.
// The pause popup and the results popup come from setPausePopupHook / setResultsPopupHook.
class GameScene : public VelLayer {
public:
    // GameManager's game mode bits.
    static constexpr int kModeStage = 1;
    static constexpr int kModeClassic = 2;
    static constexpr int kModeMulti = 4;
    // How far above the finger a held piece (and the delete marker) sits.
    static constexpr float kLift = 200;
    static constexpr int kSlideDistance = 300;

    // Builds the node a hook returns for the popup container (null: nothing is shown).
    using PopupHook = std::function<eng::RefPtr<eng::Node>(GameScene&)>;
    static void setPausePopupHook(PopupHook hook);
    static void setResultsPopupHook(PopupHook hook);

    // A new scene holding a new game screen for GameManager's mode and PlayerInfo's level.
    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<GameScene> create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    void callback_btn(Button* button, TAG_BTN tag) override;

    // --- board mapping (square index as whole-number floats) ---
    static eng::Vec2 index2pos(eng::Vec2 index);
    static eng::Vec2 pos2index(eng::Vec2 position);
    // The screen position of a square's centre.
    eng::Vec2 squareScreenPos(int index) const;

    // --- placement, lines, clearing ---
    bool isDropAble(Block* piece, eng::Vec2 index) const;
    bool isDropAble(int shapeId, eng::Vec2 index) const;
    bool isDropAble(Block* piece) const;
    bool isPlayAble() const;
    bool isPlayAble(int shapeId) const;
    int checkBoardLineX(int x) { return _board.checkBoardLineX(x); }
    int checkBoardLineY(int y) { return _board.checkBoardLineY(y); }
    int setDropBlock(Block* piece, eng::Vec2 index);
    int setDropBlock(Block* piece);
    // Runs the rules' clearing pass on the marked squares and animates it (the delete item's pass).
    void clearBoardLine();
    // The images of a square the rules emptied: flash, fade-out, coin flight (the clear item's too).
    void destroySquare(const tess::rules::Destroyed& destroyed, bool firstCoin);
    void showScoreEffect(eng::Vec2 index, int points);
    void cancelPickBlock();
    void showShadow(Block* piece);
    void showRemoveableOutline(Block* piece);
    void resetOutlineEffect();
    void shakeBoard();
    void playStoneBlockEft(eng::SkeletonAnimation* animation);
    void playIceBlockEft(eng::SkeletonAnimation* animation);
    void playStoneBlockSound();
    void playIceBlockSound();

    // --- piece supply ---
    void setCreateAbleBlockList();
    void loadBlockLevelInfo(int level);
    void createDPBlock(bool instant);
    bool isNeedMoreDPBlock() const;
    void setDPBlockEnable(bool enable);
    // Refused (stays false) once the game-over sequence has started, so a tray still sliding in
    // cannot make pieces pickable after the end.
    void setDpBlockSelectAble(bool selectAble);
    // Holds a tray piece as a pick does, without its sound (the tutorial's pick).
    void holdBlock(Block* piece, eng::Vec2 touchPosition);

    // --- data files ---
    void loadStageInfo(int stage, int* lifeMin, int* lifeMax);
    void loadClassicInfo(int score);
    void loadMap(int stage);

    // --- end of a move and of the game ---
    bool isClearStage() const;
    void setEarnedGold(bool withEffect);
    // setWin(win) and the game-over sequence.
    void finishGame(int win);
    void showGameoverPopup();
    void addGameoverPopup(float dt);

    // --- state for the game parts ---
    tess::rules::Board& board() { return _board; }
    tess::rules::Mission& mission() { return _mission; }
    tess::rules::Dealer& dealer() { return _dealer; }
    tess::rules::Random& random() { return _random; }
    tess::rules::ClassicTable& classicTable() { return _classicTable; }
    // Makes square `index` show what the board holds (after restoring or editing the board).
    void refreshCell(int index);
    void refreshBoard();

    Cell* getCell(int index) const { return _cells[static_cast<size_t>(index)]; }
    Block* getCandidate(int slot) const { return _candidates[static_cast<size_t>(slot)]; }
    eng::Node* getTouchArea(int slot) const { return _touchAreas[static_cast<size_t>(slot)]; }
    eng::Sprite* getLineHighlight(int i) const { return _lineHighlights[static_cast<size_t>(i)]; }
    eng::Sprite* getBoardSprite() const { return _boardSprite; }
    eng::Node* getTopUi() const { return _topUi; }
    Button* getPauseButton() const { return _pauseButton; }
    eng::Sprite* getDeleteCross() const { return _deleteCross; }
    Block* getHeldBlock() const { return _heldBlock; }
    bool isSelectAble() const { return _selectAble; }
    const std::vector<std::unique_ptr<GamePart>>& getParts() const { return _parts; }

    int getScore() const { return _board.score(); }
    void setScore(int score) { _board.setScore(score); }
    int getCoinScore() const { return _coinScore; }
    void setCoinScore(int coinScore) { _coinScore = coinScore; }
    int getEarnedCoins() const { return _earnedCoins; }
    void setEarnedCoins(int coins) { _earnedCoins = coins; }
    int getBlockLevel() const { return _dealer.blockLevel(); }

    bool isGameOverShown() const { return _gameOverShown; }
    // A continue clears it so that the game can end again.
    void setGameOverShown(bool shown) { _gameOverShown = shown; }
    bool isTutorialStepDone() const { return _tutorialStepDone; }
    void setTutorialStepDone(bool done) { _tutorialStepDone = done; }
    bool isShuffleTutorial() const { return _shuffleTutorial; }
    void setShuffleTutorial(bool armed) { _shuffleTutorial = armed; }
    eng::Node* getTutorialLayer() const { return _tutorialLayer; }
    void setTutorialLayer(eng::Node* layer) { _tutorialLayer = layer; }
    // Ends the guided tutorial step: the step is done and its layer goes.
    void finishTutorialStep();

    const char* getDescription() const override { return "GameScene"; }

private:
    void buildBackground();
    void buildBoard();
    void buildTray();
    void buildDeleteCross();
    void startGame();
    void pickBlock(eng::Vec2 position);
    void dragHeldBlock(eng::Vec2 position);
    void finishTouch(eng::Touch* touch);
    void finishMove();
    void showPlacement(const tess::rules::DropResult& drop, int value, bool gold);
    void applyClear(const tess::rules::ClearResult& clear);
    void showBreakEffect(const tess::rules::Effect& effect);
    void revertTileLater(const tess::rules::TileRevert& revert);
    void flyCoin(int index, float delay, bool first);
    void playSoundAfter(SoundType type, float delay);
    void playOnce(eng::SkeletonAnimation* animation);
    template <class Hook>
    bool anyPart(Hook hook);
    template <class Hook>
    void eachPart(Hook hook);

    tess::rules::Board _board;
    tess::rules::Mission _mission;
    tess::rules::Dealer _dealer;
    tess::rules::Random _random;
    tess::rules::ClassicTable _classicTable;
    tess::rules::DropResult _drop;
    tess::rules::ClearResult _clear;

    eng::Sprite* _boardSprite = nullptr;
    std::array<Cell*, tess::rules::Board::kSquareCount> _cells{};
    std::array<eng::Sprite*, 16> _lineHighlights{};
    std::array<Block*, 3> _candidates{};
    std::array<eng::Node*, 3> _touchAreas{};
    eng::Node* _topUi = nullptr;
    Button* _pauseButton = nullptr;
    eng::Sprite* _deleteCross = nullptr;
    eng::Node* _tutorialLayer = nullptr;
    std::vector<std::unique_ptr<GamePart>> _parts;

    Block* _heldBlock = nullptr;
    int _heldTouchId = -1;
    int _touchId = -1;
    int _coinScore = 0;
    int _earnedCoins = 0;
    bool _selectAble = false;
    bool _gameOverShown = false;
    bool _tutorialStepDone = true;
    bool _shuffleTutorial = false;
    // The last deal found no square that accepts a cell: the game is lost.
    bool _boardDead = false;
};
