#include "gameplay/GameScene.h"

#include "core/GameClock.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SafeareaManager.h"
#include "core/SoundManager.h"
#include "core/bridge/Adapter.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/ColorRect.h"
#include "gameplay/GamePartRegistry.h"
#include "gameplay/data/BlockLevelData.h"
#include "gameplay/data/LevelFile.h"
#include "gameplay/data/StageData.h"
#include "gameplay/rules/BoardGeometry.h"
#include "ui/Button.h"
#include "ui/SpriteNumber.h"

namespace {

using tess::rules::kRippleStep;

constexpr int kScreenZ = 10;
constexpr int kBackgroundZ = 0;
constexpr int kTopFrameZ = 5;
constexpr int kButtonZ = 10;
constexpr int kTopUiZ = 14;
constexpr int kBoardZ = 15;
constexpr int kBoardCellZ = 10;
constexpr int kHighlightZ = 11;
constexpr int kTrayZ = 20;
constexpr int kScoreEffectZ = 15;
constexpr int kAttackEffectZ = 16;
constexpr int kFlashZ = 20;
constexpr int kCoinFlyZ = 21;
constexpr int kSkeletonZ = 50;
constexpr int kShakeTag = 7001;

const eng::Vec2 kBoardImagePos(31, 229);
const eng::Vec2 kBoardShakePos(36, 235);
const eng::Vec2 kCoinTarget(44, 855);   // the coin counter, in board space
const eng::Vec2 kEnemyCounter(530, 975); // the opponent's life
const eng::Vec2 kCoinEffectPos(75, 1100);
constexpr float kTouchAreaSize = 210;
constexpr float kSlideTime = 0.3f;
constexpr float kImageLag = 0.1f; // a destroyed image outlives its square's data this long
constexpr float kGameoverDelay = 1.0f;
constexpr int kHighlightCount = 16;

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
eng::Vec2 toVec2(tess::rules::PointF p) { return {p.x, p.y}; }
const eng::Vec2 kBoardOrigin = toVec2(tess::rules::kBoardOrigin);

eng::Vec2 squareIndex(int index)
{
    return {static_cast<float>(index / tess::rules::Board::kSize), static_cast<float>(index % tess::rules::Board::kSize)};
}

float rippleDelay(int delayIndex) { return static_cast<float>(delayIndex) * kRippleStep; }

void playEffect(SoundType type) { SoundManager::getInstance()->playEffect(type); }

std::string readResource(std::string_view path)
{
    return eng::FileUtils::getInstance()->getDataFromFile(std::string(path));
}

eng::RefPtr<eng::Action> seq(std::vector<eng::RefPtr<eng::Action>> steps)
{
    return eng::Sequence::create(std::move(steps));
}

// The white flash of a destroyed square (also the clear item's).
eng::RefPtr<eng::Action> flashAction(float delay)
{
    return seq({eng::DelayTime::create(delay), eng::FadeTo::create(0.1f, 255), eng::ScaleTo::create(0.3f, 0),
                eng::ScaleTo::create(0, 1), eng::FadeTo::create(0, 0), eng::FadeTo::create(0.05f, 32),
                eng::DelayTime::create(0.2f), eng::FadeTo::create(0.1f, 0), eng::RemoveSelf::create()});
}

} // namespace

void GameScene::setPausePopupHook(PopupHook hook) { pausePopupHook() = std::move(hook); }
void GameScene::setResultsPopupHook(PopupHook hook) { resultsPopupHook() = std::move(hook); }

eng::RefPtr<eng::Scene> GameScene::createScene()
{
    eng::RefPtr<GameScene> layer = create();
    if (!layer) return nullptr;
    const eng::Vec2 scale = SafeareaManager::getInstance()->getScreenScale();
    layer->setScale(scale.x, scale.y);
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer, kScreenZ);
    return scene;
}

eng::RefPtr<GameScene> GameScene::create() { return eng::makeInitialized<GameScene>(); }

