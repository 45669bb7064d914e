#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "engine/nodes/Scene.h"
#include "engine/nodes/SkeletonAnimation.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/Block.h"
#include "gameplay/BoardView.h"
#include "gameplay/Cell.h"
#include "gameplay/GamePart.h"
#include "gameplay/PieceController.h"
#include "gameplay/PieceTray.h"
#include "gameplay/data/ClassicData.h"
#include "gameplay/data/LevelLoader.h"
#include "gameplay/rules/Board.h"
#include "gameplay/rules/Dealer.h"
#include "gameplay/rules/Mission.h"
#include "gameplay/rules/Random.h"
#include "ui/VelLayer.h"

// GameScene: the screen every game is played on. The rules core (Board, Dealer, Mission) holds
// the game; the screen runs the rules commands and hands what they report to its board view
// (BoardView), takes touches through its piece controller (PieceController) and keeps the tray
// (PieceTray). What differs by mode or lesson lives in the game parts (modes, items, tutorial,
// suspend files: see GamePart.h), which the screen owns for its life. Made once per game.
//
// Mode hooks, in the order a game meets them (each GamePart may implement any of them):
//   creation: screenName, startGame (board, mission, first deal), drawHud; entering: onEnter;
//   touches: interceptTouchBegan (before buttons), onTouchBegan / onTouchMoved / onTouchEnded
//   (before the scene's own piece handling); buttons other than pause: onButton;
//   every drop: onDrop (and onScoreEffect when lines cleared); every clearing pass: onClear;
//   every deal: onDealDrawn, onDeal; every coin on reaching the counter: onEarnedGold; a move after which the game goes
//   on: isCleared, then onMoveDone (when nothing fits, only if a part's offersRescue holds the end); game over:
//   onGameOver; the results popup shown: onGameoverPopup.
// The pause popup and the results popup come from setPausePopupHook / setResultsPopupHook.
class GameScene : public VelLayer {
public:
    // GameManager's game mode bits.
    static constexpr int kModeStage = 1;
    static constexpr int kModeClassic = 2;
    static constexpr int kModeMulti = 4;
    static constexpr float kLift = PieceController::kLift;
    // Seconds the "no more space" word shows before a board where nothing fits turns grey.
    static constexpr float kNoSpaceBeat = 0.9f;
    static constexpr const char* kNoSpaceName = "noMoreSpace";
    static constexpr int kSlideDistance = PieceTray::kSlideDistance;

    // Builds the node a hook returns for the popup container (null: nothing is shown).
    using PopupHook = std::function<eng::RefPtr<eng::Node>(GameScene&)>;
    static void setPausePopupHook(PopupHook hook);
    static void setResultsPopupHook(PopupHook hook);
    // Games of `stage` play this level file (the level editor's board) instead of the shipped
    // one, until another is set; an empty file goes back to the shipped levels.
    static void setEditedLevel(int stage, std::string levelFile);

    // A new scene holding a new game screen for GameManager's mode and PlayerInfo's level.
    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<GameScene> create();

    GameScene();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    void callback_btn(Button* button, TAG_BTN tag) override;

    // --- board mapping (square index as whole-number floats) ---
    static eng::Vec2 index2pos(eng::Vec2 index) { return BoardView::index2pos(index); }
    static eng::Vec2 pos2index(eng::Vec2 position) { return BoardView::pos2index(position); }
    eng::Vec2 squareScreenPos(int index) const { return _view.squareScreenPos(index); }

    // --- placement, lines, clearing ---
    bool isDropAble(Block* piece, eng::Vec2 index) const;
    bool isDropAble(int shapeId, eng::Vec2 index) const;
    bool isDropAble(Block* piece) const;
    bool isPlayAble() const { return _tray.anyPlayable(_board); }
    bool isPlayAble(int shapeId) const { return _board.isPlayAble(shapeId); }
    int checkBoardLineX(int x) { return _board.checkBoardLineX(x); }
    int checkBoardLineY(int y) { return _board.checkBoardLineY(y); }
    int setDropBlock(Block* piece, eng::Vec2 index);
    int setDropBlock(Block* piece);
    // Runs the rules' clearing pass on the marked squares and animates it (the delete item's pass).
    void clearBoardLine();
    // The images of a square the rules emptied: flash, fade-out, coin flight (the clear item's too).
    // A coin counts as earned here, with its move (and so in that move's saved game); its flight is an effect.
    void destroySquare(const tess::rules::Destroyed& destroyed, bool firstCoin);
    void showScoreEffect(eng::Vec2 index, int points);
    void cancelPickBlock() { _controller.cancelPickBlock(); }
    void showShadow(Block* piece) { _view.showShadow(piece); }
    void showRemoveableOutline(Block* piece);
    void resetOutlineEffect();
    void shakeBoard() { _view.shakeBoard(); }
    void playStoneBlockEft(eng::SkeletonAnimation* animation) { BoardView::playOnce(animation); }
    void playIceBlockEft(eng::SkeletonAnimation* animation) { BoardView::playOnce(animation); }
    void playStoneBlockSound() { _view.playSoundAfter(SOUND_STONE, 0); }
    void playIceBlockSound() { _view.playSoundAfter(SOUND_ICE, 0); }

