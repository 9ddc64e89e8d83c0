// The whole app in-process, as the headless host runs it: the desktop Java
// side on a fresh writable folder, the build's resources, an offscreen EGL
// view, the app's own application object and 60 Hz steps of the virtual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineQueue.h"
#include "engine/base/LogCapture.h"
#include "engine/java/JavaSide.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/AppFactory.h"
#include "host/EGLHeadlessView.h"
#include "host/HostOptions.h"
#include "host/Screenshot.h"
#include "host/setup/HostServices.h"
#include "menus/SplashLayer.h"
#include "model/ModelListener.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "platform/AppMapper.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVNotification.h"
#include "platform/CVSound.h"
#include "reports/ProfilesReports.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Passes every Java call on to the desktop side and notes its method and arguments.
class ObservedJavaSide : public engine::JavaSide {
public:
    explicit ObservedJavaSide(engine::JavaSide* inner) : _inner(inner) {}
    bool hasStaticMethod(const std::string& className, const std::string& methodName,
                         const std::string& signature) override {
        return _inner->hasStaticMethod(className, methodName, signature);
    }
    engine::JavaValue callStaticMethod(const engine::JavaMethodInfo& method,
                                       const std::vector<engine::JavaValue>& args) override {
        calls.push_back({method.methodName, args});
        return _inner->callStaticMethod(method, args);
    }
    std::vector<std::vector<engine::JavaValue>> argsOf(const std::string& method) const {
        std::vector<std::vector<engine::JavaValue>> found;
        for (const auto& [name, args] : calls) {
            if (name == method) found.push_back(args);
        }
        return found;
    }
    engine::JavaSide* inner() const { return _inner; }

    std::vector<std::pair<std::string, std::vector<engine::JavaValue>>> calls;

private:
    engine::JavaSide* _inner;
};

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
        std::string pattern = (fs::temp_directory_path() / "cv-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        writable = pattern + "/";
        HostOptions options;
        options.writablePath = writable;
        options.resourcePath = CV_RESOURCE_DIR;
        options.locale = "en_US.UTF-8";
        installHostServices(options);
        observed = new ObservedJavaSide(engine::getJavaSide());
        // The host's view creator, headless.
        engine::GLView::setCreator([](const std::string& title, const engine::Rect&) -> engine::GLView* {
            static EGLHeadlessView* view = EGLHeadlessView::create(title, kWidth, kHeight);
            return view;
        });
    }
    static void TearDownTestSuite() {
        engine::registerJavaSide(observed->inner());
        delete observed;
        std::error_code ignored;
        fs::remove_all(writable, ignored);
    }

    void SetUp() override {
        for (const auto& entry : fs::directory_iterator(writable)) fs::remove_all(entry.path());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->setDefaultResourceRootPath(CV_RESOURCE_DIR);
        files->setWritablePath(writable);
        engine::UserDefault::getInstance()->reset();
        engine::Application::setCurrentLanguageFromLocale("en_US");
        engine::EngineQueue::clear();
        TracingModel::resetForTests();
        CVSound::shared()->resetMusicState();
        {
            engine::LogCapture quiet;
            CVLocalization::shared()->loadLanguage("none");  // empty tables, as at launch
        }
        observed->calls.clear();
        engine::registerJavaSide(observed);

        app.reset(cvCreateApplication());
        ASSERT_NE(app, nullptr);
        app->initGLContextAttrs();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        ASSERT_NE(director()->getOpenGLView(), nullptr);
        ASSERT_TRUE(director()->getOpenGLView()->isOpenGLReady()) << "no headless EGL context";
    }

    void TearDown() override {
        engine::LogCapture quiet;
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
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) director()->step(kFrame);
    }
    static bool written(const std::string& name) { return fs::is_regular_file(writable + name); }
    static std::string readFile(const std::string& name) {
        std::ifstream in(writable + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    SplashLayer* splash() const {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? dynamic_cast<SplashLayer*>(scene->getChildByTag(SplashLayer::kLayerTag)) : nullptr;
    }

    static inline std::string writable;
    static inline ObservedJavaSide* observed = nullptr;
    engine::VirtualClockScope clock;
    std::unique_ptr<engine::Application> app;
};

TEST_F(AppRunTest, StartsOnAnEmptyFolderAndHoldsTheSplash) {
    const double start = engine::Clock::now();
    director()->step(kFrame);  // the splash enters
    ASSERT_NE(splash(), nullptr);
    EXPECT_EQ(director()->getOpenGLView()->getTitle(), "Rozezer Pomaline");

    // The model started on the empty folder and wrote its files.
    for (const char* name : {"users.xml", "reports0.xml", "CVSettings0.plist", "CVSettingsCurrent.plist",
                             "tracingSettings0.plist", "WordLists.xml"}) {
        EXPECT_TRUE(written(name)) << name;
    }
    EXPECT_NE(readFile("users.xml").find("User 1"), std::string::npos);
    EXPECT_TRUE(CVHelp::hasKeyInFile("CrashAtLoad", writable + "crashstartfile.plist"));

    // The first resume reached the Java side and made the app ready; the
    // sound preload was asked for and "ALL_SOUNDS_LOAD" reached the splash.
    const auto resumes = observed->argsOf("resumeSystem");
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_EQ(resumes[0].at(1).asInt(), 1);
    EXPECT_TRUE(CVNotification::shared()->getAppReady());
    EXPECT_EQ(observed->argsOf("loadPoolSound").size(), SplashLayer::preloadedEffects().size());
    EXPECT_TRUE(splash()->isLeaveScheduled());

    // A frame with the splash picture up.
    run(1.0);
    const std::string shot = writable + "splash.png";
    bool saved = false;
    requestScreenshot(shot, [&](bool ok) { saved = ok; });
    director()->step(kFrame);
    ASSERT_TRUE(saved);
    engine::Image* image = engine::Image::createWithFile(shot);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), kWidth);
    EXPECT_EQ(image->getHeight(), kHeight);
    std::set<uint32_t> colours;
    for (int y = 0; y < kHeight; y += 16) {
        for (int x = 0; x < kWidth; x += 16) {
            unsigned char p[4];
            image->getPixel(x, y, p);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    }
    EXPECT_GT(colours.size(), 1u);

    // The picture stays fully up for the minimum time, then fades out.
    engine::Node* picture = splash()->getChildByTag(SplashLayer::kPictureTag);
    ASSERT_NE(picture, nullptr);
    while (engine::Clock::now() - start < SplashLayer::kMinimumDisplayTime - 2 * kFrame) director()->step(kFrame);
    EXPECT_EQ(splash()->getChildByTag(SplashLayer::kPictureTag), picture);
    EXPECT_EQ(picture->getOpacity(), 255);
    run(SplashLayer::kFadeDuration + 0.2);
    EXPECT_EQ(splash()->getChildByTag(SplashLayer::kPictureTag), nullptr);
}

