#pragma once

// Shared set-up of the tracing layer tests: a fresh user folder, the built
// resources, a screen of 1024 x 768 on a plain GL view (no drawing), a
// recording Java side, the app model started, and the one tracing layer in a
// running scene under an item menu; time runs on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "letters/CVScalePos.h"
#include "letters/CVSvgHelp.h"
#include "letters/CVSvgHelpAppEnvironment.h"
#include "letters/CVSvgManager.h"
#include "letters/FontHelp.h"
#include "menus/AbstractTracingMenuView.h"
#include "model/CVProfilesActivities.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVNotification.h"
#include "platform/CVSystemContext.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesReports.h"
#include "tests/support/ChildFinger.h"
#include "tracing/TracingObject.h"
#include "tracing/WordTracingLayer.h"

// A child's finger along these points at 250 units a second, a move every
// frame: beside them by the offset, wobbling across the line by the amplitude.
inline std::vector<engine::Vec2> childFinger(const std::vector<engine::Vec2>& points,
                                             const engine::Vec2& offset = {3, -3}, float wobble = 0) {
    ChildFinger finger;
    finger.offset = offset;
    finger.wobble = wobble;
    return finger.along(points);
}

// An item menu that notes the layer's calls.
class NotingMenu : public AbstractTracingMenuView {
public:
    static NotingMenu* create(PX_ViewType kind) {
        return engine::createWith<NotingMenu>([kind](NotingMenu* menu) { return menu->initWithViewType(kind); });
    }
    void nextCallback() override { ++nexts; }
    void sayLetterWithCurrentLetterMode(const std::string& letter) override { said.push_back(letter); }
    engine::Rect getButtonLetterBounding() const override { return letterButton; }
    // Only a pinned back button moves: the menu's own buttons keep their places.
    engine::Vec2 positionToShowButton(int tag) const override {
        return tag == kTagBackButton && backPosition ? *backPosition : AbstractTracingMenuView::positionToShowButton(tag);
    }
    void startNextButtonAnimation() override { ++pulses; }
    void stopNextButtonAnimation() override { ++pulseStops; }
    // Item buttons for these letters, as a letter menu builds them.
    void buildItems(const std::vector<std::string>& letters) {
        _letters = letters;
        initLetters(PX_SvgType_Letter);
        createMenu();
    }

    int nexts = 0;
    int pulses = 0;
    int pulseStops = 0;
    std::vector<std::string> said;
    engine::Rect letterButton;
    std::optional<engine::Vec2> backPosition;
};

class LayerTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kFrenchCursive = 4;
    static constexpr int kCursiveZB = 6;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "cv-tracing-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        userDir = pattern + "/";
        java.setKnowsEveryMethod(true);
        java.setAnswer("org.vexa.cvutil.CVHelp", "fileSep", engine::JavaValue("/"), "()Ljava/lang/String;");
        engine::registerJavaSide(&java);
        CVSystemContext::shared()->setActivity(engine::JavaObject{&activity});
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->setDefaultResourceRootPath(CV_RESOURCE_DIR);
        files->setWritablePath(userDir);
        director()->reset();
        engine::GLView::setCreator({});
        engine::GLView* view = engine::GLView::create("tracing test");
        ASSERT_NE(view, nullptr);
        director()->setOpenGLView(view);
        CVDevice::shared()->setDpi(100);
        CVDevice::shared()->updateScreenView(engine::Size(1024, 768), true);
        CVDevice::shared()->prepareVersion();
        engine::UserDefault::getInstance()->reset();
        engine::Application::setCurrentLanguageFromLocale("en_US");
        CVNotification::shared()->setAppReady(true);
        TracingModel::resetForTests();
        model = TracingModel::shared();
        {
            engine::LogCapture quiet;
            model->initFirstPart();
            model->initSecondPart();
        }
        CVSvgHelpAppEnvironment::install();
        CVSvgManager::shared()->clearAndLoad("");
        CVSvgHelp::shared()->resetCache("");
        model->redoTracingLayer();
        layer = model->getUniqueTracingLayer();
        ASSERT_NE(layer, nullptr);
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->step(0);
    }

    void TearDown() override {
        engine::LogCapture quiet;
        if (menu) menu->removeAllChildren();
        director()->reset();
        director()->setOpenGLView(nullptr);
        CVSvgHelp::shared()->resetCache("");
        CVSvgHelp::shared()->setEnvironment(nullptr);
        TracingModel::resetForTests();
        engine::AutoreleasePool::getInstance()->clear();
        CVSystemContext::shared()->setActivity(engine::JavaObject{});
        engine::registerJavaSide(nullptr);
        engine::FileUtils::getInstance()->reset();
        engine::Application::resetCurrentLanguage();
        std::error_code ignored;
        std::filesystem::remove_all(userDir, ignored);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) director()->step(kFrame);
    }

    // An item menu of that kind in the scene, the layer attached and prepared (free mode).
    void openMenu(PX_ViewType kind, int style = kFrenchCursive, int learningMode = 1) {
        if (menu) menu->removeFromParent();
        model->setFontStyle(static_cast<PX_FontStyle>(style));
        model->setCurrentViewType(kind);
        menu = NotingMenu::create(kind);
        scene->addChild(menu);
        model->setLearningMode(learningMode);
        model->layerPrepareWithMenu(menu);
        // The menu builds itself (and prepares the layer once more) after a delay,
        // before a child can pick an item.
        run(AbstractTracingMenuView::kBuildDelay + 2 * kFrame);
    }

    // As the menus start an item: load, then reset and activate.
    void loadLetter(const std::string& letter) {
        model->traPrepareAndStartWithSVGFile(FontHelp::svgForLetter(letter, PX_SvgType_Letter), letter);
    }
    void startLetter(const std::string& letter) {
        loadLetter(letter);
        activate();
    }
    void startWord(const std::string& word) {
        model->traStartWithWord(word);
        activate();
    }
    void activate() {
        layer->updateButtons();
        layer->willbeActivated();
        layer->resetAndStartTracing();
        layer->activated();
        run(0.1);
    }

    engine::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }
    void down(const engine::Vec2& p) {
        dispatcher()->handleTouchesBegin({1}, {p.x}, {p.y});
        director()->step(kFrame);
    }
    void move(const engine::Vec2& p) {
        dispatcher()->handleTouchesMove({1}, {p.x}, {p.y});
        director()->step(kFrame);
    }
    void up(const engine::Vec2& p) {
        dispatcher()->handleTouchesEnd({1}, {p.x}, {p.y});
        director()->step(kFrame);
    }

    // Follows each stroke in turn, a move every frame, lifting only where the
    // layer asks for a new start: on its points, or where the finger function
    // puts the finger along them. False when it got stuck.
    using FingerAlong = std::function<std::vector<engine::Vec2>(const std::vector<engine::Vec2>&)>;
    bool traceAlongTheModel(const FingerAlong& fingerAlong = {}) {
        for (int strokes = 0; strokes < 200 && !layer->isSuccessState(); ++strokes) {
            TracingPath* path = layer->getCurrentPath();
            if (!path || path->userTracingPoints().empty()) return false;
            const std::vector<engine::Vec2> points =
                fingerAlong ? fingerAlong(path->userTracingPoints()) : path->userTracingPoints();
            if (!layer->isTracing()) down(points.front());
            if (!layer->isTracing() && !layer->isSuccessState()) return false;
            for (size_t i = 1; i < points.size() && layer->getCurrentPath() == path && !layer->isSuccessState(); ++i) {
                move(points[i]);
            }
            if (layer->getCurrentPath() == path || !layer->isTracing()) up(points.back());
        }
        return layer->isSuccessState();
    }

    // Plays of a sound whose file contains the name ("sound/fail2", "pool/take-cube").
    size_t plays(const std::string& name) const {
        size_t count = 0;
        for (const auto& call : java.calls()) {
            if (call.methodName != "playSound" && call.methodName != "playPool") continue;
            for (const engine::JavaValue& arg : call.args) {
                if (arg.getType() == engine::JavaValue::Type::STRING && arg.asString().find(name) != std::string::npos) {
                    ++count;
                    break;
                }
            }
        }
        return count;
    }

    CVProfilesActivities* tracingActivities() const {
        return model->getProfilesReports() ? model->getProfilesReports()->getActivities("Tracing") : nullptr;
    }
    size_t tracingRecords() const { return tracingActivities() ? tracingActivities()->size() : 0; }
    ActivityResult* newestRecord() const {
        CVProfilesActivities* activities = tracingActivities();
        return activities && activities->size() > 0 ? activities->getResultList().at(0) : nullptr;
    }
    std::string reportsFile() const {
        std::ifstream in(model->getProfilesReports()->getReportsFilePathForCurrentUser());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string userDir;
    engine::RecordingJavaSide java;
    int activity = 0;
    engine::VirtualClockScope clock;
    TracingModel* model = nullptr;
    WordTracingLayer* layer = nullptr;
    engine::Scene* scene = nullptr;
    NotingMenu* menu = nullptr;
};
