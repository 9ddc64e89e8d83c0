// Per-frame costs of the engine core: stepping actions, dispatching a touch
// and visiting a large tree.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The director is shared by all benchmarks, so it is reset before a new scene starts; the step of
// zero seconds runs before any benchmark adds its nodes.
Scene* startScene() {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->step(0.0);
    return scene;
}

// 10,000 actions: 2,500 nodes with four long-running actions each, one of
// them a repeating sequence.
void BM_StepTenThousandActions(benchmark::State& state) {
    Scene* scene = startScene();
    for (int i = 0; i < 2500; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        // At 1/60 s per update, a million seconds takes 60 million updates, so these actions stay
        // active while the time is measured.
        node->runAction(MoveBy::create(1e6f, Vec2(100, 0)));
        node->runAction(RotateBy::create(1e6f, 360.0f));
        node->runAction(FadeTo::create(1e6f, 0));
        // The two half-second scalings make a one-second cycle, so the cost of changing step and
        // starting again is measured about every 60 updates.
        node->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.5f, 2.0f), ScaleTo::create(0.5f, 1.0f))));
    }
    ActionManager* manager = Director::getInstance()->getActionManager();
    // Clearing the pool before the loop keeps the release of setup objects out of the measured
    // time.
    AutoreleasePool::getInstance()->clear();
    for (auto _ : state) manager->update(kFrame);
    // Read after the loop: 2,500 nodes with four actions should give 10,000, and a lower figure
    // means that some ended early.
    state.counters["actions"] = static_cast<double>(manager->getNumberOfRunningActions());
    Director::getInstance()->reset();
}
BENCHMARK(BM_StepTenThousandActions)->Unit(benchmark::kMicrosecond);

// One touch (began and ended) through 1,000 one-by-one listeners on 1,000
// nodes of the running scene; none claims it, so every one is asked.
void BM_DispatchTouchThroughThousandListeners(benchmark::State& state) {
    Scene* scene = startScene();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    int asked = 0;
    for (int i = 0; i < 1000; ++i) {
        Node* node = Node::create();
        // Z orders 0 to 6 repeat, so the drawing order of the nodes differs from the order in
        // which they were added.
        scene->addChild(node, i % 7);
        auto* listener = EventListenerTouchOneByOne::create();
        // The count rises from zero, so the comparison is false and the touch is declined. The
        // lambda refers to a local variable and must not be called after this function returns.
        listener->onTouchBegan = [&asked](Touch*, Event*) { return ++asked < 0; };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    }
    AutoreleasePool::getInstance()->clear();
    for (auto _ : state) {
        dispatcher->handleTouchesBegin({1}, {100.0f}, {100.0f});
        dispatcher->handleTouchesEnd({1}, {100.0f}, {100.0f});
        // Cleared on each pass so that autoreleased objects do not pile up; this cost is part of
        // the result.
        AutoreleasePool::getInstance()->clear();
    }
    benchmark::DoNotOptimize(asked);
    Director::getInstance()->reset();
}
BENCHMARK(BM_DispatchTouchThroughThousandListeners)->Unit(benchmark::kMicrosecond);

// A visit of 10,000 nodes (100 groups of 100, every node moved each frame so
// that each transform is recomputed) into the renderer.
void BM_VisitTenThousandNodes(benchmark::State& state) {
    Scene* scene = startScene();
    std::vector<Node*> nodes;
    for (int g = 0; g < 100; ++g) {
        Node* group = Node::create();
        scene->addChild(group, g % 3);
        // 99 children and their group make 100 nodes, so 100 groups give 10,000.
        for (int i = 0; i < 99; ++i) {
            Node* node = Node::create();
            node->setContentSize(Size(10, 10));
            node->setAnchorPoint(Vec2(0.5f, 0.5f));
            node->setRotation(static_cast<float>(i));
            group->addChild(node, i % 5);
            nodes.push_back(node);
        }
        nodes.push_back(group);
    }
    AutoreleasePool::getInstance()->clear();
    Renderer* renderer = Director::getInstance()->getRenderer();
    float x = 0.0f;
    for (auto _ : state) {
        // The position changes on every pass, so no node keeps its old transform; the setter calls
        // are timed too.
        x += 1.0f;
        for (Node* node : nodes) node->setPositionX(x);
        scene->visit(renderer, Mat4::IDENTITY, 0);
        renderer->render();
    }
    // The extra one is the scene itself, giving 10,001.
    state.counters["nodes"] = static_cast<double>(nodes.size() + 1);
    Director::getInstance()->reset();
}
BENCHMARK(BM_VisitTenThousandNodes)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines main, which runs the benchmarks registered above, so it must stand outside the unnamed
// namespace.
BENCHMARK_MAIN();
