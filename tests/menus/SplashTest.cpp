/*
 * Runs the splash screen on a clock moved by hand and checks its start, its sound preload, the
 * moment it leaves and its answers to notifications and the back key. The fixture prepares files,
 * a frame size and a recording Java side; start() then puts the splash on screen and keeps it
 * alive for the checks. A key in the crash file decides whether a start preloads the effects, so
 * the tests write or remove it before starting. The notification centre, the activity and the Java
 * side are shared by the whole process, so each test has to hand them back.
 */
#include <filesystem>
#include <memory>

#include "app/AppFactory.h"
#include "engine/base/LogCapture.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/java/JavaSide.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "menus/SplashLayer.h"
#include "model/TracingModel.h"
#include "platform/CVHelp.h"
#include "platform/CVNotification.h"
#include "platform/CVSystemContext.h"
#include "tests/platform/ScreenFixture.h"

namespace {

// The Java class under which the effect loads are recorded; the tests count its calls and replace
// its answer by this name.
constexpr const char* kAudio = "org.vexa.tools.CVAudio";

// The splash on the plain GL view, with a copy of the text resources, its
// pictures and an activity whose Java side records the calls.
class SplashTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Without an overwrite option the copy throws when a target file already exists, so it
        // comes before the pictures are written.
        std::filesystem::copy(std::string(CV_SOURCE_DIR) + "/resources", resourceRoot(),
                              std::filesystem::copy_options::recursive);
        writePicture("base/ui/brioly-splashscreen.png", 64, 48);
        writePicture("base/ui/mainMenuBackground.png", 64, 48);
        // Fixes the centre at (512, 384), where the first test expects the picture.
        setFrame(1024, 768);
        side.setKnowsEveryMethod(true);
        engine::registerJavaSide(&side);
        engine::LogCapture quiet;
        CVSystemContext::shared()->setActivity(engine::JavaObject{&activity});
        // The model is shared between tests; the reset lets isFirstPartDone() speak for this
        // test's start.
        TracingModel::resetForTests();
    }
    // The listener, the activity and the Java side all point at objects that end with this test,
    // so they are cleared before the fixture goes away.
    void TearDown() override {
        engine::LogCapture quiet;
        // Balances the retain in start(); kept stays null in a test that never calls it.
        if (kept) kept->release();
        CVNotification::shared()->setNotificationListener(nullptr, "");
        CVSystemContext::shared()->setActivity(engine::JavaObject{});
        engine::registerJavaSide(nullptr);
        ScreenTest::TearDown();
    }

    SplashLayer* start() {
        engine::Scene* scene = SplashLayer::createScene();
        EXPECT_NE(scene, nullptr);
        director()->runWithScene(scene);
        director()->step(0.0);
        // Kept alive for the test's own checks once the splash has handed over.
        auto* splash = dynamic_cast<SplashLayer*>(scene->getChildByTag(SplashLayer::kLayerTag));
        // start() can run twice in one test, as in the slow preload test: the earlier splash is
        // then released here and the last one in TearDown.
        if (splash) {
            splash->retain();
            if (kept) kept->release();
            kept = splash;
        }
        return splash;
    }
    std::string crashFile() const { return userFolder() + "crashstartfile.plist"; }

    engine::RecordingJavaSide side;
    // Only its address is used, as the activity object.
    int activity = 0;
    engine::LogCapture quiet;
    engine::Node* kept = nullptr;
};

TEST_F(SplashTest, TheFirstStartPreloadsTheEffectsOnceAndLeavesAfterTheMinimumTime) {
    SplashLayer* splash = start();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getContentSize(), device()->getWinSize());
    EXPECT_TRUE(TracingModel::shared()->isFirstPartDone());
    EXPECT_EQ(CVNotification::shared()->getNotificationListener(), splash);
    EXPECT_EQ(CVNotification::shared()->getListenerName(), "SplashLayer");

    // The start itself leaves this key behind; the next test shows that a start finding it skips
    // the preload.
    EXPECT_TRUE(CVHelp::hasKeyInFile("CrashAtLoad", crashFile()));
    const auto loads = side.callsTo(kAudio, "loadPoolSound");
    // Stops the test on a wrong count, since front() and back() need at least one call.
    ASSERT_EQ(loads.size(), 16u);
    EXPECT_EQ(loads.front().args.at(1).asString(), "base/pool/collectedcoin.3gp");
    EXPECT_EQ(loads.front().args.at(2).asString(), "collectedcoin");
    EXPECT_EQ(loads.back().args.at(2).asString(), "wood-impact");
    EXPECT_TRUE(splash->isLeaveScheduled());

    engine::Node* picture = splash->getChildByTag(SplashLayer::kPictureTag);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(512, 384));
    EXPECT_NE(splash->getChildByTag(SplashLayer::kBackgroundTag), nullptr);
    // The leave is due at 2.6 s: the picture is still opaque at 2.5, fading at 2.9 and removed by
    // 3.4.
    advance(2.5);
    EXPECT_EQ(picture->getOpacity(), 255);
    advance(0.4);  // fading
    EXPECT_LT(picture->getOpacity(), 255);
    advance(0.5);
    // Looked up again by tag, because the picture pointer may no longer be valid once the node is
    // removed.
    EXPECT_EQ(splash->getChildByTag(SplashLayer::kPictureTag), nullptr);
}