template <class Hook>
bool GameScene::anyPart(Hook hook)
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
    GameManager* manager = GameManager::getInstance();
    manager->setWin(0);
    manager->setGameFinish(false);
    manager->setContinueCount(0);

    buildBackground();
    buildBoard();
    buildTray();
    _parts = GamePartRegistry::createParts(*this);
    startGame();
    eachPart([this](GamePart& p) { p.drawHud(*this); });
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

void GameScene::buildBoard()
{
    eng::RefPtr<eng::Sprite> board = eng::Sprite::create("res/board/board.webp");
    board->setAnchorPoint(eng::Vec2(0, 0));
    board->setPosition(kBoardImagePos);
    addChild(board, kBoardZ);
    _boardSprite = board;

    for (int i = 0; i < tess::rules::Board::kSquareCount; ++i) {
        eng::RefPtr<Cell> cell = Cell::create();
        cell->setPosition(index2pos(squareIndex(i)));
        board->addChild(cell, kBoardCellZ);
        _cells[static_cast<size_t>(i)] = cell;
    }
    for (int i = 0; i < kHighlightCount; ++i) {
        eng::RefPtr<eng::Sprite> bar = eng::Sprite::create("res/board/block_01.webp");
        const bool column = i < tess::rules::Board::kSize;
        const float line = static_cast<float>(column ? i : i - tess::rules::Board::kSize);
        bar->setPosition(index2pos(column ? eng::Vec2(line, 3.5f) : eng::Vec2(3.5f, line)));
        if (column) bar->setRotation(90);
        bar->setVisible(false);
        board->addChild(bar, kHighlightZ);
        _lineHighlights[static_cast<size_t>(i)] = bar;
    }
}

void GameScene::buildTray()
{
    for (int i = 0; i < 3; ++i) {
        const float x = 140.0f + 220.0f * static_cast<float>(i);
        eng::RefPtr<Block> piece = Block::create();
        piece->setHomePosition(eng::Vec2(x, 130));
        piece->setPosition(x, -static_cast<float>(kSlideDistance));
        piece->setScale(Block::kTrayScale);
        addChild(piece, kTrayZ);
        _candidates[static_cast<size_t>(i)] = piece;

        eng::RefPtr<eng::ColorRect> area =
            eng::ColorRect::create(eng::Color4B(128, 128, 128, 255), kTouchAreaSize, kTouchAreaSize);
        area->setOpacity(0);
        area->setPosition(piece->getHomePosition());
        addChild(area, kTrayZ);
        _touchAreas[static_cast<size_t>(i)] = area;
    }
}

void GameScene::buildDeleteCross()
{
    eng::RefPtr<eng::Sprite> cross = eng::Sprite::create("res/tutorial_cross.webp");
    cross->setPosition(_candidates[1]->getHomePosition() + eng::Vec2(0, -static_cast<float>(kSlideDistance)));
    cross->setVisible(false);
    addChild(cross, kTrayZ);
    _deleteCross = cross;
}

void GameScene::startGame()
{
    GameManager* manager = GameManager::getInstance();
    const char* screen = manager->isCorrectMode(kModeStage)     ? "STAGE"
                         : manager->isCorrectMode(kModeClassic) ? "CLASSIC"
                         : manager->isCorrectMode(kModeMulti)   ? "MULTI"
                                                                : nullptr;
    if (screen) Adapter::getInstance()->send(MSG_SCREEN, std::string(screen));
    if (anyPart([this](GamePart& p) { return p.startGame(*this); })) return;
    if (manager->isCorrectMode(kModeStage)) loadMap(PlayerInfo::getInstance()->getLevel());
    else if (manager->isCorrectMode(kModeClassic)) loadClassicInfo(getScore());
    setCreateAbleBlockList();
    createDPBlock(false);
}

void GameScene::onEnterTransitionDidFinish()
{
    VelLayer::onEnterTransitionDidFinish();
    Adapter::getInstance()->send(MSG_AD_BANNER_SHOW);
    eachPart([this](GamePart& p) { p.onEnter(*this); });
    if (_boardDead) finishGame(-1);
}

// ---------------------------------------------------------------- touches

