/*
 * Drives the director one step at a time and checks what happens and in which order, often through
 * a shared log that scene probes, queue functions, actions, timers and draw hooks write to. Scene
 * changes are only requests until the next step, so tests step before they look at the result.
 * Those that replace or end a logged scene clear the log once it has entered, leaving only the
 * change itself. The clock moves by the time given to step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "SceneTestSupport.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineQueue.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionScene.h"

using namespace engine;

namespace {

// Reports its own destruction through the pointer, so the bool has to outlive the object.
class Flagged : public Ref {
public:
    explicit Flagged(bool* destroyed) : _destroyed(destroyed) {}
    ~Flagged() override { *_destroyed = true; }

private:
    bool* _destroyed;
};

// A missing entry gives log.size() and so sorts after those present: equal to the size means "not
// yet", less than the size means it happened.
size_t indexOf(const Log& log, const std::string& entry) {
    return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
}

// Calls a function when it is drawn.
class DrawHook : public Node {
public:
    static DrawHook* create(std::function<void()> onDraw) {
        // The lambda moves onDraw out through a reference, so it has to run once, before create
        // returns.
        return createWith<DrawHook>([&](DrawHook* n) {
            n->_onDraw = std::move(onDraw);
            return true;
        });
    }
    // Called without a check: an empty function would throw std::bad_function_call.
    void draw(Renderer*, const Mat4&, uint32_t) override { _onDraw(); }

private:
    std::function<void()> _onDraw;
};

TEST_F(SceneTest, StepRunsQueueActionsTimersDrawingThenDrainsThePool) {
    Scene* scene = runScene();
    bool destroyed = false;
    // The text is chosen at draw time, so a pool drained before rendering would log "draw after
    // release" and fail the comparison.
    DrawHook* hook = DrawHook::create([&] { log.push_back(destroyed ? "draw after release" : "draw"); });
    scene->addChild(hook);
    EngineQueue::post([&] { log.push_back("queue"); });
    hook->runAction(CallFunc::create([&] { log.push_back("action"); }));
    hook->scheduleOnce(
        [&](float) {
            log.push_back("timer");
            (new Flagged(&destroyed))->autorelease();  // an object made for this frame
        },
        0.0f, "once");

    double before = Clock::now();
    director()->step(0.25);
    EXPECT_DOUBLE_EQ(Clock::now() - before, 0.25);
    EXPECT_EQ(log, (Log{"queue", "action", "timer", "draw"}));
    EXPECT_TRUE(destroyed);  // the pool was drained after rendering
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
    // The count was already 1 when the test's own step began.
    EXPECT_EQ(director()->getTotalFrames(), 2u);
}

TEST_F(SceneTest, PlainReplacementEntersTheNewSceneThenExitsAndReleasesTheOld) {
    director()->runWithScene(SceneProbe::create("A", &log));
    EXPECT_EQ(director()->getRunningScene(), nullptr);  // enters at the next step
    director()->step(0.0);
    EXPECT_EQ(log, (Log{"A enter", "A enterFinished"}));
    log.clear();
    SceneProbe* b = SceneProbe::create("B", &log);
    director()->replaceScene(b);
    director()->step(1.0 / 60.0);
    // The new scene has entered completely before the old one starts to leave, and no reference to
    // A outlives the step.
    EXPECT_EQ(log, (Log{"B enter", "B enterFinished", "A exitStart", "A exit", "A destroyed"}));
    EXPECT_EQ(director()->getRunningScene(), b);
}

TEST_F(SceneTest, TransitionEntersAtTheStartExitsAfterItsDurationAndBlocksTouches) {
    director()->runWithScene(SceneProbe::create("A", &log));
    director()->step(0.0);
    log.clear();

    SceneProbe* b = SceneProbe::create("B", &log);
    int touches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts the touch and returns true, which claims it, in one expression.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, b);

    director()->replaceScene(TransitionSlideInR::create(0.6f, b));
    director()->step(1.0 / 60.0);
    // Unlike a plain replacement, the old scene starts to leave first; "A exit" and "B
    // enterFinished" wait for the end of the transition.
    EXPECT_EQ(log, (Log{"A exitStart", "B enter"}));
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_FALSE(director()->getEventDispatcher()->isUserInputEnabled());
    director()->getEventDispatcher()->handleTouchesBegin({1}, {500}, {300});
    director()->getEventDispatcher()->handleTouchesEnd({1}, {500}, {300});
    EXPECT_EQ(touches, 0);

    // Half of the 0.6 s, so b is on its way from x 1024 to 0.
    advance(0.3);
    EXPECT_GT(b->getPositionX(), 0.0f);  // sliding in from the right
    EXPECT_LT(b->getPositionX(), 1024.0f);
    EXPECT_EQ(indexOf(log, "A exit"), log.size());

    // The limit of 1 s ends the loop if the transition never does. About 0.3 s remain, and the
    // tolerance of 2.5 frames, some 0.042 s, allows for time moving in whole steps.
    double start = Clock::now();
    while (director()->isInTransition() && Clock::now() - start < 1.0) director()->step(1.0 / 60.0);
    EXPECT_NEAR(Clock::now() - start, 0.3, 2.5 / 60.0);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(b->getPosition(), Vec2::ZERO);
    // The right-hand index is at most log.size(), so this also proves that "A exit" was logged.
    EXPECT_LT(indexOf(log, "A exit"), indexOf(log, "B enterFinished"));
    EXPECT_LT(indexOf(log, "A exit"), indexOf(log, "A destroyed"));
    EXPECT_LT(indexOf(log, "A destroyed"), log.size());
    EXPECT_TRUE(director()->getEventDispatcher()->isUserInputEnabled());

    // The same spot as before now reaches the listener, so the earlier touch was blocked and
    // didn't merely miss.
    director()->getEventDispatcher()->handleTouchesBegin({2}, {500}, {300});
    EXPECT_EQ(touches, 1);
}

TEST_F(SceneTest, ZeroSecondTransitionReplacesAtOnce) {
    director()->runWithScene(SceneProbe::create("A", &log));
    director()->step(0.0);
    log.clear();
    SceneProbe* b = SceneProbe::create("B", &log);
    // With no duration there is no phase in between: the log matches that of a plain replacement,
    // without an early "A exitStart".
    director()->replaceScene(TransitionRotoZoom::create(0.0f, b));
    director()->step(1.0 / 60.0);
    EXPECT_EQ(log, (Log{"B enter", "B enterFinished", "A exitStart", "A exit", "A destroyed"}));
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_FALSE(director()->isInTransition());
}

TEST_F(SceneTest, RotoZoomRestoresTheIncomingScene) {
    runScene();
    SceneProbe* b = SceneProbe::create("B", &log);
    director()->replaceScene(TransitionRotoZoom::create(0.5f, b));
    director()->step(1.0 / 60.0);
    advance(0.1);
    EXPECT_LT(b->getScale(), 0.01f);  // waiting, shrunk, while the old scene spins away
    // Brings the total to 0.7 s, past the duration of 0.5 s, so the checks see what the transition
    // leaves behind.
    advance(0.6);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(b->getRotation(), 0.0f);
}

TEST_F(SceneTest, EndExitsAndReleasesTheRunningSceneAtTheNextStep) {
    director()->runWithScene(SceneProbe::create("A", &log));
    director()->step(0.0);
    log.clear();
    director()->end();
    EXPECT_FALSE(director()->isEnded());
    director()->step(1.0 / 60.0);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(log, (Log{"A exitStart", "A exit", "A destroyed"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    // Once the director has ended, a further step no longer counts as a frame.
    uint64_t frames = director()->getTotalFrames();
    director()->step(1.0 / 60.0);
    EXPECT_EQ(director()->getTotalFrames(), frames);
}

TEST_F(SceneTest, StoppedAnimationRunsTheQueueButNoTimers) {
    Scene* scene = runScene();
    int ticks = 0, queued = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    director()->stopAnimation();
    EngineQueue::post([&] { ++queued; });
    double before = Clock::now();
    director()->step(0.5);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(ticks, 0);
    EXPECT_DOUBLE_EQ(Clock::now() - before, 0.5);
    director()->startAnimation();
    director()->step(1.0 / 60.0);
    // One tick for the one step since the restart: the 0.5 s spent stopped isn't made up.
    EXPECT_EQ(ticks, 1);
}

TEST_F(SceneTest, SizesComeFromTheViewOrTheDesignSize) {
    EXPECT_EQ(director()->getWinSize(), Size(1024, 768));
    EXPECT_EQ(director()->getVisibleSize(), Size(1024, 768));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 128));
    EXPECT_EQ(layer->getContentSize(), Size(1024, 768));
    EXPECT_EQ(layer->getSquareVertices()[3], Vec2(1024, 768));
    EXPECT_FLOAT_EQ(layer->getSquareColors()[0].a, 128 / 255.0f);

    GLView* view = GLView::create("test");
    view->setFrameSize(1920, 1080);
    // The width needs a scale of 1920 / 1024 = 1.875, the height 1080 / 768 = 1.40625. NO_BORDER
    // takes the larger to fill the frame, so only 1080 / 1.875 = 576 of the 768 units of height
    // stay visible.
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::NO_BORDER);
    director()->setOpenGLView(view);
    director()->setContentScaleFactor(2.0f);
    EXPECT_EQ(director()->getWinSize(), Size(1024, 768));
    EXPECT_EQ(director()->getWinSizeInPixels(), Size(2048, 1536));
    EXPECT_EQ(director()->getVisibleSize(), view->getVisibleSize());
    EXPECT_EQ(director()->getVisibleOrigin(), view->getVisibleOrigin());
    EXPECT_LT(director()->getVisibleSize().height, 768.0f);
    // Later tests use the same director, so the view and the factor are put back.
    director()->setOpenGLView(nullptr);
    director()->setContentScaleFactor(1.0f);
}

TEST_F(SceneTest, PurgeCachedDataRunsTheRegisteredListeners) {
    int first = 0, second = 0;
    // The listeners hold references to locals, so both have to be removed before the test returns.
    // The first goes between the two purges and runs once, the second runs twice.
    int id = director()->addPurgeListener([&] { ++first; });
    int other = director()->addPurgeListener([&] { ++second; });
    director()->purgeCachedData();
    director()->removePurgeListener(id);
    director()->purgeCachedData();
    director()->removePurgeListener(other);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

}  // namespace

TEST_F(SceneTest, WithoutDrawingEveryFrameAStepVisitsButDrawsTheScreenOnlyWhenAsked) {
    Scene* scene = runScene();
    int visits = 0;
    scene->addChild(DrawHook::create([&] { ++visits; }));
    director()->step(0.1);
    // By now the hook has been visited once; the two steps below add two visits but no drawn
    // frame.
    const uint64_t drawn = director()->getDrawnFrames();

    director()->setDrawsEveryFrame(false);
    director()->step(0.1);
    director()->step(0.1);
    EXPECT_EQ(director()->getDrawnFrames(), drawn) << "nobody watches these frames";
    EXPECT_EQ(visits, 3) << "the scene is still visited: render textures fill, nodes update";
    // The request is used up by the next frame, so two steps add one drawn frame.
    director()->requestScreenDraw();
    director()->step(0.1);
    director()->step(0.1);
    EXPECT_EQ(director()->getDrawnFrames(), drawn + 1) << "only the asked frame";

    director()->reset();
    EXPECT_TRUE(director()->drawsEveryFrame());
}
