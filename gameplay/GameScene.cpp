/*
 * Runs one game from the first deal to the results popup: the rules objects decide what happens,
 * and the view, the tray and the parts are then told of it. A touch passes the parts and the
 * buttons before it reaches the piece controller, whose drop comes back through setDropBlock and
 * applyClear. When the touch ends, an empty tray is dealt again and finishMove judges win,
 * continue or loss. Parts are asked in registration order. Once _gameOverShown is set, finishMove
 * does nothing and the tray cannot be made selectable.
 */
#include "gameplay/GameScene.h"

#include <map>
#include <string>

#include "core/GameClock.h"
#include "core/GameManager.h"
#include "core/SafeareaManager.h"
#include "core/SoundManager.h"
#include "core/StringUtil.h"
#include "core/bridge/HostBridge.h"
#include "engine/io/FileUtils.h"
#include "gameplay/GamePartRegistry.h"
#include "gameplay/data/LevelFile.h"
#include "gameplay/feel/ClearCheer.h"
#include "gameplay/feel/PopWord.h"
#include "ui/Button.h"

namespace {

// kScreenZ places the screen in its scene; the others order children within the screen. The tray
// is highest, so a dragged piece is drawn over the top frame and the pause button.
constexpr int kScreenZ = 10;
constexpr int kBackgroundZ = 0;
constexpr int kTopFrameZ = 5;
constexpr int kButtonZ = 10;
constexpr int kTopUiZ = 14;
constexpr int kTrayZ = 20;

const eng::Vec2 kCoinEffectPos(75, 1100);
constexpr float kGameoverDelay = 1.0f;
constexpr float kNoSpaceSize = 64;
const eng::Vec2 kNoSpaceAt(360, 640);

// The static local is built on first use, so a hook can be set before any screen exists. Callers
// test it first, because calling an empty std::function throws.
GameScene::PopupHook& pausePopupHook()
{
    static GameScene::PopupHook hook;
    return hook;
}

GameScene::PopupHook& resultsPopupHook()
{
    static GameScene::PopupHook hook;
    return hook;
}

tess::rules::PointF toPointF(eng::Vec2 v) { return {v.x, v.y}; }

void playEffect(SoundType type) { SoundManager::getInstance()->playEffect(type); }

// The level editor's board under test: read instead of the shipped file of its stage.
std::map<std::string, std::string>& editedLevels()
{
    static std::map<std::string, std::string> levels;
    return levels;
}

std::string readResource(std::string_view path)
{
    if (auto edited = editedLevels().find(std::string(path)); edited != editedLevels().end()) return edited->second;
    return eng::FileUtils::getInstance()->getDataFromFile(std::string(path));
}

} // namespace

void GameScene::setPausePopupHook(PopupHook hook) { pausePopupHook() = std::move(hook); }
void GameScene::setResultsPopupHook(PopupHook hook) { resultsPopupHook() = std::move(hook); }

// At most one edited level exists at a time: setting stage 7 and then stage 9 leaves stage 7 with
// its shipped file. An empty levelFile drops the edited one whatever `stage` says.
void GameScene::setEditedLevel(int stage, std::string levelFile)
{
    editedLevels().clear();
    if (!levelFile.empty()) editedLevels()[tess::rules::levelFilePath(stage)] = std::move(levelFile);
}

eng::RefPtr<eng::Scene> GameScene::createScene()
{
    eng::RefPtr<GameScene> layer = create();
    if (!layer) return nullptr;
    const eng::Vec2 scale = SafeareaManager::getInstance()->getScreenScale();
    // Only the screen is scaled, so its children keep their fixed layout positions; the touch
    // handlers undo the scale with convertToNodeSpace.
    layer->setScale(scale.x, scale.y);
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer, kScreenZ);
    return scene;
}

eng::RefPtr<GameScene> GameScene::create() { return eng::makeInitialized<GameScene>(); }

GameScene::GameScene() : _levels(&readResource) {}

// Stops at the first part whose hook returns true, so later parts are not asked. False when there
// are no parts.
template <class Hook>
bool GameScene::anyPart(Hook hook) const
{
    for (const auto& part : _parts)
        if (hook(*part)) return true;
    return false;
}

template <class Hook>
void GameScene::eachPart(Hook hook)
{
    for (const auto& part : _parts) hook(*part);
}

// ---------------------------------------------------------------- creation

