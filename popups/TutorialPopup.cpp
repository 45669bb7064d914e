#include "popups/TutorialPopup.h"

#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/StringUtil.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/nodes/ColorRect.h"
#include "gameplay/Block.h"
#include "gameplay/FindPart.h"
#include "gameplay/GameScene.h"
#include "gameplay/items/ItemController.h"
#include "gameplay/items/ItemKind.h"
#include "gameplay/modes/HudNodes.h"
#include "gameplay/tutorial/TutorialGuide.h"
#include "popups/DialogFrame.h"
#include "ui/Button.h"

namespace {

constexpr int kPieceZ = 10;
constexpr int kHandZ = 10;
constexpr int kGlowZ = 5;
constexpr int kItemZ = 10;
constexpr int kCrossZ = 20;
constexpr float kItemY = 955;
const eng::Vec2 kHandAnchor(0.4f, 1.0f); // the fingertip
const eng::Vec2 kNormalTarget(113, 558);
const eng::Vec2 kStoneTarget(360, 558);
const eng::Vec2 kTileTarget(360, 640);
// The instruction: over the item bar in the placing lessons (no items show there yet); in the
// item lessons over the top bar, clear of the items and of the board's top row.
const eng::Color4B kInstructionBand(20, 24, 48, 215);
const eng::Size kInstructionSize(720, 70);
constexpr float kInstructionOverItems = kItemY;
constexpr float kInstructionOverTopBar = 1070;
constexpr float kInstructionFontSize = 30;
constexpr int kInstructionZ = 30;

// Null without a scene, and also when the scene holds no such part, so the caller has to check.
ItemController* itemsOf(GameScene* scene) { return scene ? findPart<ItemController>(*scene) : nullptr; }

// Goes by the item table, while init() picks the page by fixed level numbers. The two have to
// agree: a level found here but not in that switch would stop touches with no button to press.
bool isItemStage(int level)
{
    for (const ItemKind& kind : itemKinds())
        if (kind.firstLevel == level) return true;
    return false;
}

} // namespace

eng::RefPtr<TutorialPopup> TutorialPopup::create() { return eng::makeInitialized<TutorialPopup>(); }

// init() has already drawn the level's first page when create() returns. With deletePage that page
// is thrown away again, and the scene is set first because the second page looks up its guide
// there.
eng::RefPtr<eng::Node> TutorialPopup::createFor(GameScene& scene, bool deletePage)
{
    eng::RefPtr<TutorialPopup> popup = create();
    if (!popup) return nullptr;
    popup->setGameScene(&scene);
    if (deletePage) popup->drawTutorialDelete_2();
    return popup;
}

bool TutorialPopup::init()
{
    if (!VelPopup::init()) return false;
    // Read once: the page, the text key and blocksBoard() all go by this copy, so they stay in
    // agreement while the popup is up.
    _level = PlayerInfo::getInstance()->getLevel();
    switch (_level) {
    case 1: drawTutorialNormal(); break;
    case 4: drawTutorialStone(); break;
    case 7: drawTutorialTile(); break;
    case 13: drawTutorialClear(); break;
    case 14: drawTutorialDelete(); break;
    case 15: drawTutorialShuffle(); break;
    default: break;
    }
    // A level without a lesson gets neither a page nor a band.
    addInstruction();
    return true;
}

const char* TutorialPopup::instructionKey(int level)
{
    switch (level) {
    case 1: return "TUTORIAL_PLACE";
    case 4: return "TUTORIAL_STONE";
    case 7: return "TUTORIAL_TILE";
    case 13: return "TUTORIAL_CLEAR";
    case 14: return "TUTORIAL_DELETE";
    case 15: return "TUTORIAL_SHUFFLE";
    default: return nullptr;
    }
}

const char* TutorialPopup::itemNameKey(int level)
{
    switch (level) {
    case 13: return "ITEM_CLEAR_NAME";
    case 14: return "ITEM_DELETE_NAME";
    case 15: return "ITEM_SWITCH_NAME";
    default: return "";
    }
}

