/*
 * Plays an animated change between two scenes by being a scene itself that holds a reference to
 * both. On entering, it turns user input off, enters the incoming scene and calls the virtual
 * startTransition, where a subclass sets its actions running. Those actions end in finish(), which
 * hands the incoming scene to the director; onExit then completes the life cycle calls of the two
 * scenes.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
template <class T>
T* makeTransition(float duration, Scene* scene) {
    return createWith<T>([&](T* t) { return t->initWithDuration(duration, scene); });
}
}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return makeTransition<TransitionScene>(duration, scene);
}

// Fails on a null or already running scene before anything is retained. A negative duration
// becomes 0. With no running scene, an empty one takes the outgoing role, so the later methods
// need no null checks.
bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("\n## ERROR::TransitionScene::initWithDuration scene is nullptr");
        return false;
    }
    Scene* running = Director::getInstance()->getRunningScene();
    if (scene == running) {
        log("\n## ERROR::TransitionScene::initWithDuration the incoming scene is already running");
        return false;
    }
    if (!Scene::init()) return false;
    _duration = std::max(0.0f, duration);
    scene->retain();
    _inScene = scene;
    if (running) {
        running->retain();
        _outScene = running;
    } else {
        _outScene = Scene::create();
        _outScene->retain();
    }
    return true;
}

TransitionScene::~TransitionScene() {
    // The pointers are still null when initialisation failed.
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
}

void TransitionScene::resetScene(Scene* scene) {
    scene->setVisible(true);
    scene->setPosition(Vec2::ZERO);
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
}

void TransitionScene::finish() {
    // finish() is public and is also the last action of the animation, so it may be called twice;
    // the flag keeps replaceScene to one call.
    if (_finished) return;
    _finished = true;
    resetScene(_inScene);
    resetScene(_outScene);
    Director::getInstance()->replaceScene(_inScene);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    _eventDispatcher->setUserInputEnabled(false);
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    startTransition();
}

void TransitionScene::onExit() {
    Scene::onExit();
    _eventDispatcher->setUserInputEnabled(true);
    if (_outScene->isRunning()) _outScene->onExit();
    // Tells a completed transition, where the incoming scene has taken over, from one that was
    // itself replaced.
    if (Director::getInstance()->getRunningScene() == _inScene) {
        _inScene->onEnterTransitionDidFinish();
    } else if (_inScene->isRunning()) {
        // Replaced by another scene before the end: the incoming one goes too.
        _inScene->onExitTransitionDidStart();
        _inScene->onExit();
        _inScene->cleanup();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // The incoming scene outlives a normal end, so it is not cleaned up here; onExit does that
    // when the transition was cut short.
    _outScene->cleanup();
}

void TransitionScene::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    Scene* first = isInSceneOnTop() ? _outScene : _inScene;
    Scene* second = isInSceneOnTop() ? _inScene : _outScene;
    first->visit(renderer, transform, flags);
    second->visit(renderer, transform, flags);
}

void TransitionScene::startTransition() {
    runAction(Sequence::create(DelayTime::create(_duration), CallFunc::create([this] { finish(); })));
}

// --- rotate and zoom -------------------------------------------------------------

TransitionRotoZoom* TransitionRotoZoom::create(float duration, Scene* scene) {
    return makeTransition<TransitionRotoZoom>(duration, scene);
}

void TransitionRotoZoom::startTransition() {
    // With a duration of 2, the outgoing scene shrinks for 1 second through 720 degrees while the
    // incoming one waits, then grows for the other second.
    float half = _duration / 2.0f;
    _inScene->setScale(0.001f);
    _outScene->setScale(1.0f);
    _inScene->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _outScene->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _outScene->runAction(Spawn::create(ScaleTo::create(half, 0.001f), RotateBy::create(half, 720.0f)));
    _inScene->runAction(Sequence::create(DelayTime::create(half),
                                         Spawn::create(ScaleTo::create(half, 1.0f), RotateBy::create(half, -720.0f)),
                                         CallFunc::create([this] { finish(); })));
}

// --- slides ----------------------------------------------------------------------

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene) {
    return makeTransition<TransitionSlideInL>(duration, scene);
}

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene) {
    return makeTransition<TransitionSlideInR>(duration, scene);
}

void TransitionSlideInL::startTransition() {
    float width = Director::getInstance()->getWinSize().width;
    float dir = direction();
    // With a width of 800 and direction 1, the incoming scene starts at -800 and moves by +800 to
    // rest at 0, while the outgoing one goes from 0 to 800. Direction -1 mirrors this. Both use
    // the same shift and easing, so their edges stay together.
    _inScene->setPosition(Vec2(-dir * width, 0.0f));
    _outScene->setPosition(Vec2::ZERO);
    Vec2 shift(dir * width, 0.0f);
    _outScene->runAction(EaseOut::create(MoveBy::create(_duration, shift), 2.0f));
    _inScene->runAction(Sequence::create(EaseOut::create(MoveBy::create(_duration, shift), 2.0f),
                                         CallFunc::create([this] { finish(); })));
}

}  // namespace engine
