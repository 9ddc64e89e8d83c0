// A script played on a running scene with the virtual clock at 60 frames a
// second, as the headless host plays it (no view: design units as given).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextInputEvent.h"
#include "host/ScriptRunner.h"

using namespace engine;

namespace {

// Seconds of each director step: 0.1 s of script time is 6 frames, 1 s is 60.
constexpr double kFrame = 1.0 / 60.0;

// What the listeners heard, one line per event: "frame kind id x y".
class ScriptRunnerTest : public ::testing::Test {
protected:
    // Starts an empty scene with two listeners: one writes each touch event into heard, the other
    // only counts the touches that begin.
    void SetUp() override {
        director()->setOpenGLView(nullptr);
        director()->reset();
        scene = Scene::create();
        director()->runWithScene(scene);
        // The scene gets its first step here, so that frame 0 of a script meets a scene that is
        // already running.
        director()->step(0.0);
        auto* one = EventListenerTouchOneByOne::create();
        // Returning true claims the touch; without it this listener would not get the moved, ended
        // and cancelled events that follow.
        one->onTouchBegan = [this](Touch* t, Event*) { note("began", t); return true; };
        one->onTouchMoved = [this](Touch* t, Event*) { note("moved", t); };
        one->onTouchEnded = [this](Touch* t, Event*) { note("ended", t); };
        one->onTouchCancelled = [this](Touch* t, Event*) { note("cancelled", t); };
        dispatcher()->addEventListenerWithSceneGraphPriority(one, scene);
        auto* all = EventListenerTouchAllAtOnce::create();
        all->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) { allAtOnce += touches.size(); };
        dispatcher()->addEventListenerWithSceneGraphPriority(all, scene);
    }
    void TearDown() override { director()->reset(); }

    static Director* director() { return Director::getInstance(); }
    static EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // Coordinates are cut to whole numbers so that events can be compared as plain text.
    void note(const char* kind, Touch* t) {
        heard.push_back(std::to_string(frame) + " " + kind + " " + std::to_string(t->getId()) + " " +
                        std::to_string(static_cast<int>(t->getLocation().x)) + " " +
                        std::to_string(static_cast<int>(t->getLocation().y)));
    }

    // Plays the script as the host does; the number of frames it took.
    int play(const std::string& text, int maxFrames = 1000) {
        Script script;
        std::string error;
        EXPECT_TRUE(parseScript(text, "t", script, error)) << error;
        ScriptRunner runner(std::move(script));
        // The counter is a member because note() labels each event with the frame it falls in. A
        // script that is not over after maxFrames gives -1 instead of looping for ever.
        for (frame = 0; frame < maxFrames; ++frame) {
            // The script acts before the step, so it sees the time at which the frame starts.
            runner.update(Clock::now());
            director()->step(kFrame);
            // Asked after the step, so the last frame counts too: a script that ends in frame 0
            // took 1 frame.
            if (runner.finished()) return frame + 1;
        }
        return -1;
    }

    // As a member it covers SetUp(), the test and TearDown(), so no step runs on the real clock.
    VirtualClockScope clock;
    Scene* scene = nullptr;
    int frame = 0;
    std::vector<std::string> heard;
    size_t allAtOnce = 0;
};

}  // namespace

TEST_F(ScriptRunnerTest, ATapIsDownThenUpOneFrameLater) {
    EXPECT_EQ(play("tap 100 200\n"), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"0 began 0 100 200", "1 ended 0 100 200"}));
}