// One line over the board's top edge, on a dark band so it reads over any board.
void TutorialPopup::addInstruction()
{
    const char* key = instructionKey(_level);
    if (!key) return;
    // The lessons name an item as the shop does.
    const std::string text =
        StringUtil::getInstance()->getTextWith(_step == 0 ? key : "TUTORIAL_DELETE_DRAG", itemNameKey(_level));
    eng::RefPtr<eng::ColorRect> band = eng::ColorRect::create(kInstructionBand, kInstructionSize);
    band->setName(kInstructionName);
    band->setPosition(360, isItemStage(_level) ? kInstructionOverTopBar : kInstructionOverItems);
    addChild(band, kInstructionZ);
    DialogFrame::addText(band, text, kInstructionFontSize,
                         eng::Size(kInstructionSize.width - 24, kInstructionSize.height),
                         eng::Vec2(kInstructionSize.width / 2, kInstructionSize.height / 2), 0);
}

// At level 14 this is true on the first page and false once _step is 1, so the player can then
// drag on the board beneath.
bool TutorialPopup::blocksBoard() const { return _step == 0 && isItemStage(_level); }

// The base listens with a swallowing touch listener; only the item page keeps it.
void TutorialPopup::onEnterTransitionDidFinish()
{
    VelPopup::onEnterTransitionDidFinish();
    // A popup opened straight on the delete page arrives here with _step at 1 and lets touches
    // through too.
    if (!blocksBoard()) removeTouchListener();
}

// Can run twice for one popup: when the second page is drawn before entering, and again on
// entering.
void TutorialPopup::removeTouchListener()
{
    // The key listener has a fixed priority, so only the touch listener belongs to this node.
    if (eng::Director::hasInstance())
        eng::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
}

// ---------------------------------------------------------------- placement

void TutorialPopup::drawTutorialNormal() { drawPlacement(kNormalTarget); }
void TutorialPopup::drawTutorialStone() { drawPlacement(kStoneTarget); }
void TutorialPopup::drawTutorialTile() { drawPlacement(kTileTarget); }

void TutorialPopup::drawPlacement(eng::Vec2 target)
{
    eng::RefPtr<Block> piece = Block::create();
    piece->createBlock(kDemoShape);
    // 130 of 255 is about half, so the board shows through the piece.
    piece->setOpacity(kPieceOpacity);
    addChild(piece, kPieceZ);
    loopDrag(piece, kPieceStart, target);
}

// A player copies the hand, not the piece: it must end where the finger lifts, a lift below
// the spot the piece lands on.
void TutorialPopup::loopDrag(eng::Node* mover, eng::Vec2 from, eng::Vec2 to)
{
    // The gap between finger and piece. During the carry both nodes travel to - from - lift in the
    // same 1.75 seconds (2.0 less 0.25), so the gap gained in the pick stays constant.
    const eng::Vec2 lift(0, GameScene::kLift);
    const float carryTime = kMoveTime - kPickTime;
    mover->setPosition(from);
    // The zero-length move puts the mover back at the start of each round; MoveTo sets off from
    // wherever the node is, so without it later rounds would begin at the target.
    mover->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveTo::create(0, from), eng::MoveTo::create(kPickTime, from + lift),
                              eng::MoveTo::create(carryTime, to), eng::DelayTime::create(kWaitTime))));
    _mover = mover;

    eng::RefPtr<eng::Sprite> hand = eng::Sprite::create("res/tutorial_cursor.webp");
    hand->setAnchorPoint(kHandAnchor);
    hand->setPosition(from);
    addChild(hand, kHandZ);
    // The durations match the mover's step for step (0, 0.25, 1.75 and 2 seconds, a round of 4),
    // which keeps the two separate loops together. Change one and the other has to follow.
    hand->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveTo::create(0, from), eng::DelayTime::create(kPickTime),
                              eng::MoveTo::create(carryTime, to - lift), eng::DelayTime::create(kWaitTime))));
    _hand = hand;
}