bool GameScene::onTouchBegan(eng::Touch* touch, eng::Event* event)
{
    const eng::Vec2 position = convertToNodeSpace(touch->getLocation());
    _touchId = touch->getId();
    if (anyPart([&](GamePart& p) { return p.interceptTouchBegan(*this, position); })) return true;
    if (VelLayer::onTouchBegan(touch, event)) return true;
    if (anyPart([&](GamePart& p) { return p.onTouchBegan(*this, position); })) return true;
    // A second finger first settles the piece the first one holds.
    cancelPickBlock();
    if (_selectAble) pickBlock(position);
    return true;
}

void GameScene::pickBlock(eng::Vec2 position)
{
    for (size_t i = 0; i < _candidates.size(); ++i) {
        if (!_touchAreas[i]->getBoundingBox().containsPoint(position)) continue;
        if (!_candidates[i]->isEnabledBlock()) continue;
        playEffect(SOUND_PICK);
        holdBlock(_candidates[i], position);
        return;
    }
}

void GameScene::holdBlock(Block* piece, eng::Vec2 touchPosition)
{
    if (!piece) return;
    _heldBlock = piece;
    _heldTouchId = _touchId;
    piece->stopAllActions();
    piece->setScale(1.0f);
    piece->setPosition(touchPosition + eng::Vec2(0, kLift));
}

void GameScene::onTouchMoved(eng::Touch* touch, eng::Event* event)
{
    VelLayer::onTouchMoved(touch, event);
    const eng::Vec2 position = convertToNodeSpace(touch->getLocation());
    if (anyPart([&](GamePart& p) { return p.onTouchMoved(*this, position); })) return;
    // Only the finger that picked the piece moves it.
    if (_heldBlock && touch->getId() == _heldTouchId) dragHeldBlock(position);
}

void GameScene::dragHeldBlock(eng::Vec2 position)
{
    _heldBlock->setPosition(position + eng::Vec2(0, kLift));
    if (isDropAble(_heldBlock)) {
        showShadow(_heldBlock);
        showRemoveableOutline(_heldBlock);
    } else {
        _heldBlock->hideShadow();
        resetOutlineEffect();
    }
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
    _touchId = touch->getId();
    if (anyPart([&](GamePart& p) { return p.onTouchEnded(*this, position); })) return;
    // Another finger's lift must not drop the piece this one still holds.
    if (!_heldBlock || touch->getId() == _heldTouchId) cancelPickBlock();
    resetOutlineEffect();
    if (isNeedMoreDPBlock()) createDPBlock(false);
    finishMove();
}

