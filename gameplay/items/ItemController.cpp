/*
 * Runs the clear, delete and shuffle items and the paid continue. A button tap either opens the
 * shop or notes the item as unpaid and starts it; each item then changes the board or tray and
 * ends in finishItemMove, which finishes the move first and takes the stock after. Clear gets
 * there at once, shuffle from inside its animation, and delete only when the marker is dropped on
 * a valid place. A continue is paid in gold instead and bypasses that path.
 */
#include "gameplay/items/ItemController.h"

#include <algorithm>
#include <climits>

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "gameplay/FindPart.h"
#include "gameplay/modes/TutorialLevels.h"
#include "gameplay/rules/RescueCheck.h"
#include "gameplay/tutorial/TutorialGuide.h"

namespace {

constexpr int kSkeletonZ = 50;
constexpr int kShuffleTutorialLevel = 15;
constexpr int kContinueShape = 311;

// One hook shared by all controllers, kept in a function so that it exists on first use; it stays
// empty until setShopPopupHook is called.
GameScene::PopupHook& shopPopupHook()
{
    static GameScene::PopupHook hook;
    return hook;
}

void playEffect(SoundType type) { SoundManager::getInstance()->playEffect(type); }

// The shrink-and-turn of a shuffled piece, `between` run while it is invisible.
eng::RefPtr<eng::Action> shuffleAction(eng::RefPtr<eng::Action> between)
{
    std::vector<eng::RefPtr<eng::Action>> steps;
    steps.push_back(eng::Spawn::create(eng::ScaleTo::create(0.1f, 0), eng::RotateBy::create(0.05f, -90)));
    if (between) steps.push_back(between);
    // Takes no time: it sets the angle to exactly -90 whatever `between` did to the piece, so the
    // turn back to 0 always starts from the same side.
    steps.push_back(eng::RotateTo::create(0, -90));
    steps.push_back(eng::Spawn::create(eng::ScaleTo::create(0.1f, Block::kTrayScale), eng::RotateTo::create(0.05f, 0)));
    return eng::Sequence::create(std::move(steps));
}

} // namespace

std::unique_ptr<GamePart> ItemController::create(GameScene& scene)
{
    // In any other mode there is no item part at all, so code looking for it must accept null.
    if (!GameManager::getInstance()->isCorrectMode(GameScene::kModeStage | GameScene::kModeClassic)) return nullptr;
    return std::make_unique<ItemController>(scene);
}

void ItemController::setShopPopupHook(GameScene::PopupHook hook) { shopPopupHook() = std::move(hook); }

bool ItemController::onButton(GameScene& scene, Button*, TAG_BTN tag)
{
    const ItemKind* kind = itemKindForTag(static_cast<int>(tag));
    if (!kind) return false;
    playEffect(SOUND_BUTTON);
    // The tap is still reported as handled, so a second item cannot start while the delete marker
    // is out.
    if (_delete.isDeleteMode()) return true;
    // A piece in the player's hand is let go before the item changes the tray or the board.
    scene.cancelPickBlock();
    const bool free = isItemFree(*kind);
    const int stock = getItemStock(kind->item);
    if (!free && stock <= 0) {
        openShop();
        return true;
    }
    // Only noted here, not charged: the delete item may wait a long time for its drop, and the
    // stock goes down in finishItemMove.
    if (!free) _unpaid = kind->item;
    useItem(*kind);
    return true;
}

void ItemController::useItem(const ItemKind& kind)
{
    switch (kind.item) {
    case Item::Clear: itemClear(); break;
    case Item::Delete: itemDelete(); break;
    case Item::Shuffle: itemShuffle(); break;
    }
}

void ItemController::openShop()
{
    // Without a hook, or when the hook returns null, the tap does nothing more.
    if (!shopPopupHook()) return;
    if (eng::RefPtr<eng::Node> shop = shopPopupHook()(_scene)) _scene.getPopupContainer()->addChild(shop);
}

bool ItemController::onTouchEnded(GameScene& scene, eng::Vec2)
{
    const DeleteItem::DropResult result = _delete.touchEnded();
    if (result == DeleteItem::DropResult::NotActive) return false;
    // Only a real deletion ends the move and costs stock. A marker that went back leaves the item
    // unpaid, but a stage already cleared is finished at that point.
    if (result == DeleteItem::DropResult::Deleted) finishItemMove();
    else if (scene.isClearStage()) scene.finishGame(1);
    return true;
}

// The stock is spent once the item has changed the game and that game is saved, and the profile
// lands after it: a kill in between costs the player nothing.
void ItemController::finishItemMove()
{
    _scene.finishMove();
    if (!_unpaid) return;
    const Item item = *_unpaid;
    // Emptied before the stock is written, so one use is charged once; free items leave nothing
    // here and return above.
    _unpaid.reset();
    setItemStock(item, std::max(0, getItemStock(item) - 1));
}

// Stock with the pending charge already taken off: with 3 shuffles in the profile and a shuffle
// under way this gives 2, while the other items show their full stock.
int ItemController::getStockLeft(Item item) const { return getItemStock(item) - (_unpaid == item ? 1 : 0); }

// ---------------------------------------------------------------- clear