TEST_F(AppRunTest, PausesResumesImportsAndRestartsOnTheSameFolder) {
    run(0.5);
    ASSERT_NE(splash(), nullptr);

    // Music as a screen starts it; then the app goes to the background and back.
    CVSound::shared()->preloadAndPlayBackgroundMusic("homepage", 0.5f);
    ASSERT_TRUE(CVSound::shared()->isMusicPlaying());
    const uint64_t frames = director()->getTotalFrames();
    observed->calls.clear();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(CVNotification::shared()->getAppReady());
    EXPECT_FALSE(CVSound::shared()->isMusicPlaying());
    EXPECT_EQ(observed->argsOf("stopMusic").size(), 1u);
    run(0.5);
    EXPECT_EQ(director()->getTotalFrames(), frames);  // nothing drawn in the background

    app->applicationWillEnterForeground();
    EXPECT_TRUE(CVNotification::shared()->getAppReady());
    EXPECT_TRUE(CVSound::shared()->isMusicPlaying());
    EXPECT_EQ(observed->argsOf("resumeMusic").size(), 1u);
    const auto resumes = observed->argsOf("resumeSystem");
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_EQ(resumes[0].at(1).asInt(), 0);
    run(0.1);
    EXPECT_GT(director()->getTotalFrames(), frames);

    // A text word list in the desktop's inbox, picked through the Java side.
    fs::create_directories(writable + "inbox");
    std::ofstream(writable + "inbox/animals.txt") << "quokka;wombat;numbat\n";
    TracingModel* model = TracingModel::shared();
    EventRecorder* recorder = EventRecorder::create();
    model->addModelListener(recorder);
    AppMapper::doImportAction();
    run(0.1);  // the Java side's answer arrives on the engine thread
    EXPECT_EQ(recorder->events, std::vector<int>{ModelEvent_ImportSucceeded});
    EXPECT_NE(readFile("WordLists.xml").find("quokka"), std::string::npos);

    AppMapper::addUserAndIsCurrentUser("Mia", false);
    const std::vector<std::string> users = AppMapper::getUsers();
    ASSERT_EQ(users.size(), 2u);
    const size_t lists = model->getWordLists().size();

    // The model starts again on the same folder: users, current user and lists are kept.
    TracingModel::resetForTests();
    engine::UserDefault::getInstance()->reset();
    model = TracingModel::shared();
    model->initFirstPart();
    model->initSecondPart();
    EXPECT_EQ(AppMapper::getUsers(), users);
    EXPECT_EQ(model->getProfilesReports()->getCurrentUser(), "Mia");
    EXPECT_EQ(model->getWordLists().size(), lists);
    bool found = false;
    for (WordList* list : model->getWordLists()) {
        for (const std::string& word : list->getWords()) found = found || word == "wombat";
    }
    EXPECT_TRUE(found);
}

}  // namespace
