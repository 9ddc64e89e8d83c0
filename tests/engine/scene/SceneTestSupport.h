/*
 * Gives scene tests a director that is reset before and after each test, and node types that write
 * their life cycle into a shared list of strings. A test derives from the fixture, starts a scene,
 * adds probes that point at the fixture's log and moves time on in fixed steps. It can then
 * compare the order of the logged lines.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using Log = std::vector<std::string>;

// A clean director on the virtual clock.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { director()->reset(); }
    void TearDown() override { director()->reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    void advance(double seconds, double dt = 1.0 / 60.0) {
        // Adding 0.5 rounds to the nearest whole frame: 0.5 s at 1/60 gives 30 steps even if the
        // division lands just below 30.
        int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) director()->step(dt);
    }
    // Runs a new scene and lets it enter.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->step(0.0);
        return scene;
    }

    engine::VirtualClockScope clock;
    Log log;  // outlives the nodes released in TearDown
};

// Logs its life cycle and drawing under a name.
template <class Base>
class Probe : public Base {
public:
    static Probe* create(std::string name, Log* log) {
        // Name and log are set before init(), so anything init() triggers can already be recorded.
        return engine::createWith<Probe>([&](Probe* p) {
            p->_probeName = std::move(name);
            p->_log = log;
            return p->init();
        });
    }
    ~Probe() override { record("destroyed"); }
    void onEnter() override {
        Base::onEnter();
        record("enter");
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        record("enterFinished");
    }
    void onExitTransitionDidStart() override {
        Base::onExitTransitionDidStart();
        record("exitStart");
    }
    void onExit() override {
        Base::onExit();
        record("exit");
    }
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override {
        Base::draw(renderer, transform, flags);
        // Draws are logged as the bare name, and only after logDraws(true), so they don't crowd
        // the life cycle lines.
        if (_logDraws && _log) _log->push_back(_probeName);
    }
    void logDraws(bool on) { _logDraws = on; }

private:
    void record(const char* what) {
        if (_log) _log->push_back(_probeName + " " + what);
    }

    std::string _probeName;
    Log* _log = nullptr;
    bool _logDraws = false;
};

using NodeProbe = Probe<engine::Node>;
using SceneProbe = Probe<engine::Scene>;
