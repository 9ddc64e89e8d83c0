/*
 * Launches the application against a plain GL view and checks what the launch leaves behind: the
 * surface attributes, the view, the device's paths and sizes, the log and the first scene. The
 * fixture points the file lookup at the source tree, empties the director's view slot and
 * registers a recording Java side before each test. A test that needs a package name gives it as a
 * Java answer and attaches an activity before it launches. Teardown detaches the activity first
 * and the Java side after it.
 */
#include "ScreenFixture.h"
#include "engine/base/LogCapture.h"
#include "engine/java/JavaSide.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/scene/Scene.h"
#include "platform/AppDelegate.h"
#include "platform/CVLocalization.h"
#include "platform/CVSystemContext.h"

namespace {

constexpr int kFirstSceneTag = 42;

engine::Scene* firstScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Node::create(), 0, kFirstSceneTag);
    return scene;
}
// The text starts with a line feed because the log search has to match the message exactly as it
// is written.
constexpr const char* kPackageWarning = "\nWarning!!!!!!!!!!! Issue with package name org.vexa.cursive";

// The launch on the plain GL view, with the text resources of the source tree.
class StartupTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        files()->setDefaultResourceRootPath(std::string(CV_SOURCE_DIR) + "/resources");
        // With no view set, the launch has to create its own; a test that wants to supply one sets
        // it afterwards.
        director()->setOpenGLView(nullptr);
        engine::LogCapture quiet;
        CVLocalization::shared()->loadLanguage("none");  // empty tables, as at launch
        engine::registerJavaSide(&side);
    }
    void TearDown() override {
        engine::LogCapture quiet;
        // The activity is cleared while the recording side is still registered, and the
        // registration goes before the fixture, which owns that side, is destroyed.
        CVSystemContext::shared()->setActivity(engine::JavaObject{});
        engine::registerJavaSide(nullptr);
        ScreenTest::TearDown();
    }
    void attachActivityWithPackage(const std::string& package) {
        // The answer is in place before the activity is attached, so the name is known however
        // early it is asked for.
        side.setAnswer("org.vexa.cvutil.CVPathHelp", "packageName", engine::JavaValue(package));
        engine::LogCapture quiet;
        CVSystemContext::shared()->setActivity(engine::JavaObject{&activity});
    }

    engine::RecordingJavaSide side;
    // Only the address matters: it gives the Java object something that is not null to hold.
    int activity = 0;
    AppDelegate app{&firstScene};
};

TEST_F(StartupTest, AsksForAnRGBA8SurfaceWithDepthAndStencil) {
    app.initGLContextAttrs();
    const engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs, (engine::GLContextAttrs{8, 8, 8, 8, 24, 8, 0}));
}

TEST_F(StartupTest, LaunchMakesTheViewSetsTheScreenUpAndRunsTheFirstScene) {
    // Half a second differs from the expected 1/60, so the later check shows that the launch
    // itself set the interval.
    director()->setAnimationInterval(0.5);
    engine::LogCapture log;
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    engine::GLView* view = director()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTitle(), "Rozezer Pomaline");
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    // No activity yet: an empty package name differs and is only logged.
    EXPECT_TRUE(log.contains(kPackageWarning));
    EXPECT_TRUE(log.contains(" > CVSystemContext::shared()->packageName() "));

    EXPECT_EQ(device()->getFrameSize(), view->getFrameSize());
    EXPECT_EQ(device()->getResourceFolder(), "ipad");
    EXPECT_EQ(files()->getSearchPaths().size(), 10u);
    std::string version = files()->getStringFromFile("base/version.txt");
    ASSERT_FALSE(version.empty());
    // The file's line feed is dropped here because the device is expected to report the version
    // without it.
    std::erase(version, '\n');
    EXPECT_EQ(device()->getVersion(), version);
    EXPECT_EQ(device()->getAppRoot(), std::string(CV_SOURCE_DIR) + "/resources/base/");

    director()->step(0.0);  // the first scene enters
    ASSERT_NE(director()->getRunningScene(), nullptr);
    EXPECT_NE(director()->getRunningScene()->getChildByTag(kFirstSceneTag), nullptr);
}

TEST_F(StartupTest, AMatchingPackageNameLogsNoWarning) {
    attachActivityWithPackage("org.vexa.cursive");
    // Opened after the activity is attached, so the capture holds just the lines of the launch.
    engine::LogCapture log;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_FALSE(log.contains("Issue with package name"));
}

TEST_F(StartupTest, ADifferentPackageNameIsLoggedAndTheLaunchGoesOn) {
    attachActivityWithPackage("com.example.other");
    engine::LogCapture log;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_TRUE(log.contains(kPackageWarning));
    EXPECT_TRUE(log.contains(" > CVSystemContext::shared()->packageName() com.example.other"));
    // The frame size is compared to show that the mismatch did not stop the screen setup.
    EXPECT_EQ(device()->getFrameSize(), director()->getOpenGLView()->getFrameSize());
}

TEST_F(StartupTest, AViewThatExistsIsKeptWithItsTitle) {
    // The title and the 800 by 600 size are this test's own, so a replaced or retitled view would
    // show up below.
    engine::GLView* own = engine::GLView::createWithRect("host window", engine::Rect(0, 0, 800, 600));
    director()->setOpenGLView(own);
    engine::LogCapture quiet;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(director()->getOpenGLView(), own);
    EXPECT_EQ(own->getTitle(), "host window");
    EXPECT_EQ(device()->getFrameSize(), engine::Size(800, 600));
}

}  // namespace
