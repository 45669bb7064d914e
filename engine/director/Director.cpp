#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/io/BackgroundJobs.h"
#include "engine/net/HttpClient.h"
#include "engine/nodes/Scene.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {
Director* s_instance = nullptr;
} // namespace

Director* Director::getInstance()
{
    if (!s_instance) s_instance = new Director();
    return s_instance;
}

bool Director::hasInstance() { return s_instance != nullptr; }

void Director::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

Director::~Director()
{
    setOverlayNode(nullptr);
    _nextScene = nullptr;
    if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene = nullptr;
    }
    _eventDispatcher.setSceneRoot(nullptr);
    _eventDispatcher.removeAllEventListeners();
    _actionManager.removeAllActions();
    _scheduler.unscheduleAll();
    // The backend set through us may be freed once we are gone: nothing may reach it after.
    if (_backend && RenderContext::getBackend() == _backend) RenderContext::setBackend(nullptr);
}

void Director::setDesignResolutionSize(float width, float height) { _designSize = Size(width, height); }

void Director::setRenderBackend(RenderBackend* backend)
{
    _backend = backend;
    RenderContext::setBackend(backend);
}

void Director::runWithScene(Scene* scene)
{
    if (!scene || _runningScene) {
        replaceScene(scene);
        return;
    }
    _runningScene = scene;
    _eventDispatcher.setSceneRoot(scene);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    _nextScene = scene;
}

void Director::finishTransition(TransitionScene* transition)
{
    if (transition != _runningScene.get()) return;
    _nextScene = transition->getInScene();
}

void Director::switchToNextScene()
{
    RefPtr<Scene> next = std::move(_nextScene);
    RefPtr<Scene> old = _runningScene;
    auto* oldTransition = dynamic_cast<TransitionScene*>(old.get());
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
    // The end of a transition: its incoming scene is already entered.
    const bool finishing = oldTransition && oldTransition->isFinished() && oldTransition->getInScene() == next.get();

    _runningScene = next;
    _eventDispatcher.setSceneRoot(next);
    if (old) {
        // A transition takes over the outgoing scene's exit; otherwise it ends now.
        if (finishing || !nextIsTransition) old->onExitTransitionDidStart();
        if (finishing || !nextIsTransition) {
            old->onExit();
            old->cleanup();
        }
    }
    if (finishing) {
        next->onEnterTransitionDidFinish();
        return;
    }
    next->onEnter();
    if (!nextIsTransition) next->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt)
{
    if (!_animating) return;
    if (_nextScene) {
        switchToNextScene();
        // Once a scene has fully replaced another, the big images only the old one showed go.
        if (!dynamic_cast<TransitionScene*>(_runningScene.get())) TextureCache::getInstance()->removeUnusedTextures();
    }
    // So do those of a closed popup, a little later (opened again soon, it reads them again).
    _sincePurge += dt;
    if (_sincePurge >= kTexturePurgeSeconds) {
        _sincePurge = 0;
        TextureCache::getInstance()->removeUnusedTextures();
    }
    // Completion handlers of finished requests and background jobs run here, on the frame
    // loop's thread.
    HttpClient::getInstance()->poll();
    BackgroundJobs::getInstance()->poll();
    _actionManager.update(dt);
    _scheduler.update(dt);
    if (_backend) drawScene();
    ++_totalFrames;
}

void Director::setOverlayNode(Node* overlay)
{
    if (_overlay) {
        _overlay->onExitTransitionDidStart();
        _overlay->onExit();
        _overlay->cleanup();
    }
    _overlay = overlay;
    if (_overlay) {
        _overlay->onEnter();
        _overlay->onEnterTransitionDidFinish();
    }
}

void Director::buildDrawList()
{
    _queue.clear();
    AffineTransform aboveBand;
    aboveBand.ty = _bottomBand;
    if (_runningScene) _runningScene->visit(_queue, aboveBand, 255);
    if (_overlay) _overlay->visit(_queue, aboveBand, 255);
    _queue.finish();
}

void Director::drawScene()
{
    buildDrawList();
    if (!_backend) return;
    _backend->render(_queue, getFrameSize(), _clearColor);
    _backend->present();
}

} // namespace eng