// A script point is where the dump shows a node, at every window shape: the
// no-border policy crops the design (16:9 shows y 96 to 672), it does not
// stretch the script's points.
TEST_F(ScriptRunnerTest, PointsAreDesignUnitsAtEveryWindowShape) {
    // No-border takes the larger scale: 1280x720 gives 1.25 from the width, so 720 / 1.25 = 576
    // units of height are shown. 720x1280 shows only x 296 to 728, so the tap at x 100 lies
    // outside the window and must still arrive.
    const Size frames[] = {{1024, 768}, {1280, 800}, {1280, 720}, {2048, 1536}, {720, 1280}};
    // This name hides the fixture's frame counter inside the loop; note() still uses the counter.
    for (const Size& frame : frames) {
        GLView* view = GLView::createWithRect("script", Rect(0, 0, frame.width, frame.height));
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(1024, 768, ResolutionPolicy::NO_BORDER);
        director()->setOpenGLView(view);
        heard.clear();
        play("tap 100 200\ntap 512 640\n");
        EXPECT_EQ(heard, (std::vector<std::string>{"0 began 0 100 200", "1 ended 0 100 200", "1 began 0 512 640",
                                                   "2 ended 0 512 640"}))
            << frame.width << "x" << frame.height;
    }
    director()->setOpenGLView(nullptr);
}

TEST_F(ScriptRunnerTest, WaitsRunOnTheAppsClock) {
    EXPECT_EQ(play("wait 1\n"), 61) << "60 frames of 1/60 s, then the one that sees the second is over";
    // The wait of 0 takes no frame. Half a second is over in frame 30, where the tap goes down; it
    // goes up in frame 31, which makes 32 frames.
    EXPECT_EQ(play("wait 0\nwait 0.5\ntap 1 1\n"), 32);
    EXPECT_EQ(heard.front().substr(0, 9), "30 began ");
}

TEST_F(ScriptRunnerTest, ADragMovesOncePerFrameAlongTheLine) {
    play("drag 0 0 60 0 0.1\n");
    // 0.1 s is 6 frames: the down, five moves along the way, the last move and the up at the end.
    EXPECT_EQ(heard, (std::vector<std::string>{"0 began 0 0 0", "1 moved 0 10 0", "2 moved 0 20 0",
                                               "3 moved 0 30 0", "4 moved 0 40 0", "5 moved 0 50 0",
                                               "6 moved 0 60 0", "6 ended 0 60 0"}));
}

TEST_F(ScriptRunnerTest, APathGoesAlongThePolylineAtConstantSpeed) {
    // Two legs of 30 make 60 units in 6 frames, so 10 a frame. After frame 5 that is 50 units: the
    // first leg and 20 up the second.
    play("path 0.1 0 0 30 0 30 30\n");
    ASSERT_EQ(heard.size(), 8u);
    EXPECT_EQ(heard[0], "0 began 0 0 0");
    EXPECT_EQ(heard[3], "3 moved 0 30 0") << "half the length at half the time: the corner";
    EXPECT_EQ(heard[5], "5 moved 0 30 20");
    EXPECT_EQ(heard[7], "6 ended 0 30 30");
}

TEST_F(ScriptRunnerTest, SeveralIdsAreSeveralFingers) {
    // None of these commands waits, so all six run in frame 0. No finger 7 is down, so the last
    // cancel gives no event.
    play("down 10 10 1\ndown 20 20 2\nmove 25 25 2\ncancel 1\nup 25 25 2\ncancel 7\n");
    EXPECT_EQ(heard, (std::vector<std::string>{"0 began 1 10 10", "0 began 2 20 20", "0 moved 2 25 25",
                                               "0 cancelled 1 10 10", "0 ended 2 25 25"}));
    EXPECT_EQ(allAtOnce, 2u) << "all-at-once listeners hear both fingers";
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(ScriptRunnerTest, KeysTiltAndLogLinesRunAtOnce) {
    std::vector<int> keys;
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) { keys.push_back(static_cast<int>(code)); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keyboard, scene);
    LogCapture log;
    EXPECT_EQ(play("key back\nkey escape\nlog here we are\ntilt 0.5 0 -1\n"), 1);
    // Both names arrive as the same key code, and each key is released in the frame that presses
    // it.
    EXPECT_EQ(keys, (std::vector<int>{6, 6}));
    EXPECT_TRUE(log.contains("script: here we are"));
    double x = 0, y = 0, z = 0;
    getHostTilt(x, y, z);
    EXPECT_DOUBLE_EQ(x, 0.5);
    // The tilt is kept outside the runner and outlives it, so the 0.5 must not stay for later
    // tests.
    setHostTilt(0, 0, -1);
}

