// The whole app in-process, as the headless host runs it: the desktop Java
// side on a fresh writable folder, the build's resources, an offscreen EGL
// view, the app's own application object and 60 Hz steps of the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AppFactory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineQueue.h"
#include "engine/base/LogCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/java/JavaSide.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "host/EGLHeadlessView.h"
#include "host/HostOptions.h"
#include "host/Screenshot.h"
#include "host/setup/HostServices.h"
#include "menus/SplashLayer.h"
#include "model/ModelListener.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVNotification.h"
#include "platform/CVSound.h"
#include "reports/ProfilesReports.h"
#include "tests/support/ChildFinger.h"

namespace fs = std::filesystem;

namespace e2e {

// Length of one director step. run() turns seconds into a whole number of these, so a test's time
// moves in sixtieths of a second.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Passes every Java call on to the desktop side and notes its method and arguments.
class ObservedJavaSide : public engine::JavaSide {
public:
    // The wrapped side is borrowed: this class never deletes it, and it must outlive the wrapper.
    explicit ObservedJavaSide(engine::JavaSide* inner) : _inner(inner) {}
    bool hasStaticMethod(const std::string& className, const std::string& methodName,
                         const std::string& signature) override {
        return _inner->hasStaticMethod(className, methodName, signature);
    }
    engine::JavaValue callStaticMethod(const engine::JavaMethodInfo& method,
                                       const std::vector<engine::JavaValue>& args) override {
        // Noted before the call is passed on, so a Java call made from inside this one is listed
        // after it.
        calls.push_back({method.methodName, args});
        return _inner->callStaticMethod(method, args);
    }
    // Returns copies in call order, so a result stays valid after a test clears the log. An empty
    // result means the method was not called since the last clear.
    std::vector<std::vector<engine::JavaValue>> argsOf(const std::string& method) const {
        std::vector<std::vector<engine::JavaValue>> found;
        for (const auto& [name, args] : calls) {
            if (name == method) found.push_back(args);
        }
        return found;
    }
    engine::JavaSide* inner() const { return _inner; }

    // Only the method name is kept, not its class: methods of the same name in two classes are
    // counted together.
    std::vector<std::pair<std::string, std::vector<engine::JavaValue>>> calls;

private:
    engine::JavaSide* _inner;
};

// Keeps event codes in order of arrival, repeats included, so a test can compare the whole
// sequence and catch an event sent twice.
class EventRecorder : public engine::Node, public ModelListener {
public:
    static EventRecorder* create() { return engine::createDefault<EventRecorder>(); }
    void modelChanged(int event) override { events.push_back(event); }
    std::vector<int> events;
};

// One writable folder per process: the desktop Java side is installed once
// (as the host does) and the folder is emptied before every test.
class AppRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // mkdtemp replaces the X's in this string in place, so the folder's real name can be read
        // from pattern only after the call.
        std::string pattern = (fs::temp_directory_path() / "cv-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The closing slash matters: file names are appended directly, as in writable +
        // "users.xml".
        writable = pattern + "/";
        HostOptions options;
        options.writablePath = writable;
        options.resourcePath = CV_RESOURCE_DIR;
        options.locale = "en_US.UTF-8";
        installHostServices(options);
        // Wraps the side registered at this moment, so it has to follow installHostServices. SetUp
        // is what registers the wrapper.
        observed = new ObservedJavaSide(engine::getJavaSide());
        // The host's view creator, headless.
        engine::GLView::setCreator([](const std::string& title, const engine::Rect&) -> engine::GLView* {
            // Created on the first request and handed out again for every later one, so all tests
            // of the process share one view.
            static EGLHeadlessView* view = EGLHeadlessView::create(title, kWidth, kHeight);
            return view;
        });
    }
    static void TearDownTestSuite() {
        // The inner side is registered again before the wrapper is deleted, otherwise the engine
        // would keep a pointer to a destroyed object.
        engine::registerJavaSide(observed->inner());
        delete observed;
        std::error_code ignored;
        fs::remove_all(writable, ignored);
    }

