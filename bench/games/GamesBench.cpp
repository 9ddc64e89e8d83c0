// One frame of the tilt game at the largest body cap (a word of seven
// letters: 600 circle bodies): the world step with the copy of every body
// back to its sprite and the rolling-sound bookkeeping, beside a bare Box2D
// world of the same bodies: the same 600 circles (size, density, grid), the
// same four edges, the same gravity, which swings every second as a tilting
// child makes it so that the bodies keep moving, and the same iterations.
// The two worlds start alike but do not stay alike: the game's world puts a
// body that got past an edge back 20 px inside, the bare one leaves it, so
// their states part once bodies pile up at the edges. The comparison is of
// the same bodies under the same input, not of the same states.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "games/Box2DSuccessGame1.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "tracing/TracingLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kColumns = 30;
constexpr int kRows = 20;
constexpr int kBodies = kColumns * kRows;
constexpr float kSpriteWidth = 20.0f;

// The ink: 600 sprites on a grid over the screen.
class BenchLayer : public TracingLayer {
public:
    static BenchLayer* create() { return engine::createDefault<BenchLayer>(); }
    engine::Vector<engine::Node*> getUserTracedNodes() override { return ink; }
    float getGlobalScaleForSprites() override { return 1.0f; }
    engine::Vector<engine::Node*> ink;
};

engine::Vec2 gridPoint(int i) {
    return {100.0f + 27.0f * static_cast<float>(i % kColumns), 150.0f + 27.0f * static_cast<float>(i / kColumns)};
}

// The tilt game's gravity for a device tilted 0.5 g left and right.
b2Vec2 swingingGravity(int64_t step) { return {(step / 60) % 2 ? 15.0f : -15.0f, -20.0f}; }

BenchLayer* startLayer() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::GLView::setCreator({});
    director->setOpenGLView(engine::GLView::create("bench"));
    // A phone: sprites narrower than 30 px get a 30 px body, as in the bare world.
    CVDevice::shared()->setDpi(1000);
    CVDevice::shared()->updateScreenView(engine::Size(1024, 768), true);
    engine::Scene* scene = engine::Scene::create();
    BenchLayer* layer = BenchLayer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    director->step(0.0);
    for (int i = 0; i < kBodies; ++i) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setContentSize({kSpriteWidth, kSpriteWidth});
        sprite->setPosition(gridPoint(i));
        layer->addChild(sprite, 2000, 6794);
        layer->ink.pushBack(sprite);
    }
    return layer;
}

// Each iteration plays the same 5 s (300 frames) from a fresh world, so that
// every iteration of a benchmark does the same work; "step" is the time of
// one frame.
constexpr int kSteps = 300;

benchmark::Counter perStep() {
    return benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GameStepAndSync600(benchmark::State& state) {
    // A word of seven letters or more: the largest cap.
    TracingModel::shared()->setCurrentViewType(PX_ViewType_Words);
    TracingModel::shared()->wordLetterCount = 7;
    TracingModel::shared()->soundGame = false;
    for (auto _ : state) {
        state.PauseTiming();
        BenchLayer* layer = startLayer();
        engine::RefPtr<Box2DSuccessGame1> game(
            AbstractBox2DSuccessGame::createWithTracingLayer<Box2DSuccessGame1>(layer));
        game->start();
        if (game->getSpriteBodies().size() != kBodies) state.SkipWithError("not 600 bodies");
        state.ResumeTiming();
        for (int64_t step = 0; step < kSteps; ++step) {
            game->getWorld()->SetGravity(swingingGravity(step));
            game->updateEngine(kFrame);
        }
        state.PauseTiming();
        game->quit();
        game.reset();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    state.counters["step"] = perStep();
}
BENCHMARK(BM_GameStepAndSync600)->Unit(benchmark::kMillisecond);

// The same world made with Box2D alone: edges along the screen, 600 circles
// of the same size and density, no continuous collision, one velocity and
// one position iteration.
std::unique_ptr<b2World> bareWorld() {
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -20.0f));
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(false);
    b2BodyDef groundDef;
    b2Body* ground = world->CreateBody(&groundDef);
    const b2Vec2 corners[4] = {{0, 0}, {32, 0}, {32, 24}, {0, 24}};
    for (int i = 0; i < 4; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(corners[i], corners[(i + 1) % 4]);
        ground->CreateFixture(&edge, 0.0f);
    }
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        const engine::Vec2 p = gridPoint(i);
        def.position.Set(p.x / 32.0f, p.y / 32.0f);
        b2Body* body = world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 30.0f * 0.5f / 32.0f * 0.5f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 10.0f;
        fixture.friction = 0.0f;
        body->CreateFixture(&fixture);
    }
    return world;
}

void BM_BareBox2DStep600(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<b2World> world = bareWorld();
        state.ResumeTiming();
        for (int64_t step = 0; step < kSteps; ++step) {
            world->SetGravity(swingingGravity(step));
            world->Step(kFrame, 1, 1);
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["step"] = perStep();
}
BENCHMARK(BM_BareBox2DStep600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
