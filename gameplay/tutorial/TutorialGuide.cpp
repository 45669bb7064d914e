/*
 * Runs the guided first move of a tutorial stage from a small table of lessons. startGame loads
 * the level and deals the lesson's pieces, then onEnter opens the step with a layer and a popup.
 * While the step is open, interceptTouchBegan lets through just the touches that serve the lesson.
 * finishTutorialStep closes it after a drop, a shuffle deal or a call from outside. startGame has
 * to come before onEnter: without its _dealt flag onEnter returns early, _stepDone stays true and
 * touches are not restricted.
 */
#include "gameplay/tutorial/TutorialGuide.h"

#include <array>

#include "core/PlayerInfo.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/FindPart.h"
#include "gameplay/items/DeleteItem.h"
#include "gameplay/items/ItemController.h"
#include "gameplay/modes/TutorialLevels.h"

namespace {

enum class GuideKind {
    None,
    // The guide is the image of each empty guide square.
    OnEmptySquares,
    // The guide pulses over each guide square's own image (the tiles of level 7).
    OverImages,
    // One marker in the tutorial layer, drawn when the popup's delete page asks for it.
    Marker,
};

struct SquareIndex {
    int x, y;
};

// The array has room for four squares, but the Marker lesson fills in one; the other three are
// zeroed and would read as square (0, 0). Loop over squares only for the two kinds that fill in
// all four.
struct Lesson {
    int level;
    int trayShape;
    GuideKind guide;
    std::array<SquareIndex, 4> squares;
};

constexpr int kGuidedShape = 641;
constexpr int kShuffleShape = 391;
constexpr int kCellImageZ = 5; // a square's own image sits at this z in its Cell
constexpr const char* kMarkerImage = "res/tutorial_cross.webp";

constexpr std::array<Lesson, 6> kLessons{{
    {1, kGuidedShape, GuideKind::OnEmptySquares, {{{0, 3}, {0, 4}, {1, 3}, {1, 4}}}},
    {4, kGuidedShape, GuideKind::OnEmptySquares, {{{3, 3}, {3, 4}, {4, 3}, {4, 4}}}},
    {7, kGuidedShape, GuideKind::OverImages, {{{3, 4}, {4, 4}, {3, 5}, {4, 5}}}},
    {13, kGuidedShape, GuideKind::None, {}},
    {DeleteItem::kTutorialLevel, kGuidedShape, GuideKind::Marker, {{{DeleteItem::kTutorialX, DeleteItem::kTutorialY}}}},
    {15, kShuffleShape, GuideKind::None, {}},
}};

const Lesson* findLesson(int level)
{
    for (const Lesson& lesson : kLessons)
        if (lesson.level == level) return &lesson;
    return nullptr;
}

// A function-local static is built on its first use, so the hook can be set at any point of
// start-up, whatever order the globals are built in.
TutorialGuide::PopupHook& popupHook()
{
    static TutorialGuide::PopupHook hook;
    return hook;
}

// x is the major index: on a board of 8 by 8, {3, 4} gives 3 * 8 + 4 = 28.
int squareIndex(SquareIndex s) { return s.x * tess::rules::Board::kSize + s.y; }

// Fades out and back in for ever.
eng::RefPtr<eng::Sprite> pulsingGuide(const char* image)
{
    eng::RefPtr<eng::Sprite> guide = eng::Sprite::create(image);
    // onDrop and the marker case look guides up by this name, so an image without it would stay on
    // its square.
    guide->setName(TutorialGuide::kGuideName);
    guide->setOpacity(TutorialGuide::kGuideOpacity);
    // One cycle takes two pulse times, 0.5 s down to 0 and 0.5 s back up to 204. It ends at the
    // opacity set above, so the loop has no jump.
    guide->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(TutorialGuide::kPulseTime, 0),
                              eng::FadeTo::create(TutorialGuide::kPulseTime, TutorialGuide::kGuideOpacity))));
    return guide;
}

bool touches(const eng::Node* area, eng::Vec2 position) { return area->getBoundingBox().containsPoint(position); }

} // namespace

void TutorialGuide::setPopupHook(PopupHook hook) { popupHook() = std::move(hook); }

std::unique_ptr<GamePart> TutorialGuide::create(GameScene&)
{
    if (!isTutorial()) return nullptr;
    return std::make_unique<TutorialGuide>(PlayerInfo::getInstance()->getLevel());
}

bool TutorialGuide::startGame(GameScene& scene)
{
    // The map is loaded before the deal because a guide may go onto a square's image, and
    // drawTutorialGuideBlock skips squares that have none yet.
    scene.loadMap(_level);
    scene.setCreateAbleBlockList();
    createTutorialBlock(scene);
    _dealt = true;
    return true;
}

void TutorialGuide::createTutorialBlock(GameScene& scene)
{
    const Lesson* lesson = findLesson(_level);
    if (!lesson) {
        scene.createDPBlock(false);
        return;
    }
    // The three slots get the same shape, so whichever piece is placed, it is the lesson's.
    for (int slot = 0; slot < 3; ++slot) {
        Block* piece = scene.getCandidate(slot);
        piece->clearBlock();
        piece->createBlock(lesson->trayShape);
    }
    // The Marker lesson is left out: it draws into the tutorial layer, which onEnter has yet to
    // create at this point.
    if (lesson->guide == GuideKind::OnEmptySquares || lesson->guide == GuideKind::OverImages)
        drawTutorialGuideBlock(scene);
}

