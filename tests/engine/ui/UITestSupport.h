/*
 * Drives widgets in tests without a GL view: the fixture resets the shared director, runs a new
 * scene on it and hands made-up touches straight to the director's event dispatcher. After the one
 * step in SetUp, frames pass when a test calls frames() or drag(). A derived fixture that
 * overrides SetUp has to call this one first, since the scene does not exist before.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

// A running scene on a clean director and the virtual clock, with touch
// helpers in design units (1024 x 768).
class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->setOpenGLView(nullptr);
        director()->reset();
        engine::FileUtils::getInstance()->addSearchPath(CV_TEST_DATA_DIR);
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        // One frame of zero seconds runs before the test body, so no time has been spent when it
        // starts.
        director()->step(0.0);
    }
    void TearDown() override { director()->reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    void frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) director()->step(dt);
    }
    void down(float x, float y, int id = 1) { dispatcher()->handleTouchesBegin({id}, {x}, {y}); }
    void move(float x, float y, int id = 1) { dispatcher()->handleTouchesMove({id}, {x}, {y}); }
    void up(float x, float y, int id = 1) { dispatcher()->handleTouchesEnd({id}, {x}, {y}); }
    void tap(const engine::Vec2& p) {
        down(p.x, p.y);
        up(p.x, p.y);
    }
    // Down at `from`, then `steps` moves to `to`, one frame apart.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps, bool release = true) {
        down(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            // With 4 steps the moves land at 1/4, 2/4, 3/4 and 4/4 of the way, so the last one
            // reaches `to`. With 0 steps there is no move and no division.
            const engine::Vec2 p = from.lerp(to, static_cast<float>(i) / static_cast<float>(steps));
            move(p.x, p.y);
        }
        if (release) up(to.x, to.y);
    }
    // The centre of a node in world space.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }

    engine::VirtualClockScope clock;
    engine::Scene* scene = nullptr;
};

using TouchLog = std::vector<engine::ui::Widget::TouchEventType>;

// Records the touch events of a widget.
inline void recordTouches(engine::ui::Widget* widget, TouchLog* log) {
    // The listener keeps the raw pointer, so the log must outlive the listener.
    widget->addTouchEventListener([log](engine::Ref*, engine::ui::Widget::TouchEventType type) { log->push_back(type); });
}