bool GameScene::init()
{
    if (!VelLayer::init()) return false;
    tess::rules::Random::seedRandom(static_cast<long>(GameClock::now()));
    // GameManager outlives the screen, so the last game's result must be cleared here.
    GameManager* manager = GameManager::getInstance();
    manager->setWin(0);
    manager->setGameFinish(false);
    manager->setContinueCount(0);

    // Each step leans on the ones before: startGame deals into the tray and shows the board
    // through the view, and drawHud draws what startGame set up or restored.
    buildBackground();
    _view.build(this, _board, [this](bool first) { showEarnedGold(first); });
    _tray.build(this, kTrayZ);
    _parts = GamePartRegistry::createParts(*this);
    startGame();
    eachPart([this](GamePart& p) { p.drawHud(*this); });
    // The pieces are built below the screen and an instant deal leaves them there, so they slide
    // in here however the game started. After a normal deal this only restarts the slide.
    setDPBlockEnable(true);
    buildDeleteCross();
    return true;
}

void GameScene::buildBackground()
{
    eng::RefPtr<eng::Sprite> background = eng::Sprite::create("res/ingame/bg.webp");
    const eng::Vec2 bgScale = SafeareaManager::getInstance()->getBgScale();
    background->setScale(bgScale.x, bgScale.y);
    background->setPosition(360, 640);
    addChild(background, kBackgroundZ);

    eng::RefPtr<eng::Sprite> top = eng::Sprite::create("res/ingame/ui_top.webp");
    top->setPosition(360, 1085);
    addChild(top, kTopFrameZ);

    eng::RefPtr<Button> pause =
        Button::create("res/ingame/pause.webp", [this](Button* b) { callback_btn(b, TAG_BTN::BACK); });
    pause->setTag(static_cast<int>(TAG_BTN::BACK));
    pause->setPosition(660, 1085);
    addChild(pause, kButtonZ);
    addButton(pause);
    _pauseButton = pause;

    eng::RefPtr<eng::Node> topUi = eng::Node::create();
    addChild(topUi, kTopUiZ);
    _topUi = topUi;
}

void GameScene::buildDeleteCross()
{
    eng::RefPtr<eng::Sprite> cross = eng::Sprite::create("res/tutorial_cross.webp");
    cross->setPosition(getCandidate(1)->getHomePosition() + eng::Vec2(0, -static_cast<float>(kSlideDistance)));
    cross->setVisible(false);
    addChild(cross, kTrayZ);
    _deleteCross = cross;
}

// The mode's part sets up the board and deals (a suspended game or a lesson may come first);
// without one the game starts on the empty board.
void GameScene::startGame()
{
    const char* screen = nullptr;
    anyPart([&screen](GamePart& p) { return (screen = p.screenName()) != nullptr; });
    if (screen) HostBridge::getInstance()->send(MSG_SCREEN, std::string(screen));
    if (anyPart([this](GamePart& p) { return p.startGame(*this); })) return;
    setCreateAbleBlockList();
    createDPBlock(false);
}

void GameScene::onEnterTransitionDidFinish()
{
    VelLayer::onEnterTransitionDidFinish();
    HostBridge::getInstance()->send(MSG_AD_BANNER_SHOW);
    eachPart([this](GamePart& p) { p.onEnter(*this); });
    // _boardDead was set by the deal made during init. It is acted on here, once the screen is
    // shown, because finishMove would find the loss only after a touch.
    if (_boardDead) finishGame(-1);
}

// ---------------------------------------------------------------- touches

bool GameScene::onTouchBegan(eng::Touch* touch, eng::Event* event)
{
    const eng::Vec2 position = convertToNodeSpace(touch->getLocation());
    // Set before the parts are asked, because a part may call holdBlock, and the piece then
    // belongs to this finger.
    _controller.setTouchId(touch->getId());
    if (anyPart([&](GamePart& p) { return p.interceptTouchBegan(*this, position); })) return true;
    if (VelLayer::onTouchBegan(touch, event)) return true;
    if (anyPart([&](GamePart& p) { return p.onTouchBegan(*this, position); })) return true;
    _controller.touchBegan(position, _selectAble);
    return true;
}

void GameScene::onTouchMoved(eng::Touch* touch, eng::Event* event)
{
    VelLayer::onTouchMoved(touch, event);
    const eng::Vec2 position = convertToNodeSpace(touch->getLocation());
    if (anyPart([&](GamePart& p) { return p.onTouchMoved(*this, position); })) return;
    _controller.touchMoved(position, touch->getId());
}

void GameScene::onTouchEnded(eng::Touch* touch, eng::Event* event)
{
    VelLayer::onTouchEnded(touch, event);
    finishTouch(touch);
}