void TutorialGuide::drawTutorialGuideBlock(GameScene& scene)
{
    const Lesson* lesson = findLesson(_level);
    if (!lesson) return;
    switch (lesson->guide) {
    case GuideKind::None: return;
    case GuideKind::OnEmptySquares:
        for (SquareIndex s : lesson->squares)
            scene.getCell(squareIndex(s))->addChild(pulsingGuide(TutorialGuide::kPlaceImage), kCellImageZ);
        return;
    case GuideKind::OverImages:
        // These guides are children of the square's image rather than of the cell, so they move
        // and go with it. Half the image's size puts the guide at its middle.
        for (SquareIndex s : lesson->squares) {
            eng::Sprite* image = scene.getCell(squareIndex(s))->getMainSprite();
            if (!image) continue;
            eng::RefPtr<eng::Sprite> guide = pulsingGuide(TutorialGuide::kPlaceImage);
            const eng::Size size = image->getContentSize();
            guide->setPosition(size.width / 2, size.height / 2);
            image->addChild(guide);
        }
        return;
    case GuideKind::Marker: {
        eng::Node* layer = _layer;
        // The lookup by name keeps a second request from stacking another marker on the first.
        if (!layer || layer->getChildByName(kGuideName)) return;
        eng::RefPtr<eng::Sprite> marker = pulsingGuide(kMarkerImage);
        marker->setPosition(scene.squareScreenPos(squareIndex(lesson->squares[0])));
        layer->addChild(marker);
        return;
    }
    }
}

void TutorialGuide::onEnter(GameScene& scene)
{
    if (!_dealt) return;
    // The flag starts out true and is cleared here alone in this class, so the touch restriction
    // begins once the screen is entered with a fixed deal.
    _stepDone = false;
    eng::RefPtr<eng::Node> layer = eng::Node::create();
    layer->setName(kLayerName);
    scene.addChild(layer, kLayerZ);
    // The scene holds a reference to the layer from addChild on, so the plain pointer stays good
    // after the local RefPtr is gone. showPopup needs it set, hence the order.
    _layer = layer;
    showPopup(scene, false);
}

void TutorialGuide::showPopup(GameScene& scene, bool deletePage)
{
    eng::Node* layer = _layer;
    if (!layer || !popupHook()) return;
    eng::RefPtr<eng::Node> popup = popupHook()(scene, deletePage);
    if (!popup) return;
    popup->setName(kPopupName);
    layer->addChild(popup);
}

// Only the popup goes: level 14's marker stays in the layer while the cross is dragged.
void TutorialGuide::removePopup()
{
    eng::Node* layer = _layer;
    if (!layer) return;
    if (eng::Node* popup = layer->getChildByName(kPopupName)) popup->removeFromParent();
}

// True keeps the touch from the normal handling, also when it missed the lesson's target. The
// popup goes just for an accepted touch; a miss leaves it up and does nothing else.
bool TutorialGuide::interceptTouchBegan(GameScene& scene, eng::Vec2 position)
{
    if (_stepDone) return false;
    if (_level == DeleteItem::kTutorialLevel) {
        if (!touches(scene.getTouchArea(1), position)) return true;
        if (ItemController* items = findPart<ItemController>(scene)) items->deleteItem().touchBegan(position);
    } else {
        Block* first = scene.getCandidate(0);
        // A touch outside slot 0 falls back on the piece already held, if there is one, and moves
        // that to the new position.
        Block* held =
            touches(scene.getTouchArea(0), position) && first->isEnabledBlock() ? first : scene.getHeldBlock();
        if (!held) return true;
        scene.holdBlock(held, position);
    }
    removePopup();
    return true;
}

bool TutorialGuide::onTouchEnded(GameScene& scene, eng::Vec2)
{
    // A missing popup means an accepted touch removed it. If that touch also finished the step,
    // _layer is already null and nothing is shown again.
    const eng::Node* layer = _layer;
    if (layer && !_stepDone && !layer->getChildByName(kPopupName))
        showPopup(scene, _level == DeleteItem::kTutorialLevel);
    return false;
}

// Guides on cells are not in the tutorial layer, so they outlast the step. A first drop that
// covers two of four guide squares leaves the other two marked until later drops cover them, which
// is why the loop runs even when the step is done.
void TutorialGuide::onDrop(GameScene& scene, const tess::rules::DropResult& drop)
{
    for (const tess::rules::PlacedSquare& placed : drop.placed)
        if (eng::Node* guide = scene.getCell(placed.index)->getChildByName(kGuideName)) guide->removeFromParent();
    if (!_stepDone) finishTutorialStep();
}

void TutorialGuide::onDealDrawn(GameScene&, std::array<std::int32_t, 3>& ids)
{
    // _shuffleArmed is not cleared here; _stepDone is what keeps later deals from being changed
    // too.
    if (!_shuffleArmed || _stepDone) return;
    ids[0] = kGuidedShape;
    finishTutorialStep();
}

void TutorialGuide::finishTutorialStep()
{
    _stepDone = true;
    // The tree owns the layer and may destroy it on removal, so the pointer is cleared right
    // after. A second call then finds null and does nothing.
    if (_layer) _layer->removeFromParent();
    _layer = nullptr;
}
