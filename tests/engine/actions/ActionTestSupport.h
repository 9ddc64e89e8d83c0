/*
 * Gives action tests a running scene, a target node and a virtual clock, and an action that logs
 * what is done to it. Tests either drive an action by hand or run it on the node and call advance,
 * which steps the director frame by frame. The director is a singleton, so it is reset before and
 * after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// A running scene with one node in it, on the virtual clock.
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->step(0.0);
        node = engine::Node::create();
        scene->addChild(node);
    }
    void TearDown() override { director()->reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    // Whole frames of dt covering `seconds`.
    void advance(double seconds, double dt = 1.0 / 60.0) {
        // Adding 0.5 rounds to the nearest frame, so a quotient just under 30 is not cut to 29.
        int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) director()->step(dt);
    }

    engine::VirtualClockScope clock;
    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

// Records its updates and the answers to isDone, in order.
class ProbeAction : public engine::ActionInterval {
public:
    // The log is borrowed, not owned, and has to outlive the action.
    static ProbeAction* create(float duration, std::vector<std::string>* log) {
        return engine::createWith<ProbeAction>([&](ProbeAction* a) {
            a->_log = log;
            return a->initWithDuration(duration);
        });
    }
    void update(float t) override { _log->push_back("update " + std::to_string(t)); }
    bool isDone() const override {
        // Only a true answer is logged, once per call, so repeated questions leave repeated
        // entries.
        bool done = ActionInterval::isDone();
        if (done) _log->push_back("done");
        return done;
    }

private:
    std::vector<std::string>* _log = nullptr;
};