    void SetUp() override {
        // Empties the folder without removing it, since its path was given to the host services
        // once for the whole suite.
        for (const auto& entry : fs::directory_iterator(writable)) fs::remove_all(entry.path());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->setDefaultResourceRootPath(CV_RESOURCE_DIR);
        files->setWritablePath(writable);
        engine::UserDefault::getInstance()->reset();
        engine::Application::setCurrentLanguageFromLocale("en_US");
        engine::EngineQueue::clear();
        TracingModel::resetForTests();
        CVDevice::shared()->resetFirstCallForTests();  // every test is a new run
        CVSound::shared()->resetMusicState();
        {
            // The capture lasts only for this block, so log output from the launch below is not
            // held by it.
            engine::LogCapture quiet;
            CVLocalization::shared()->loadLanguage("none");  // empty tables, as at launch
        }
        // Cleared before the application is created, so calls made during launch count. The first
        // test relies on this when it expects exactly one resumeSystem.
        observed->calls.clear();
        engine::registerJavaSide(observed);

        app.reset(cvCreateApplication());
        // A fatal failure in SetUp makes the test framework skip the test body, but TearDown still
        // runs.
        ASSERT_NE(app, nullptr);
        app->initGLContextAttrs();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        ASSERT_NE(director()->getOpenGLView(), nullptr);
        ASSERT_TRUE(director()->getOpenGLView()->isOpenGLReady()) << "no headless EGL context";
        // As the headless host: the screen is drawn for screenshots only.
        director()->setDrawsEveryFrame(false);
    }

    void TearDown() override {
        engine::LogCapture quiet;
        // The director is reset while the model and the application still exist; the pool is
        // cleared after all three, to release what their teardown leaves in it.
        director()->reset();
        CVNotification::shared()->setNotificationListener(nullptr, "");
        CVNotification::shared()->setAppReady(false);
        TracingModel::resetForTests();
        app.reset();
        engine::AutoreleasePool::getInstance()->clear();
        engine::Application::resetCurrentLanguage();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: run(0.5) makes 30 steps and run(0.1) makes 6.
        // Under half a frame makes none.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) director()->step(kFrame);
    }
    static bool written(const std::string& name) { return fs::is_regular_file(writable + name); }
    static std::string readFile(const std::string& name) {
        // A file that can't be opened reads as an empty string, so a search in it finds nothing.
        std::ifstream in(writable + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Null when no scene runs, when the scene has no child with the tag, or when that child is
    // another type.
    SplashLayer* splash() const {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? dynamic_cast<SplashLayer*>(scene->getChildByTag(SplashLayer::kLayerTag)) : nullptr;
    }

    // A finger: down, a few moves, up at the same place unless a path is given.
    static void tap(const engine::Vec2& at) {
        engine::EventDispatcher* events = director()->getEventDispatcher();
        events->handleTouchesBegin({1}, {at.x}, {at.y});
        // A frame passes between down and up, so the press is seen before the lift. A tap takes
        // two frames in all.
        director()->step(kFrame);
        events->handleTouchesEnd({1}, {at.x}, {at.y});
        director()->step(kFrame);
    }
    // A child's finger along these points: 3 units beside the line, at 250
    // units a second, a move every frame.
    static std::vector<engine::Vec2> childFinger(const std::vector<engine::Vec2>& points) {
        ChildFinger finger;
        finger.offset = {3, -3};
        return finger.along(points);
    }
    static void drag(const std::vector<engine::Vec2>& points, double secondsPerPoint = kFrame) {
        // front() and back() below need at least one point.
        if (points.empty()) return;
        engine::EventDispatcher* events = director()->getEventDispatcher();
        events->handleTouchesBegin({1}, {points.front().x}, {points.front().y});
        for (const engine::Vec2& p : points) {
            // The first move repeats the position of the touch down. At the default pace, four
            // points take five frames: one each, and one after the lift.
            events->handleTouchesMove({1}, {p.x}, {p.y});
            run(secondsPerPoint);
        }
        events->handleTouchesEnd({1}, {points.back().x}, {points.back().y});
        director()->step(kFrame);
    }
    static void backKey() {
        director()->getEventDispatcher()->dispatchKey(6, false);
        director()->step(kFrame);
    }
    // The node with that tag anywhere under the running scene.
    static engine::Node* findByTag(int tag) {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? findByTagIn(scene, tag) : nullptr;
    }
    // Depth first, the node itself before its children, so with duplicate tags the first one met
    // wins.
    static engine::Node* findByTagIn(engine::Node* node, int tag) {
        if (node->getTag() == tag) return node;
        for (engine::Node* child : node->getChildren()) {
            if (engine::Node* found = findByTagIn(child, tag)) return found;
        }
        return nullptr;
    }
    static engine::Vec2 worldCentre(engine::Node* node) {
        // A position is in the parent's space, so the parent converts it. A node without a parent
        // gives its position unchanged.
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    }

    static inline std::string writable;
    static inline ObservedJavaSide* observed = nullptr;
    // Declared before app, so it exists before the application and is destroyed after it. Each
    // test gets its own.
    engine::VirtualClockScope clock;
    std::unique_ptr<engine::Application> app;
};

}  // namespace e2e