void GameScene::onTouchCancelled(eng::Touch* touch, eng::Event* event)
{
    VelLayer::onTouchCancelled(touch, event);
    finishTouch(touch);
}

void GameScene::finishTouch(eng::Touch* touch)
{
    const eng::Vec2 position = convertToNodeSpace(touch->getLocation());
    _controller.setTouchId(touch->getId());
    // A part that takes the lift takes over what follows: no drop, no new deal and no finishMove
    // happen here.
    if (anyPart([&](GamePart& p) { return p.onTouchEnded(*this, position); })) return;
    _controller.touchEnded(touch->getId());
    resetOutlineEffect();
    // Dealing must come before finishMove: an empty tray has no playable piece, so after the last
    // piece of a deal isPlayAble would be false and the game could end as lost.
    if (isNeedMoreDPBlock()) createDPBlock(false);
    finishMove();
}

// Once the game-over sequence runs the result stands: a later touch neither changes the win
// state nor writes a suspend file again.
void GameScene::finishMove()
{
    if (_gameOverShown) return;
    // Winning is tested first, so a move that completes the goal and leaves no room still wins.
    // The parts are asked for a rescue only when no tray piece fits.
    if (isClearStage()) finishGame(1);
    else if (isPlayAble() || anyPart([this](GamePart& p) { return p.offersRescue(*this); }))
        eachPart([this](GamePart& p) { p.onMoveDone(*this); });
    else finishGame(-1);
}

void GameScene::callback_btn(Button* button, TAG_BTN tag)
{
    if (tag == TAG_BTN::BACK) {
        playEffect(SOUND_BACK);
        if (!pausePopupHook()) return;
        if (eng::RefPtr<eng::Node> popup = pausePopupHook()(*this)) getPopupContainer()->addChild(popup);
        return;
    }
    if (anyPart([&](GamePart& p) { return p.onButton(*this, button, tag); })) return;
    playEffect(SOUND_BUTTON);
}

// ---------------------------------------------------------------- placement

bool GameScene::isDropAble(Block* piece, eng::Vec2 index) const
{
    return piece && _board.isDropAble(piece->piece(), toPointF(index));
}

bool GameScene::isDropAble(int shapeId, eng::Vec2 index) const { return _board.isDropAble(shapeId, toPointF(index)); }

bool GameScene::isDropAble(Block* piece) const { return piece && isDropAble(piece, pos2index(piece->getCenterPos())); }

int GameScene::setDropBlock(Block* piece) { return piece ? setDropBlock(piece, pos2index(piece->getCenterPos())) : 0; }

// Places the piece without asking isDropAble; cancelPickBlock asks before it calls. Returns the
// number of cells placed, or 0 for a null or disabled piece.
int GameScene::setDropBlock(Block* piece, eng::Vec2 index)
{
    if (!piece || !piece->isEnabledBlock()) return 0;
    const int value = piece->getShapeId();
    const bool gold = piece->isGold();
    _board.setDropBlock(piece->piece(), toPointF(index), _drop);
    _view.showPlacement(_drop, value, gold);
    if (_drop.tileCovered) playEffect(SOUND_TILE);
    eachPart([this](GamePart& p) { p.onDrop(*this, _drop); });
    if (_drop.anyLine()) {
        playEffect(SOUND_LINE);
        shakeBoard();
        showScoreEffect(eng::Vec2(_drop.bonusPoint.x, _drop.bonusPoint.y), _drop.bonus);
    }
    // Emptied before applyClear, so that parts reached by onClear already see the tray without
    // this piece.
    piece->clearBlock();
    applyClear(_drop.clear);
    return _drop.cellsPlaced;
}

void GameScene::showScoreEffect(eng::Vec2 index, int points)
{
    const eng::Vec2 position = _view.showScoreEffect(index, points);
    eachPart([&](GamePart& p) { p.onScoreEffect(*this, position); });
}

void GameScene::clearBoardLine()
{
    _board.clearBoardLine(_clear);
    applyClear(_clear);
}

// Counts the coin just as applyClear does, so a square must go through one of the two, not both,
// or its coin is earned twice.
void GameScene::destroySquare(const tess::rules::Destroyed& destroyed, bool firstCoin)
{
    if (destroyed.gold) ++_earnedCoins;
    _view.destroySquare(destroyed, firstCoin);
}

void GameScene::applyClear(const tess::rules::ClearResult& clear)
{
    // Mission hits and coins are counted before onClear, so the parts read totals that include
    // this clearing pass.
    _mission.countHits(clear);
    for (const tess::rules::Destroyed& destroyed : clear.destroyed)
        if (destroyed.gold) ++_earnedCoins;
    _view.showClear(clear);
    eachPart([&](GamePart& p) { p.onClear(*this, clear); });
}

