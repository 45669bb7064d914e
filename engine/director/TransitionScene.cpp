/*
 * Runs a timed handover between two scenes and draws it as a fade or a slide. The transition is
 * itself the running scene: on entering it starts the outgoing scene's exit and enters the
 * incoming one, then counts time in update(). When time is up it asks the director to switch, and
 * the director's later onExit() call ends the outgoing scene. Subclasses only turn getProgress()
 * into a picture.
 */
#include "engine/director/TransitionScene.h"
#include <algorithm>
#include "engine/director/Director.h"
#include "engine/render/QuadBuilder.h"

namespace eng {

bool TransitionScene::initTransition(float duration, Scene* inScene)
{
    if (!inScene || !Scene::init()) return false;
    _duration = std::max(0.0f, duration);
    _inScene = inScene;
    // Captured at creation, so the transition must be created while the scene it should replace is
    // running; with none running this stays null.
    _outScene = Director::getInstance()->getRunningScene();
    return true;
}

// Elapsed time can overshoot, so the result is capped at 1; a zero duration counts as complete and
// avoids the division.
float TransitionScene::getProgress() const
{
    return _duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, _elapsed / _duration));
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    // The outgoing scene is only told that its exit has begun; it stays entered so it can still be
    // drawn until finishOut().
    if (_outScene) _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt)
{
    if (_finished) return;
    _elapsed += dt;
    if (_elapsed + 1e-6 < _duration) return;
    // Set before the director is told, since onExit() and cleanup() use it to leave the incoming
    // scene entered for its own run.
    _finished = true;
    Director::getInstance()->finishTransition(this);
}

// Clearing the pointer makes a second call do nothing.
void TransitionScene::finishOut()
{
    if (!_outScene) return;
    _outScene->onExit();
    _outScene->cleanup();
    _outScene = nullptr;
}

void TransitionScene::onExit()
{
    Scene::onExit();
    // Replaced before it finished: the incoming scene is dropped too.
    if (!_finished && _inScene) {
        _inScene->onExitTransitionDidStart();
        _inScene->onExit();
    }
    finishOut();
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (!_finished && _inScene) _inScene->cleanup();
}

RefPtr<TransitionFade> TransitionFade::create(float duration, Scene* inScene, Color3B color)
{
    RefPtr<TransitionFade> t(new TransitionFade());
    if (!t->initTransition(duration, inScene)) return nullptr;
    t->_color = color;
    return t;
}

void TransitionFade::visit(RenderQueue& queue, const AffineTransform& parentToWorld, uint8_t parentOpacity)
{
    const float p = getProgress();
    Scene* shown = p < 0.5f ? _outScene.get() : _inScene.get();
    if (shown) shown->visit(queue, parentToWorld, parentOpacity);
    // The colour covers fully at the midpoint, hiding the swap of scenes: progress 0.25 and 0.75
    // both give cover 0.5 and alpha 127.
    const float cover = p < 0.5f ? p * 2 : (1 - p) * 2;
    const auto alpha = static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255.0f);
    const Size s = getContentSize();
    addSolidQuad(queue, AffineTransform::identity(), Rect(0, 0, s.width, s.height), Color4B(_color, alpha), 0);
}

RefPtr<TransitionSlideInL> TransitionSlideInL::create(float duration, Scene* inScene)
{
    RefPtr<TransitionSlideInL> t(new TransitionSlideInL());
    if (!t->initTransition(duration, inScene)) return nullptr;
    return t;
}

void TransitionSlideInL::visit(RenderQueue& queue, const AffineTransform& parentToWorld, uint8_t parentOpacity)
{
    if (_outScene) _outScene->visit(queue, parentToWorld, parentOpacity);
    // Slides from one width left of the screen to 0: at width 720 and progress 0.25, x is -540. It
    // is visited second, so it lies over the outgoing scene.
    _inScene->setPositionX(-getContentSize().width * (1 - getProgress()));
    _inScene->visit(queue, parentToWorld, parentOpacity);
}

void TransitionSlideInL::onExit()
{
    // Leaving midway would otherwise keep the incoming scene at its last sliding offset.
    _inScene->setPositionX(0);
    TransitionScene::onExit();
}

} // namespace eng