// ---------------------------------------------------------------- items

void TutorialPopup::drawTutorialClear() { drawItem(itemKind(Item::Clear)); }
void TutorialPopup::drawTutorialDelete() { drawItem(itemKind(Item::Delete)); }
void TutorialPopup::drawTutorialShuffle() { drawItem(itemKind(Item::Shuffle)); }

// A copy of the game screen's own item button, over a dimmer, with a blinking highlight.
void TutorialPopup::drawItem(const ItemKind& kind)
{
    DialogFrame::addDimmer(this);
    const eng::Vec2 at(kind.x, kItemY);

    eng::RefPtr<eng::Sprite> glow = eng::Sprite::create("res/tutorial_itme02.webp");
    glow->setPosition(at);
    glow->setOpacity(0);
    addChild(glow, kGlowZ);
    // One blink takes 2 seconds: half a second each to brighten, hold, fade and stay dark.
    glow->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(kBlinkTime, 255), eng::DelayTime::create(kBlinkTime),
                              eng::FadeTo::create(kBlinkTime, 0), eng::DelayTime::create(kBlinkTime))));

    _itemButton = DialogFrame::addTagButton(*this, this, "res/ingame/1stage/item_00.webp", kind.tag, at, kItemZ);
    if (!_itemButton) return;
    eng::Node* image = _itemButton->getNormal();
    const eng::Size size = image->getContentSize();
    // Both pictures are children of the button's image and placed in its coordinates. On an image
    // of 100 by 100 the icon would sit at (46, 62) and the second picture at (81, 23).
    addHudSprite(image, kind.icon, eng::Vec2(size.width / 2 - 4, size.height / 2 + 12), 1, 0);
    addHudSprite(image, "res/ingame/oo.webp", eng::Vec2(size.width - 19, 23), 1, kHudZ);
}

void TutorialPopup::callback_btn(Button*, TAG_BTN tag)
{
    // Leaves before the sound, so BACK neither clicks nor uses an item.
    if (tag == TAG_BTN::BACK) return;
    SoundManager::getInstance()->playEffect(SOUND_BUTTON);
    // The item may end the tutorial step, which removes this popup with the tutorial layer.
    const eng::RefPtr<TutorialPopup> keep(this);
    ItemController* items = itemsOf(_gameScene);
    if (!items) return;
    // These numbers have to match the kind.tag values that drawItem() gives its button.
    switch (static_cast<int>(tag)) {
    case 43: items->itemClear(); break;
    case 44:
        items->itemDelete();
        drawTutorialDelete_2();
        break;
    case 45: items->itemShuffle(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- delete, second page

void TutorialPopup::drawTutorialDelete_2()
{
    removeTouchListener();
    removeContent();
    // Has to rise after the old page is removed and before addInstruction(), which takes both the
    // text and the height of the new band from it.
    ++_step;
    if (_gameScene) {
        if (TutorialGuide* guide = findPart<TutorialGuide>(*_gameScene)) guide->drawTutorialGuideBlock(*_gameScene);
    }
    eng::RefPtr<eng::Sprite> cross = eng::Sprite::create("res/tutorial_cross.webp");
    addChild(cross, kCrossZ);
    loopDrag(cross, kCrossStart, kCrossTarget);
    addInstruction();
}

// The item page goes; the popup container stays, as the base expects.
void TutorialPopup::removeContent()
{
    if (_itemButton) removeButton(_itemButton);
    // These pointers do not own their nodes. They are cleared before the nodes go, so the getters
    // return null rather than a dead node.
    _itemButton = nullptr;
    _mover = nullptr;
    _hand = nullptr;
    // Collected first because removeFromParent() changes the child list, which must not happen
    // while looping over it.
    std::vector<eng::RefPtr<eng::Node>> content;
    for (const auto& child : getChildren())
        if (child.get() != getPopupContainer()) content.emplace_back(child);
    for (const auto& child : content) child->removeFromParent();
}