void GameScene::showRemoveableOutline(Block* piece)
{
    resetOutlineEffect();
    if (!piece || !piece->getCell(0)) return;
    _view.showRemoveableOutline(
        _board.showRemoveableOutline(piece->piece(), toPointF(pos2index(piece->getCenterPos()))));
}

void GameScene::resetOutlineEffect()
{
    _view.hideLineHighlights();
    _board.resetOutlineEffect();
}

// ---------------------------------------------------------------- piece supply

void GameScene::createDPBlock(bool instant)
{
    // The waiting height follows the background's scale: at a y scale of 1.5 the pieces start one
    // and a half times kSlideDistance below zero.
    const float slideY = -static_cast<float>(kSlideDistance) * SafeareaManager::getInstance()->getBgScale().y;
    _tray.clearForDeal(slideY, instant);
    tess::rules::DealResult deal = _dealer.drawDPBlock(_board, _random);
    _boardDead = deal.boardDead;
    eachPart([&](GamePart& p) { p.onDealDrawn(*this, deal.ids); });
    // No piece can be picked while the tray is refilled; an instant deal opens it at once, a
    // normal one when the slide ends.
    _selectAble = false;
    _tray.fill(deal.ids);
    if (instant) setDpBlockSelectAble(true);
    else setDPBlockEnable(true);
    eachPart([this](GamePart& p) { p.onDeal(*this); });
}

void GameScene::setDPBlockEnable(bool enable)
{
    if (enable) {
        _tray.slideIn([this] { setDpBlockSelectAble(true); });
        return;
    }
    _tray.slideOut();
    _selectAble = false;
}

void GameScene::loadMap(int stage)
{
    if (_levels.loadMap(stage, _board, _mission, _dealer, _random)) refreshBoard();
}

// ---------------------------------------------------------------- end of the game

bool GameScene::isClearStage() const
{
    return anyPart([this](GamePart& p) { return p.isCleared(*this); });
}

void GameScene::showEarnedGold(bool withEffect)
{
    eachPart([this, withEffect](GamePart& p) { p.onEarnedGold(*this, withEffect); });
    if (withEffect) _view.showCoinArrived(kCoinEffectPos);
    playEffect(SOUND_GOLD);
}

void GameScene::finishGame(int win)
{
    // Stored first, because showGameoverPopup reads isWin to choose the ending.
    GameManager::getInstance()->setWin(win);
    showGameoverPopup();
}

void GameScene::showGameoverPopup()
{
    if (_gameOverShown) return;
    // Set early, so that a second call, or a slide that finishes later, cannot restart the
    // sequence or reopen the tray.
    _gameOverShown = true;
    _controller.returnHeldBlock();
    _selectAble = false;
    const bool lost = !GameManager::getInstance()->isWin();
    // A game lost because nothing fits says so over the board before it turns grey.
    const bool noSpace = lost && !isPlayAble();
    if (lost && !noSpace) _view.greyOut();
    eachPart([this](GamePart& p) { p.onGameOver(*this); });
    // Has to come before the scheduleOnce calls below, or it would cancel the popup itself. It
    // also stops whatever a part scheduled on this screen in onGameOver.
    unscheduleAllCallbacks();
    // When nothing fits, the board turns grey after 0.9 s and the popup comes at 1.0 + 0.9 = 1.9
    // s; otherwise the popup comes after 1.0 s.
    const float beat = noSpace ? kNoSpaceBeat : 0;
    if (noSpace) {
        popWord(this, StringUtil::getInstance()->getText("NO_MORE_SPACE"), kNoSpaceSize, kNoSpaceAt, kNoSpaceName,
                ClearCheer::kZ, beat);
        scheduleOnce([this](float) { _view.greyOut(); }, beat, "grey");
    }
    scheduleOnce([this](float dt) { addGameoverPopup(dt); }, kGameoverDelay + beat, "gameover");
}

void GameScene::addGameoverPopup(float)
{
    cancelTouch();
    getPopupContainer()->removeAllChildren();
    if (eng::RefPtr<eng::Node> popup = resultsPopupHook() ? resultsPopupHook()(*this) : nullptr) {
        popup->setName("gameover");
        getPopupContainer()->addChild(popup);
    }
    // The parts are told even when the hook is unset or returned no popup.
    eachPart([this](GamePart& p) { p.onGameoverPopup(*this); });
}
