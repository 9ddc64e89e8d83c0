/*
 * Runs the main loop and owns the scene change. replaceScene() just stores a pending scene; step()
 * runs queued work, then the scheduler (which also drives the actions), swaps the pending scene
 * in, visits the running scene and renders. The autorelease pool is cleared at the end of a frame,
 * so temporary objects live through it. end() sets a flag that the next step() turns into
 * purgeDirector(), after which step() does nothing until reset().
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineQueue.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {
// The fallback for getWinSize() when there is no view or the view has no usable size yet.
const Size kDesignSize(1024.0f, 768.0f);

void connectAccelerometer() {
    Device::setAccelerationHandler([](double x, double y, double z, double timestamp) {
        // The Director is looked up when a reading arrives, not captured, because this is set up
        // while the constructor is still running inside getInstance().
        Director::getInstance()->getEventDispatcher()->dispatchAcceleration(x, y, z, timestamp);
    });
}
}  // namespace

Director* Director::getInstance() {
    static Director* instance = new Director();
    return instance;
}

Director::Director() {
    _renderer = new Renderer();
    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    _eventDispatcher = new EventDispatcher();
    // Needs both the scheduler and the action manager, so it follows their creation.
    scheduleActionManager();
    connectAccelerometer();
}

void Director::scheduleActionManager() {
    ActionManager* manager = _actionManager;
    _scheduler->scheduleUpdate([manager](float dt) { manager->update(dt); }, manager, Scheduler::PRIORITY_SYSTEM,
                               false);
}

void Director::setOpenGLView(GLView* view) {
    if (view == _glView) return;
    // The new view is retained before the old one is released; setting the current view again
    // changes nothing.
    if (view) view->retain();
    if (_glView) _glView->release();
    _glView = view;
}

// --- scenes -------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("\n## ERROR::Director::runWithScene scene is nullptr");
        return;
    }
    if (_runningScene || _nextScene) {
        // This is just logged; the new scene still takes over.
        log("\n## ERROR::Director::runWithScene a scene is already running; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("\n## ERROR::Director::replaceScene scene is nullptr");
        return;
    }
    // A transition without duration is a plain replacement.
    if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
        if (transition->getDuration() <= 0.0f && transition->getInScene()) scene = transition->getInScene();
    }
    // Already pending, and already retained once for _nextScene.
    if (scene == _nextScene) return;
    scene->retain();
    // The last call before the swap wins: a scene still pending is released without having been
    // entered by the Director.
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
}

bool Director::isInTransition() const { return dynamic_cast<TransitionScene*>(_runningScene) != nullptr; }

void Director::setNextScene() {
    // Needs a pending scene, which step() checks. _nextScene is cleared before any callback runs,
    // so a replaceScene() made from onEnter() is kept for the next step.
    Scene* incoming = _nextScene;  // the reference moves to _runningScene
    _nextScene = nullptr;
    Scene* outgoing = _runningScene;
    if (incoming == outgoing) {
        // The running scene already holds a reference of its own, so the pending one is surplus.
        incoming->release();
        return;
    }
    const bool incomingIsTransition = dynamic_cast<TransitionScene*>(incoming) != nullptr;
    _runningScene = incoming;

    // The incoming scene enters first (a transition's own scene may already
    // be running: it entered when the transition started).
    if (!incoming->isRunning()) {
        incoming->onEnter();
        // Held back for a transition, which has only begun at this point.
        if (!incomingIsTransition) incoming->onEnterTransitionDidFinish();
    }
    if (!outgoing) return;
    // A transition keeps the outgoing scene running until it ends.
    if (!incomingIsTransition && outgoing->isRunning()) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
    }
    // Gives up the Director's reference even when a transition comes in and the outgoing scene has
    // not exited.
    outgoing->release();
}

void Director::stopAnimation() { _animationStopped = true; }
void Director::startAnimation() { _animationStopped = false; }

void Director::end() { _endRequested = true; }

void Director::dropScenes() {
    if (_runningScene) {
        Scene* scene = _runningScene;
        // Cleared before the exit callbacks, so they see no running scene. A scene they ask for
        // lands in _nextScene and is dropped below.
        _runningScene = nullptr;
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
        scene->release();
    }
    if (_nextScene) {
        // A pending scene gets no exit callbacks here, just the release.
        _nextScene->release();
        _nextScene = nullptr;
    }
    _eventDispatcher->cancelAllTouches();
}

void Director::purgeDirector() {
    _endRequested = false;
    // Scenes go first, so their exit code runs while scheduled updates and actions are still in
    // place.
    dropScenes();
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    if (_glView) _glView->end();
    _ended = true;
    // Comes last to free what the teardown above left in the pool.
    AutoreleasePool::getInstance()->clear();
}

// --- sizes ----------------------------------------------------------------------

Size Director::getWinSize() const {
    if (_glView) {
        const Size& design = _glView->getDesignResolutionSize();
        if (design.width > 0.0f && design.height > 0.0f) return design;
        const Size& frame = _glView->getFrameSize();
        // A frame of 2048 x 1536 at scale 2 gives 1024 x 768; getWinSizeInPixels() multiplies the
        // scale back in.
        if (frame.width > 0.0f && frame.height > 0.0f) return frame / _contentScaleFactor;
    }
    return kDesignSize;
}

Size Director::getWinSizeInPixels() const { return getWinSize() * _contentScaleFactor; }

Size Director::getVisibleSize() const {
    if (_glView) {
        Size visible = _glView->getVisibleSize();
        if (visible.width > 0.0f && visible.height > 0.0f) return visible;
    }
    return getWinSize();
}

Vec2 Director::getVisibleOrigin() const {
    if (_glView) {
        Size visible = _glView->getVisibleSize();
        // The same test as in getVisibleSize(), so the origin and the size come from the same
        // source.
        if (visible.width > 0.0f && visible.height > 0.0f) return _glView->getVisibleOrigin();
    }
    return Vec2::ZERO;
}

Mat4 Director::getProjectionMatrix() const {
    Size size = getWinSize();
    // Puts the origin at the bottom left with y upwards, one unit for each unit of getWinSize().
    return Mat4::createOrthographic(0.0f, size.width, 0.0f, size.height, -1024.0f, 1024.0f);
}

void Director::setContentScaleFactor(float scale) {
    // Zero and negative scales are ignored, since getWinSize() divides by this value.
    if (scale > 0.0f) _contentScaleFactor = scale;
}

// --- caches -------------------------------------------------------------------------

int Director::addPurgeListener(std::function<void()> listener) {
    // Ids count upwards and are not reused, so an old id cannot remove a newer listener.
    int id = _nextPurgeListenerId++;
    _purgeListeners.emplace(id, std::move(listener));
    return id;
}

void Director::removePurgeListener(int id) { _purgeListeners.erase(id); }

void Director::purgeCachedData() {
    // A listener may add or remove listeners.
    std::map<int, std::function<void()>> listeners = _purgeListeners;
    // The loop runs over a copy, so a listener removed during the pass is still called and one
    // added waits for the next purge.
    for (auto& entry : listeners) {
        if (entry.second) entry.second();
    }
}

// --- frames ---------------------------------------------------------------------------

void Director::step(double dt) {
    if (_ended) return;
    if (_endRequested) {
        purgeDirector();
        return;
    }
    if (dt < 0.0) dt = 0.0;
    // Runs before the stopped check, so queued work is still done while animation is stopped and
    // can start it again.
    EngineQueue::runPending();
    if (Clock::isVirtual()) Clock::advance(dt);
    // Also catches an end() called from the queued work; the purge itself then happens on the next
    // step.
    if (_animationStopped || _endRequested) {
        AutoreleasePool::getInstance()->clear();
        return;
    }
    _deltaTime = static_cast<float>(dt);
    _scheduler->update(_deltaTime);
    // The swap sits between the update and the visit: updates are finished with the old scene, and
    // the new one is drawn in this same frame.
    if (_nextScene) setNextScene();
    if (_runningScene) _runningScene->visit(_renderer, Mat4::IDENTITY, 0);
    renderFrame();
    ++_totalFrames;
    AutoreleasePool::getInstance()->clear();
}

void Director::drawScene() {
    // Draws the current state without advancing time, changing scenes, swapping buffers or
    // counting a frame.
    if (_runningScene) _runningScene->visit(_renderer, Mat4::IDENTITY, 0);
    _renderer->render();
}

void Director::renderFrame() {
    const bool toScreen = _drawsEveryFrame || _screenDrawRequested;
    // A request lasts for one frame. It is cleared before rendering, so one made while rendering
    // counts for the next frame.
    _screenDrawRequested = false;
    if (!toScreen) {
        _renderer->renderOffscreen();
        return;
    }
    _renderer->render();
    if (_glView && _glView->isOpenGLReady()) _glView->swapBuffers();
    // Counts frames drawn to the screen, while _totalFrames in step() also counts those rendered
    // offscreen.
    ++_drawnFrames;
}

void Director::reset() {
    dropScenes();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    _eventDispatcher->setUserInputEnabled(true);
    _actionManager->removeAllActions();
    // This removes the action manager's update too, so scheduleActionManager() has to follow or
    // actions would stand still.
    _scheduler->unscheduleAllWithMinPriority(Scheduler::PRIORITY_SYSTEM);
    _scheduler->setTimeScale(1.0f);
    scheduleActionManager();
    _renderer->clearCommands();
    EngineQueue::clear();
    AutoreleasePool::getInstance()->clear();
    connectAccelerometer();
    _animationInterval = 1.0 / 60.0;
    _animationStopped = false;
    _endRequested = false;
    // Lets step() work again after a purge. The view, the content scale and the purge listeners
    // are kept.
    _ended = false;
    _totalFrames = 0;
    _drawnFrames = 0;
    _drawsEveryFrame = true;
    _screenDrawRequested = false;
    _deltaTime = 0.0f;
}

}  // namespace engine