void ItemController::itemClear()
{
    if (TutorialGuide* guide = isTutorial() ? findPart<TutorialGuide>(_scene) : nullptr) guide->finishTutorialStep();
    // The button stays out of touch until the animation completes, so a second clear cannot start
    // over the first.
    _buttons.setTouchable(_scene, Item::Clear, false);
    if (Button* button = _buttons.getButton(Item::Clear)) button->getNormal()->setOpacity(ItemButtons::kBusyOpacity);
    playEffect(SOUND_ITEM_CLEAR);

    eng::RefPtr<eng::SkeletonAnimation> boom =
        eng::SkeletonAnimation::createWithFile("res/spine/itme_boom.json", "res/spine/itme_boom.atlas", 1.0f);
    eng::Sprite* board = _scene.getBoardSprite();
    const eng::Size size = board->getContentSize();
    boom->setName("itemClearEffect");
    boom->setPosition(board->getPosition() + eng::Vec2(size.width / 2, size.height / 2));
    _scene.addChild(boom, kSkeletonZ);
    // A plain pointer for the listener: the node holds the listener, so a counted reference
    // captured in it would keep the node alive through itself.
    eng::SkeletonAnimation* target = boom;
    // Removal goes through an action: the listener runs inside the animation's own update.
    boom->setCompleteListener([this, target](const std::string&) {
        target->runAction(eng::RemoveSelf::create());
        restoreClearButton();
    });
    boom->setAnimation(0, "animation", false);
    // The squares are emptied and the move finished right away; the animation plays on over a
    // board that has already changed.
    clearSquares();
    finishItemMove();
}

void ItemController::clearSquares()
{
    bool firstCoin = true;
    for (int i = 0; i < tess::rules::Board::kSquareCount; ++i) {
        tess::rules::Square& square = _scene.board()[i];
        if (!tess::rules::isClearable(square)) continue;
        // Copied before clearCell, so the effect works from the square as it was.
        const tess::rules::Destroyed destroyed{static_cast<uint8_t>(i),
                                               static_cast<uint8_t>(square.clearDelay),
                                               true,
                                               square.gold,
                                               square.hasImage,
                                               square.value};
        square.clearCell();
        // Only the first gold square in index order gets true: with gold on squares 5 and 9, 5
        // passes true and 9 false.
        _scene.destroySquare(destroyed, firstCoin && destroyed.gold);
        if (destroyed.gold) firstCoin = false;
    }
}

// Called when the clear animation completes, which may be after the game has ended; the look comes
// back in either case, the touch only while the game runs.
void ItemController::restoreClearButton()
{
    Button* button = _buttons.getButton(Item::Clear);
    if (!button) return;
    button->getNormal()->setOpacity(255);
    // After the end of the game the buttons stay out until a continue.
    if (!_scene.isGameOverShown()) _buttons.setTouchable(_scene, Item::Clear, true);
}

// ---------------------------------------------------------------- shuffle

void ItemController::itemShuffle()
{
    playEffect(SOUND_ITEM_SHUFFLE);
    TutorialGuide* guide = isTutorial() ? findPart<TutorialGuide>(_scene) : nullptr;
    if (guide && PlayerInfo::getInstance()->getLevel() == kShuffleTutorialLevel) guide->setShuffleTutorial(true);
    // A piece picked while it shrinks would stop the deal: nothing is picked until it is done.
    _scene.setDpBlockSelectAble(false);
    GameScene* scene = &_scene;
    for (int slot = 0; slot < 3; ++slot) {
        Block* piece = _scene.getCandidate(slot);
        // A piece may still be sliding; its old actions would fight the shuffle over position and
        // scale.
        piece->stopAllActions();
        piece->setPosition(piece->getHomePosition());
        eng::RefPtr<eng::Action> deal;
        // One createDPBlock call serves the whole tray, so only slot 0 carries it, after its 0.1
        // second shrink. On all three pieces it would deal and finish the move three times.
        if (slot == 0)
            deal = eng::CallFunc::create([this, scene] {
                scene->createDPBlock(true);
                finishItemMove();
            });
        piece->runAction(shuffleAction(deal));
    }
}

// ---------------------------------------------------------------- continue

int ItemController::getContinueGold()
{
    const int count = GameManager::getInstance()->getContinueCount();
    long long price = kContinueBaseGold;
    for (int i = 0; i < count && price < INT_MAX; ++i) price *= 2;
    return price > INT_MAX ? INT_MAX : static_cast<int>(price);
}

bool ItemController::buyContinue()
{
    PlayerInfo* player = PlayerInfo::getInstance();
    // Read before the count goes up, since the raised count would double the price being charged.
    // Gold equal to the price is enough; with less, nothing changes.
    const int price = getContinueGold();
    if (player->getGold() < price) return false;
    player->setGold(player->getGold() - price);
    GameManager* manager = GameManager::getInstance();
    manager->setContinueCount(manager->getContinueCount() + 1);
    itemContinue();
    return true;
}

void ItemController::itemContinue()
{
    // Cleared first, because restoreClearButton reads this flag to decide whether the clear button
    // may be touched again.
    _scene.setGameOverShown(false);
    for (int slot = 0; slot < 3; ++slot) {
        Block* piece = _scene.getCandidate(slot);
        // Actions left from the end of the game are stopped before scale, angle and position are
        // set, or they would go on changing them.
        piece->stopAllActions();
        piece->clearBlock();
        piece->createBlock(kContinueShape);
        piece->setScale(Block::kTrayScale);
        piece->setRotation(0);
        piece->setPosition(piece->getHomePosition());
    }
    for (int i = 0; i < tess::rules::Board::kSquareCount; ++i)
        _scene.getCell(i)->setGameoverCell(false, i % tess::rules::Board::kSize);
    _scene.setDpBlockSelectAble(true);
    // Told only once the pieces and cells are back in place, so that a part such as DangerCue
    // counts placements for the new tray.
    for (const auto& part : _scene.getParts()) part->onMoveDone(_scene);
    _buttons.setTouchable(_scene, true);
    _buttons.startRefresh(_scene);
}