TEST_F(SplashTest, ALaterStartSkipsThePreloadAndWaitsTheFullTime) {
    // Writing the key beforehand is what makes this a later start.
    ASSERT_TRUE(CVHelp::saveKeyInFile("CrashAtLoad", crashFile()));
    SplashLayer* splash = start();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(side.callCount(kAudio, "loadPoolSound"), 0u);
    EXPECT_TRUE(splash->isLeaveScheduled());  // counted from the picture
    advance(2.5);
    EXPECT_EQ(splash->getChildByTag(SplashLayer::kPictureTag)->getOpacity(), 255);
    advance(0.8);
    EXPECT_EQ(splash->getChildByTag(SplashLayer::kPictureTag), nullptr);
}

TEST_F(SplashTest, ANewFrameSizeRebuildsOnlyTheBackground) {
    SplashLayer* splash = start();
    ASSERT_NE(splash, nullptr);
    engine::Node* before = splash->getChildByTag(SplashLayer::kBackgroundTag);
    engine::Node* picture = splash->getChildByTag(SplashLayer::kPictureTag);
    CVNotification::shared()->notify("FRAMESIZE");
    EXPECT_NE(splash->getChildByTag(SplashLayer::kBackgroundTag), before);
    EXPECT_EQ(splash->getChildByTag(SplashLayer::kPictureTag), picture);
    CVNotification::shared()->notify("ALL_SOUNDS_LOAD");  // already scheduled: not again
    // The picture is gone by the usual 3.4 s, so neither notification has pushed the leave back.
    advance(3.4);
    EXPECT_EQ(splash->getChildByTag(SplashLayer::kPictureTag), nullptr);
}

TEST_F(SplashTest, TheAppLaunchesIntoTheSplash) {
    std::unique_ptr<engine::Application> app(cvCreateApplication());
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    // The scene handed to the director is entered on the next step, so one is run before asking
    // for the running scene.
    director()->step(0.0);
    ASSERT_NE(director()->getRunningScene(), nullptr);
    EXPECT_NE(dynamic_cast<SplashLayer*>(director()->getRunningScene()->getChildByTag(SplashLayer::kLayerTag)),
              nullptr);
}

TEST_F(SplashTest, TheBackKeyEndsTheApp) {
    ASSERT_NE(start(), nullptr);
    // Backspace must not be taken for the back key. A step follows each key, so an end carried out
    // on the next frame is seen by the check.
    engine::EventKeyboard other(engine::EventKeyboard::KeyCode::KEY_BACKSPACE, false);
    director()->getEventDispatcher()->dispatchEvent(&other);
    director()->step(0.0);
    EXPECT_FALSE(director()->isEnded());
    engine::EventKeyboard back(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    director()->getEventDispatcher()->dispatchEvent(&back);
    director()->step(0.0);
    EXPECT_TRUE(director()->isEnded());
}

}  // namespace

namespace {

TEST_F(SplashTest, TheLeaveComesWhatIsLeftOfTheMinimumTimeAfterASlowPreload) {
    struct Case {
        double perEffect;  // seconds the preload of one effect takes
        double leaveAfter;
    };
    // Sixteen effects at 0.1 s use up 1.6 of the 2.6 s, leaving 1.0. At 1.0 s each they take 16 s,
    // more than the minimum, so the wait is 0 and not negative.
    for (const Case& c : {Case{0.1, 2.6 - 16 * 0.1}, Case{1.0, 0.0}}) {
        side.setHandler(kAudio, "loadPoolSound", [&c](const std::vector<engine::JavaValue>&) {
            // Moving the clock inside the call makes the preload itself appear to take the time.
            engine::Clock::advance(c.perEffect);
            return engine::JavaValue(true);
        });
        // The previous pass left its key in this file; without the removal the second start would
        // skip the preload.
        std::filesystem::remove(crashFile());
        director()->reset();
        SplashLayer* splash = start();
        ASSERT_NE(splash, nullptr);
        engine::Node* picture = splash->getChildByTag(SplashLayer::kPictureTag);
        ASSERT_NE(picture, nullptr);
        // With no wait left there is no moment before the fade to look at.
        if (c.leaveAfter > 0.1) {
            advance(c.leaveAfter - 0.1);
            EXPECT_EQ(picture->getOpacity(), 255) << c.perEffect;
        }
        // This ends 0.2 s into the fade in the first case and 0.3 s in the second, before the
        // picture is removed, so its pointer can still be used.
        advance(0.3);
        EXPECT_LT(picture->getOpacity(), 255) << c.perEffect << ": fading";
    }
}

}  // namespace