    // --- piece supply ---
    void setCreateAbleBlockList() { _dealer.setCreateAbleBlockList(); }
    void loadBlockLevelInfo(int level) { _levels.loadBlockLevelInfo(level, _dealer); }
    void createDPBlock(bool instant);
    bool isNeedMoreDPBlock() const { return _tray.isEmpty(); }
    void setDPBlockEnable(bool enable);
    // Refused (stays false) once the game-over sequence has started, so a tray still sliding in
    // cannot make pieces pickable after the end.
    void setDpBlockSelectAble(bool selectAble) { _selectAble = selectAble && !_gameOverShown; }
    // Holds a tray piece as a pick does, without its sound (the tutorial's pick).
    void holdBlock(Block* piece, eng::Vec2 touchPosition) { _controller.holdBlock(piece, touchPosition); }

    // --- data files ---
    void loadStageInfo(int stage, int* lifeMin, int* lifeMax)
    {
        _levels.loadStageInfo(stage, lifeMin, lifeMax, _dealer);
    }
    void loadClassicInfo(int score) { _levels.loadClassicInfo(score, _classicTable, _dealer); }
    void loadMap(int stage);

    // --- end of a move and of the game ---
    // True when a part says the game is won (the stage's mission is complete).
    bool isClearStage() const;
    // A coin, counted with its move, reached the counter: the parts, the effect (first coin) and the sound.
    void showEarnedGold(bool withEffect);
    // The end-of-move checks (after a drop or an item): won, goes on (saved), held by a rescue
    // offer, or lost. Nothing once the game-over sequence runs.
    void finishMove();
    // setWin(win) and the game-over sequence.
    void finishGame(int win);
    void showGameoverPopup();
    void addGameoverPopup(float dt);

    // --- state for the game parts ---
    tess::rules::Board& board() { return _board; }
    const tess::rules::Board& board() const { return _board; }
    tess::rules::Mission& mission() { return _mission; }
    const tess::rules::Mission& mission() const { return _mission; }
    tess::rules::Dealer& dealer() { return _dealer; }
    const tess::rules::Dealer& dealer() const { return _dealer; }
    tess::rules::Random& random() { return _random; }
    const tess::rules::Random& random() const { return _random; }
    tess::rules::ClassicTable& classicTable() { return _classicTable; }
    const tess::rules::ClassicTable& classicTable() const { return _classicTable; }
    BoardView& boardView() { return _view; }
    const BoardView& boardView() const { return _view; }
    PieceTray& tray() { return _tray; }
    const PieceTray& tray() const { return _tray; }
    // Makes square `index` show what the board holds (after restoring or editing the board).
    void refreshCell(int index) { _view.refreshCell(index); }
    void refreshBoard() { _view.refreshBoard(); }

    Cell* getCell(int index) const { return _view.getCell(index); }
    Block* getCandidate(int slot) const { return _tray.getCandidate(slot); }
    eng::Node* getTouchArea(int slot) const { return _tray.getTouchArea(slot); }
    eng::Sprite* getLineHighlight(int i) const { return _view.getLineHighlight(i); }
    eng::Sprite* getBoardSprite() const { return _view.getBoardSprite(); }
    eng::Node* getTopUi() const { return _topUi; }
    Button* getPauseButton() const { return _pauseButton; }
    eng::Sprite* getDeleteCross() const { return _deleteCross; }
    Block* getHeldBlock() const { return _controller.getHeldBlock(); }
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

    const char* getDescription() const override { return "GameScene"; }

private:
    void buildBackground();
    void buildDeleteCross();
    void startGame();
    void finishTouch(eng::Touch* touch);
    void applyClear(const tess::rules::ClearResult& clear);
    template <class Hook>
    bool anyPart(Hook hook) const;
    template <class Hook>
    void eachPart(Hook hook);

    tess::rules::Board _board;
    tess::rules::Mission _mission;
    tess::rules::Dealer _dealer;
    tess::rules::Random _random;
    tess::rules::ClassicTable _classicTable;
    tess::rules::DropResult _drop;
    tess::rules::ClearResult _clear;
    tess::rules::LevelLoader _levels;

    BoardView _view;
    PieceTray _tray;
    PieceController _controller{*this};
    eng::Node* _topUi = nullptr;
    Button* _pauseButton = nullptr;
    eng::Sprite* _deleteCross = nullptr;
    std::vector<std::unique_ptr<GamePart>> _parts;

    int _coinScore = 0;
    int _earnedCoins = 0;
    bool _selectAble = false;
    bool _gameOverShown = false;
    // The last deal found no square that accepts a cell: the game is lost.
    bool _boardDead = false;
};