TEST_F(ScriptRunnerTest, TypedTextGoesToTheFocusedBoxAsTheWindowsTextInput) {
    // A stand-in for the focused edit box: it takes text events as the real boxes do.
    std::vector<std::string> typed;
    // Setting consumed tells the sender that a box took the text; otherwise the runner logs it as
    // lost, which the next test checks.
    auto* box = EventListenerCustom::create(ui::TextInputEvent::kEventName, [&](EventCustom* event) {
        auto* input = static_cast<ui::TextInputEvent*>(event->getUserData());
        if (input->kind == ui::TextInputEvent::Kind::TEXT) typed.push_back(input->text);
        input->consumed = true;
    });
    dispatcher()->addEventListenerWithFixedPriority(box, 1);
    LogCapture log;
    // 0.1 s is 6 frames, and one more sees that the time is over, so the two type lines add
    // nothing to the 7.
    EXPECT_EQ(play("type Zoé\ntype  two words \nwait 0.1\n"), 7) << "typing takes no frame";
    EXPECT_EQ(typed, (std::vector<std::string>{"Zo\xC3\xA9", "two words"}));
    EXPECT_FALSE(log.contains("no edit box"));
    // The callback refers to a local of this test, so it must not stay registered after the test
    // ends.
    dispatcher()->removeEventListener(box);
}

TEST_F(ScriptRunnerTest, TypedTextNobodyTookIsLoggedWithItsLine) {
    LogCapture log;
    play("wait 0\ntype lost\n");
    EXPECT_TRUE(log.contains("script: line 2: no edit box has the focus for \"lost\""));
}

// "tap tag" taps a node where the frame shows it: the same line hits the same
// node on a 16:10 window as on a 4:3 one, where a point would miss it.
TEST_F(ScriptRunnerTest, ATapOnATagFindsItsNodeAtAnyFrameSize) {
    GLView* view = GLView::createWithRect("tag taps", Rect(0, 0, 1200, 800));
    ASSERT_NE(view, nullptr);
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::NO_BORDER);
    director()->setOpenGLView(view);
    // Added first and with the same tag, it would be node 1 if hidden nodes were counted.
    Node* hidden = Node::create();
    hidden->setTag(7);
    hidden->setVisible(false);
    scene->addChild(hidden);
    Node* first = Node::create();
    first->setTag(7);
    first->setContentSize(Size(40, 20));
    // The tap goes to the middle of the node: (100, 60) plus half of 40 x 20 is (120, 70).
    first->setPosition(Vec2(100, 60));
    scene->addChild(first);
    Node* second = Node::create();
    second->setTag(7);
    second->setContentSize(Size(40, 20));
    second->setPosition(Vec2(300, 700));
    scene->addChild(second);
    LogCapture log;
    // A tap that finds no node is logged, takes no frame and does not stop the script, so the two
    // good taps alone make the 3 frames.
    EXPECT_EQ(play("tap tag 7\ntap tag 7 2\ntap tag 8\ntap tag 7 3\n"), 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"0 began 0 120 70", "1 ended 0 120 70", "1 began 0 320 710",
                                               "2 ended 0 320 710"}))
        << "the hidden node is not tapped";
    EXPECT_TRUE(log.contains("script: line 3: no shown node 1 of the tag 8"));
    EXPECT_TRUE(log.contains("script: line 4: no shown node 3 of the tag 7"));
    // The tolerance allows for float rounding on the way through the view's scale.
    const Vec2 back = ScriptRunner::toDesign(Vec2(320, 710));
    EXPECT_NEAR(back.x, 320, 0.01);
    EXPECT_NEAR(back.y, 710, 0.01);
    director()->setOpenGLView(nullptr);
}