// Once the game-over sequence runs the result stands: a later touch neither changes the win
// state nor writes a suspend file again.
void GameScene::finishMove()
{
    if (_gameOverShown) return;
    if (isClearStage()) finishGame(1);
    else if (isPlayAble()) eachPart([this](GamePart& p) { p.onMoveDone(*this); });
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

// ---------------------------------------------------------------- board mapping

eng::Vec2 GameScene::index2pos(eng::Vec2 index) { return toVec2(tess::rules::index2pos(toPointF(index))); }
eng::Vec2 GameScene::pos2index(eng::Vec2 position) { return toVec2(tess::rules::pos2index(toPointF(position))); }

eng::Vec2 GameScene::squareScreenPos(int index) const
{
    return _cells[static_cast<size_t>(index)]->getPosition() + kBoardOrigin;
}

// ---------------------------------------------------------------- placement

bool GameScene::isDropAble(Block* piece, eng::Vec2 index) const
{
    return piece && _board.isDropAble(piece->piece(), toPointF(index));
}

bool GameScene::isDropAble(int shapeId, eng::Vec2 index) const { return _board.isDropAble(shapeId, toPointF(index)); }

bool GameScene::isDropAble(Block* piece) const
{
    return piece && isDropAble(piece, pos2index(piece->getCenterPos()));
}

bool GameScene::isPlayAble() const
{
    for (const Block* piece : _candidates)
        if (piece->isEnabledBlock() && _board.isPlayAble(piece->piece())) return true;
    return false;
}

bool GameScene::isPlayAble(int shapeId) const { return _board.isPlayAble(shapeId); }

int GameScene::setDropBlock(Block* piece) { return piece ? setDropBlock(piece, pos2index(piece->getCenterPos())) : 0; }

int GameScene::setDropBlock(Block* piece, eng::Vec2 index)
{
    if (!piece || !piece->isEnabledBlock()) return 0;
    const int value = piece->getShapeId();
    const bool gold = piece->isGold();
    _board.setDropBlock(piece->piece(), toPointF(index), _drop);
    showPlacement(_drop, value, gold);
    if (_drop.tileCovered) playEffect(SOUND_TILE);
    if (GameManager::getInstance()->isCorrectMode(kModeStage)) _mission.countScore(_drop.score);
    eachPart([this](GamePart& p) { p.onDrop(*this, _drop); });
    if (_drop.anyLine()) {
        playEffect(SOUND_LINE);
        shakeBoard();
        showScoreEffect(toVec2(_drop.bonusPoint), _drop.bonus);
    }
    piece->clearBlock();
    applyClear(_drop.clear);
    if (!_tutorialStepDone) finishTutorialStep();
    return _drop.cellsPlaced;
}

void GameScene::showPlacement(const tess::rules::DropResult& drop, int value, bool gold)
{
    for (const tess::rules::PlacedSquare& placed : drop.placed) {
        Cell* cell = _cells[placed.index];
        cell->setBlock(value);
        cell->setGold(gold);
        if (placed.onTile) cell->setTileExtra(true);
        else cell->setLife(1);
        cell->runAction(eng::Sequence::create(eng::ScaleTo::create(0.05f, 1.1f), eng::ScaleTo::create(0.05f, 1.0f)));
    }
}

void GameScene::shakeBoard()
{
    _boardSprite->stopActionByTag(kShakeTag);
    eng::RefPtr<eng::Action> shake = eng::Sequence::create(eng::MoveTo::create(0.05f, kBoardShakePos),
                                                           eng::MoveTo::create(0.05f, kBoardOrigin));
    shake->setTag(kShakeTag);
    _boardSprite->runAction(shake);
}

void GameScene::clearBoardLine()
{
    _board.clearBoardLine(_clear);
    applyClear(_clear);
}

void GameScene::applyClear(const tess::rules::ClearResult& clear)
{
    _mission.countHits(clear);
    for (const tess::rules::Hit& hit : clear.hits) {
        const tess::rules::Square& square = _board[hit.index];
        if (square.value == tess::rules::kEmpty) continue;
        _cells[hit.index]->setLife(square.life);
        _cells[hit.index]->refreshLife();
    }
    for (const tess::rules::TileRevert& revert : clear.tilesToRevert) revertTileLater(revert);
    for (const tess::rules::Effect& effect : clear.effects) showBreakEffect(effect);
    bool firstCoin = true;
    for (const tess::rules::Destroyed& destroyed : clear.destroyed) {
        destroySquare(destroyed, firstCoin && destroyed.gold);
        if (destroyed.gold) firstCoin = false;
    }
    for (int i = 0; i < tess::rules::Board::kSize; ++i) {
        if (clear.iceSoundMask & (1u << i)) playSoundAfter(SOUND_ICE, rippleDelay(i));
        if (clear.stoneSoundMask & (1u << i)) playSoundAfter(SOUND_STONE, rippleDelay(i));
    }
    eachPart([&](GamePart& p) { p.onClear(*this, clear); });
}

// The data is a bare tile already; the images follow after the ripple delay, unless a new
// piece covered the square in the meantime.
void GameScene::revertTileLater(const tess::rules::TileRevert& revert)
{
    Cell* cell = _cells[revert.index];
    cell->setValue(tess::rules::kTile);
    cell->setLife(revert.life);
    cell->refreshLife();
    const int index = revert.index;
    cell->runAction(eng::Sequence::create(eng::DelayTime::create(rippleDelay(revert.delay)), eng::CallFunc::create([this, index] {
        if (_board[index].value == tess::rules::kTile) _cells[static_cast<size_t>(index)]->revertTile();
    })));
}

void GameScene::showBreakEffect(const tess::rules::Effect& effect)
{
    const bool stone = effect.kind == tess::rules::BreakEffect::Stone;
    eng::RefPtr<eng::SkeletonAnimation> animation =
        stone ? eng::SkeletonAnimation::createWithFile("res/spine/rock.json", "res/spine/rock.atlas", 1.0f)
              : eng::SkeletonAnimation::createWithFile("res/spine/ice.json", "res/spine/ice.atlas", 1.0f);
    animation->setPosition(squareScreenPos(effect.index));
    animation->setVisible(false);
    addChild(animation, kSkeletonZ);
    eng::SkeletonAnimation* target = animation;
    animation->runAction(eng::Sequence::create(eng::DelayTime::create(rippleDelay(effect.delay)),
                                               eng::CallFunc::create([this, target, stone] {
                                                   if (stone) playStoneBlockEft(target);
                                                   else playIceBlockEft(target);
                                               })));
}

void GameScene::destroySquare(const tess::rules::Destroyed& destroyed, bool firstCoin)
{
    Cell* cell = _cells[destroyed.index];
    const float delay = rippleDelay(destroyed.delay);
    if (destroyed.flash) {
        eng::RefPtr<eng::Sprite> flash = eng::Sprite::create("res/effect/block2.webp");
        flash->setOpacity(0);
        cell->addChild(flash, kFlashZ);
        flash->runAction(flashAction(delay));
    }
    cell->detachMainSprite(delay + kImageLag);
    if (destroyed.gold) flyCoin(destroyed.index, delay + kImageLag, firstCoin);
    cell->clearCell();
}

void GameScene::flyCoin(int index, float delay, bool first)
{
    eng::RefPtr<eng::Sprite> coin = eng::Sprite::create("res/ingame/2classic/block_coin.webp");
    coin->setPosition(_cells[static_cast<size_t>(index)]->getPosition());
    _boardSprite->addChild(coin, kCoinFlyZ);
    coin->runAction(seq({eng::DelayTime::create(delay), eng::MoveTo::create(0.3f, kCoinTarget),
                         eng::CallFunc::create([this, first] { setEarnedGold(first); }), eng::RemoveSelf::create()}));
}

void GameScene::playSoundAfter(SoundType type, float delay)
{
    if (delay <= 0) {
        playEffect(type);
        return;
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([type] { playEffect(type); })));
}

