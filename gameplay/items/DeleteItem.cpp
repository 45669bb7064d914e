/*
 * Runs an aim-and-drop mode on top of the normal game. itemDelete swaps the tray for the marker,
 * the three touch methods carry the marker while _deleteMode is on, and touchEnded turns the
 * marker's position into a square for setDeleteItem. An accepted square clears its row and column
 * and ends the mode. A refused one sends the marker home and leaves the mode on, so the player can
 * try again without paying twice.
 */
#include "gameplay/items/DeleteItem.h"

#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Scale9Sprite.h"
#include "gameplay/FindPart.h"
#include "gameplay/GameScene.h"
#include "gameplay/modes/TutorialLevels.h"
#include "gameplay/rules/BoardGeometry.h"
#include "gameplay/tutorial/TutorialGuide.h"

namespace {

constexpr float kCrossMoveTime = 0.3f;
constexpr int kBeamZ = 20;
constexpr int kFlashZ = 21;
const eng::Vec2 kBoardOrigin(tess::rules::kBoardOrigin.x, tess::rules::kBoardOrigin.y);

bool onBoard(eng::Vec2 index) { return tess::rules::isOnBoard({index.x, index.y}); }

void addBeam(GameScene& scene, eng::Size size, eng::Vec2 position, eng::Vec2 endScale)
{
    eng::RefPtr<eng::Scale9Sprite> beam = eng::Scale9Sprite::create("res/effect/item_cross.webp");
    beam->setPreferredSize(size);
    beam->setPosition(position);
    beam->setScale(0, 1);
    scene.addChild(beam, kBeamZ);
    // The beam opens in 0.05 s, holds for 0.2 s and closes in 0.1 s along the axis that endScale
    // sets to 0: (1, 0) flattens the row beam, (0, 1) narrows the column beam.
    beam->runAction(eng::Sequence::create(eng::ScaleTo::create(0.05f, 1), eng::DelayTime::create(0.2f),
                                          eng::ScaleTo::create(0.1f, endScale.x, endScale.y),
                                          eng::RemoveSelf::create()));
}

} // namespace

eng::Vec2 DeleteItem::crossHome() const { return _scene.getCandidate(1)->getHomePosition(); }

void DeleteItem::itemDelete()
{
    setDeleteBlockEnable(true);
    _scene.setDPBlockEnable(false);
}

// Switching off parks the marker kSlideDistance below its home, so the next switch-on has a way to
// slide up. Without a marker sprite the mode flag still changes.
void DeleteItem::setDeleteBlockEnable(bool enable)
{
    _deleteMode = enable;
    eng::Sprite* cross = _scene.getDeleteCross();
    if (!cross) return;
    // A slide still running would go on moving the marker after the position set below.
    cross->stopAllActions();
    if (enable) {
        cross->setVisible(true);
        cross->runAction(eng::MoveTo::create(kCrossMoveTime, crossHome()));
        return;
    }
    _draggingCross = false;
    cross->setPosition(crossHome() + eng::Vec2(0, -static_cast<float>(GameScene::kSlideDistance)));
    cross->setVisible(false);
}

bool DeleteItem::setDeleteItem(eng::Vec2 index)
{
    if (!onBoard(index)) return false;
    const int x = static_cast<int>(index.x);
    const int y = static_cast<int>(index.y);
    TutorialGuide* guide = findPart<TutorialGuide>(_scene);
    const bool tutorialStep = isTutorial() && PlayerInfo::getInstance()->getLevel() == kTutorialLevel && guide &&
                              !guide->isTutorialStepDone();
    // While the tutorial step is open, any square but (4, 4) is refused before anything changes.
    if (tutorialStep) {
        if (x != kTutorialX || y != kTutorialY) return false;
        guide->finishTutorialStep();
    }
    SoundManager::getInstance()->playEffect(SOUND_ITEM_DELETE);
    // The square has to be marked first: clearBoardLine is not told which one was chosen.
    _scene.board().markDeleteItem(x, y);
    _scene.clearBoardLine();
    showEffects(index);
    return true;
}

void DeleteItem::showEffects(eng::Vec2 index)
{
    const eng::Vec2 p = GameScene::index2pos(index) + kBoardOrigin;
    eng::RefPtr<eng::Sprite> flash = eng::Sprite::create("res/effect/item_cross1.webp");
    flash->setPosition(p);
    _scene.addChild(flash, kFlashZ);
    eng::RefPtr<eng::Animation> frames =
        eng::Animation::createWithImages({"res/effect/item_cross1.webp", "res/effect/item_cross2.webp",
                                          "res/effect/item_cross3.webp", "res/effect/item_cross4.webp"},
                                         0.1f);
    flash->runAction(eng::Sequence::create(eng::Animate::create(frames), eng::RemoveSelf::create()));
    // The row beam takes only its height from the square, the column beam only its x.
    addBeam(_scene, eng::Size(770, 68), eng::Vec2(360, p.y), eng::Vec2(1, 0));
    addBeam(_scene, eng::Size(68, 2610), eng::Vec2(p.x, 640), eng::Vec2(0, 1));
    _scene.shakeBoard();
}

bool DeleteItem::touchBegan(eng::Vec2 position)
{
    if (!_deleteMode) return false;
    // A touch beside the marker is still consumed, but it starts no drag, and touchEnded then
    // reports Returned.
    _draggingCross = _scene.getTouchArea(1)->getBoundingBox().containsPoint(position);
    if (_draggingCross) touchMoved(position);
    return true;
}

bool DeleteItem::touchMoved(eng::Vec2 position)
{
    // This is also false in delete mode when the touch did not start on the marker.
    if (!_deleteMode || !_draggingCross) return false;
    eng::Sprite* cross = _scene.getDeleteCross();
    cross->stopAllActions();
    // The marker floats kLift above the finger. touchEnded reads the marker's position, not the
    // finger's, so the square hit is the one the player sees under it.
    cross->setPosition(position + eng::Vec2(0, GameScene::kLift));
    return true;
}

DeleteItem::DropResult DeleteItem::touchEnded()
{
    if (!_deleteMode) return DropResult::NotActive;
    const bool dragged = _draggingCross;
    _draggingCross = false;
    if (!dragged) return DropResult::Returned;
    if (setDeleteItem(GameScene::pos2index(_scene.getDeleteCross()->getPosition()))) {
        _scene.setDPBlockEnable(true);
        setDeleteBlockEnable(false);
        return DropResult::Deleted;
    }
    _scene.getDeleteCross()->setPosition(crossHome());
    return DropResult::Returned;
}
