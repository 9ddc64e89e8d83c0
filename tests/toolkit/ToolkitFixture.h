/*
 * Prepares what toolkit tests run against: picture files, a 1024 x 768 frame and a recorded Java
 * side, with helpers to start a scene and feed it touches. SetUp registers the Java side before
 * handing over the activity, and TearDown goes the other way round, so setActivity() runs both
 * times with a Java side in place.
 */
#pragma once

#include "engine/base/LogCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/java/JavaSide.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/scene/Scene.h"
#include "platform/CVSystemContext.h"
#include "tests/platform/ScreenFixture.h"

// A screen with the skin pictures the factories load, and an activity whose
// Java side answers the online test.
class ToolkitTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        writePicture("cvbase/cvui/cv-vuikit-square9.png", 30, 30);
        writePicture("cvbase/cvui/cv-vuikit-rounded9.png", 30, 30);
        writePicture("base/ui/marketing-bg.png", 200, 80);
        writePicture("base/market/otherapp.png", 64, 64);
        writePicture("base/ui/button.png", 80, 40);
        writePicture("cvbase/cvui/cv-slider-back-off.png", 60, 20);
        writePicture("cvbase/cvui/cv-slider-back-on.png", 60, 20);
        writePicture("cvbase/cvui/cv-slider-circle.png", 36, 36);
        writePicture("cvbase/cvui/cv-switch-off.png", 64, 36);
        writePicture("cvbase/cvui/cv-switch-on.png", 64, 36);
        setFrame(1024, 768);
        side.setKnowsEveryMethod(true);
        engine::registerJavaSide(&side);
        // Captures the log until the end of SetUp, thus only around setActivity().
        engine::LogCapture quiet;
        // Only the address of the int matters, as a non-null handle for the activity.
        CVSystemContext::shared()->setActivity(engine::JavaObject{&activity});
    }
    void TearDown() override {
        engine::LogCapture quiet;
        CVSystemContext::shared()->setActivity(engine::JavaObject{});
        engine::registerJavaSide(nullptr);
        ScreenTest::TearDown();
    }
    // The answer is stored under this class and method name, so it can be changed in the middle of
    // a test.
    void setOnline(bool online) { side.setAnswer("org.vexa.tools.CVSystemHelp", "isOnline", engine::JavaValue(online)); }

    // A new running scene, entered.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        // A step of zero length lets the scene enter without moving any animation forward.
        director()->step(0.0);
        return scene;
    }

    // Touches at a point (design units): began, ended, or both.
    void press(const engine::Vec2& point) {
        director()->getEventDispatcher()->handleTouchesBegin({1}, {point.x}, {point.y});
    }
    // Uses the same touch id, 1, as press(), so that the two form one touch.
    void release(const engine::Vec2& point) {
        director()->getEventDispatcher()->handleTouchesEnd({1}, {point.x}, {point.y});
    }
    void tap(const engine::Vec2& point) {
        press(point);
        release(point);
    }

    engine::RecordingJavaSide side;
    int activity = 0;
};