void GameScene::playOnce(eng::SkeletonAnimation* animation)
{
    if (!animation) return;
    animation->setVisible(true);
    // Removal goes through an action: the listener runs inside the animation's own update.
    animation->setCompleteListener([animation](const std::string&) { animation->runAction(eng::RemoveSelf::create()); });
    animation->setAnimation(0, "animation", false);
}

void GameScene::playStoneBlockEft(eng::SkeletonAnimation* animation) { playOnce(animation); }
void GameScene::playIceBlockEft(eng::SkeletonAnimation* animation) { playOnce(animation); }
void GameScene::playStoneBlockSound() { playEffect(SOUND_STONE); }
void GameScene::playIceBlockSound() { playEffect(SOUND_ICE); }

void GameScene::showScoreEffect(eng::Vec2 index, int points)
{
    const eng::Vec2 p = index2pos(index) + kBoardOrigin;
    eng::RefPtr<SpriteNumber> number = SpriteNumber::create(points, "res/ingame/score", "webp");
    number->setName("scoreEffect");
    number->setPosition(p);
    addChild(number, kScoreEffectZ);
    number->runAction(seq({eng::ScaleTo::create(0.5f, 1.5f), eng::ScaleTo::create(0.5f, 1.0f), eng::RemoveSelf::create()}));
    number->runActionNum(eng::FadeTo::create(1.0f, 0));
    if (!GameManager::getInstance()->isCorrectMode(kModeMulti)) return;

    playEffect(SOUND_SCORE);
    eng::RefPtr<eng::Sprite> attack = eng::Sprite::create("res/effect/multi_effect.webp");
    attack->setPosition(p);
    attack->setOpacity(0);
    attack->setScale(0);
    addChild(attack, kAttackEffectZ);
    attack->runAction(seq({eng::Spawn::create(eng::FadeTo::create(0.2f, 255), eng::ScaleTo::create(0.2f, 0.8f)),
                           eng::ScaleTo::create(0.1f, 0.3f), eng::MoveTo::create(0.3f, kEnemyCounter),
                           eng::Spawn::create(eng::FadeTo::create(0.2f, 0), eng::ScaleTo::create(0.2f, 1.0f)),
                           eng::RemoveSelf::create()}));
}

void GameScene::cancelPickBlock()
{
    if (!_heldBlock) return;
    Block* piece = _heldBlock;
    if (isDropAble(piece)) {
        playEffect(SOUND_DROP);
        setDropBlock(piece);
    } else {
        playEffect(SOUND_RETURN);
    }
    piece->hideShadow();
    piece->setScale(Block::kTrayScale);
    piece->setPosition(piece->getHomePosition());
    _heldBlock = nullptr;
    _heldTouchId = -1;
}

void GameScene::showShadow(Block* piece)
{
    if (!piece || !piece->getCell(0)) return;
    const eng::Vec2 index = pos2index(piece->getCenterPos());
    for (int slot = 0; slot < Block::kMaxCells; ++slot) {
        eng::Sprite* shadow = piece->getShadow(slot);
        const Cell* cell = piece->getCell(slot);
        if (!shadow || !cell) continue;
        shadow->setVisible(true);
        shadow->setPosition(index2pos(index + cell->getOffset()) + kBoardOrigin - piece->getPosition());
    }
}

void GameScene::showRemoveableOutline(Block* piece)
{
    resetOutlineEffect();
    if (!piece || !piece->getCell(0)) return;
    const tess::rules::OutlineResult outline =
        _board.showRemoveableOutline(piece->piece(), toPointF(pos2index(piece->getCenterPos())));
    for (int i = 0; i < tess::rules::Board::kSize; ++i) {
        if (outline.columnMask & (1u << i)) _lineHighlights[static_cast<size_t>(i)]->setVisible(true);
        if (outline.rowMask & (1u << i)) _lineHighlights[static_cast<size_t>(8 + i)]->setVisible(true);
    }
}

void GameScene::resetOutlineEffect()
{
    for (eng::Sprite* bar : _lineHighlights) bar->setVisible(false);
    _board.resetOutlineEffect();
}

// ---------------------------------------------------------------- piece supply

void GameScene::setCreateAbleBlockList() { _dealer.setCreateAbleBlockList(); }

void GameScene::loadBlockLevelInfo(int level)
{
    tess::rules::loadBlockLevelInfo(readResource(tess::rules::kBlockLevelDataPath), level, _dealer);
}

void GameScene::createDPBlock(bool instant)
{
    const float slideY = -static_cast<float>(kSlideDistance) * SafeareaManager::getInstance()->getBgScale().y;
    for (Block* piece : _candidates) {
        piece->clearBlock();
        if (!instant) piece->setPositionY(slideY);
    }
    const tess::rules::DealResult deal = _dealer.drawDPBlock(_board, _random);
    _boardDead = deal.boardDead;
    std::array<int32_t, 3> ids = deal.ids;
    if (_shuffleTutorial && !_tutorialStepDone) {
        ids[0] = 641;
        finishTutorialStep();
    }
    _selectAble = false;
    for (size_t i = 0; i < _candidates.size(); ++i) _candidates[i]->createBlock(ids[i]);
    if (instant) setDpBlockSelectAble(true);
    else setDPBlockEnable(true);
    eachPart([this](GamePart& p) { p.onDeal(*this); });
}

bool GameScene::isNeedMoreDPBlock() const
{
    for (const Block* piece : _candidates)
        if (piece->isEnabledBlock()) return false;
    return true;
}

void GameScene::setDPBlockEnable(bool enable)
{
    for (Block* piece : _candidates) {
        piece->stopAllActions();
        if (enable) {
            piece->runAction(eng::Sequence::create(eng::MoveTo::create(kSlideTime, piece->getHomePosition()),
                                                   eng::CallFunc::create([this] { setDpBlockSelectAble(true); })));
        } else {
            piece->runAction(eng::MoveTo::create(
                kSlideTime, piece->getHomePosition() + eng::Vec2(0, -static_cast<float>(kSlideDistance))));
        }
    }
    if (!enable) _selectAble = false;
}

void GameScene::setDpBlockSelectAble(bool selectAble) { _selectAble = selectAble && !_gameOverShown; }

// ---------------------------------------------------------------- data files

void GameScene::loadStageInfo(int stage, int* lifeMin, int* lifeMax)
{
    tess::rules::loadStageInfo(readResource(tess::rules::kStageDataPath),
                               readResource(tess::rules::kBlockLevelDataPath), stage, lifeMin, lifeMax, _dealer);
}

void GameScene::loadClassicInfo(int score)
{
    tess::rules::loadClassicInfo(readResource(tess::rules::kClassicDataPath),
                                 readResource(tess::rules::kBlockLevelDataPath), score, _classicTable, _dealer);
}

void GameScene::loadMap(int stage)
{
    const std::string level = readResource(tess::rules::levelFilePath(stage));
    const std::string stageData = readResource(tess::rules::kStageDataPath);
    const std::string blockData = readResource(tess::rules::kBlockLevelDataPath);
    if (tess::rules::loadMap({level, stageData, blockData}, stage, _board, _mission, _dealer, _random)) refreshBoard();
}

void GameScene::refreshCell(int index)
{
    if (index < 0 || index >= tess::rules::Board::kSquareCount) return;
    Cell* cell = _cells[static_cast<size_t>(index)];
    const tess::rules::Square& square = _board[index];
    cell->clearCell();
    if (square.value != tess::rules::kEmpty) cell->setBlock(square.value, square.life, square.tile);
    cell->setGold(square.gold);
}

void GameScene::refreshBoard()
{
    for (int i = 0; i < tess::rules::Board::kSquareCount; ++i) refreshCell(i);
}

// ---------------------------------------------------------------- end of the game

bool GameScene::isClearStage() const
{
    return GameManager::getInstance()->isCorrectMode(kModeStage) && _mission.isComplete();
}

void GameScene::setEarnedGold(bool withEffect)
{
    ++_earnedCoins;
    eachPart([this, withEffect](GamePart& p) { p.onEarnedGold(*this, withEffect); });
    if (withEffect) {
        eng::RefPtr<eng::SkeletonAnimation> animation =
            eng::SkeletonAnimation::createWithFile("res/spine/coin_get.json", "res/spine/coin_get.atlas", 1.0f);
        animation->setName("coinGetEffect");
        animation->setPosition(kCoinEffectPos);
        addChild(animation, kSkeletonZ);
        playOnce(animation);
    }
    playEffect(SOUND_GOLD);
}

void GameScene::finishTutorialStep()
{
    _tutorialStepDone = true;
    if (_tutorialLayer) _tutorialLayer->removeFromParent();
    _tutorialLayer = nullptr;
}

void GameScene::finishGame(int win)
{
    GameManager::getInstance()->setWin(win);
    showGameoverPopup();
}

void GameScene::showGameoverPopup()
{
    if (_gameOverShown) return;
    _gameOverShown = true;
    if (_heldBlock) {
        _heldBlock->hideShadow();
        _heldBlock->setScale(Block::kTrayScale);
        _heldBlock->setPosition(_heldBlock->getHomePosition());
        _heldBlock = nullptr;
        _heldTouchId = -1;
    }
    _selectAble = false;
    if (!GameManager::getInstance()->isWin()) {
        // Row by row from the top.
        for (int i = 0; i < tess::rules::Board::kSquareCount; ++i)
            _cells[static_cast<size_t>(i)]->setGameoverCell(true, tess::rules::Board::kSize - 1 - i % tess::rules::Board::kSize);
    }
    eachPart([this](GamePart& p) { p.onGameOver(*this); });
    unscheduleAllCallbacks();
    scheduleOnce([this](float dt) { addGameoverPopup(dt); }, kGameoverDelay, "gameover");
}

void GameScene::addGameoverPopup(float)
{
    cancelTouch();
    getPopupContainer()->removeAllChildren();
    if (eng::RefPtr<eng::Node> popup = resultsPopupHook() ? resultsPopupHook()(*this) : nullptr) {
        popup->setName("gameover");
        getPopupContainer()->addChild(popup);
    }
    eachPart([this](GamePart& p) { p.onGameoverPopup(*this); });
}
