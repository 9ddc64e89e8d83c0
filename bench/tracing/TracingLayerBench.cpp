// The tracing layer's share of the work: one accepted touch move (hit test,
// progress, ink node, chime) with each ink kind; loading and resetting a
// letter with the model cache warm; building a frame's draw list with the
// words menu's particle pool in use. The app model runs on the built
// resources, a plain GL view (no drawing) and the virtual clock.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "letters/CVSvgHelp.h"
#include "letters/CVSvgHelpAppEnvironment.h"
#include "letters/CVSvgManager.h"
#include "letters/FontHelp.h"
#include "menus/AbstractTracingMenuView.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVNotification.h"
#include "platform/CVSystemContext.h"
#include "tracing/TracingObject.h"
#include "tracing/WordTracingLayer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The app model started once for the whole program.
struct World {
    World() : clock(0.0) {
        std::string pattern = (std::filesystem::temp_directory_path() / "cv-bench-tracing-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        java.setKnowsEveryMethod(true);
        java.setAnswer("org.vexa.cvutil.CVHelp", "fileSep", engine::JavaValue("/"), "()Ljava/lang/String;");
        engine::registerJavaSide(&java);
        CVSystemContext::shared()->setActivity(engine::JavaObject{&activity});
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(CV_RESOURCE_DIR);
        files->setWritablePath(pattern + "/");
        engine::GLView::setCreator({});
        director()->setOpenGLView(engine::GLView::create("tracing bench"));
        CVDevice::shared()->setDpi(100);
        CVDevice::shared()->updateScreenView(engine::Size(1024, 768), true);
        CVDevice::shared()->prepareVersion();
        engine::Application::setCurrentLanguageFromLocale("en_US");
        CVNotification::shared()->setAppReady(true);
        engine::LogCapture quiet;
        model()->initFirstPart();
        model()->initSecondPart();
        CVSvgHelpAppEnvironment::install();
        CVSvgManager::shared()->clearAndLoad("");
        model()->redoTracingLayer();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->step(0);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static TracingModel* model() { return TracingModel::shared(); }
    WordTracingLayer* layer() const { return model()->getUniqueTracingLayer(); }

    // The layer on a menu of that kind, the letter loaded, reset and active.
    void start(PX_ViewType kind, const std::string& letter, int tracingType) {
        if (menu) menu->removeFromParent();
        model()->setFontStyle(PX_FontStyle(4));
        model()->setCurrentViewType(kind);
        menu = AbstractTracingMenuView::create(kind);
        scene->addChild(menu);
        model()->setLearningMode(1);
        model()->layerPrepareWithMenu(menu);
        model()->setLayerTracingType(tracingType);
        if (kind == PX_ViewType_Words) {
            model()->traStartWithWord(letter);
        } else {
            model()->traPrepareAndStartWithSVGFile(FontHelp::svgForLetter(letter, PX_SvgType_Letter), letter);
        }
        layer()->resetAndStartTracing();
        layer()->activated();
        for (int i = 0; i < 6; ++i) director()->step(kFrame);
    }

    engine::VirtualClockScope clock;
    engine::RecordingJavaSide java;
    int activity = 0;
    engine::Scene* scene = nullptr;
    AbstractTracingMenuView* menu = nullptr;
};

World& world() {
    static World* instance = new World();
    return *instance;
}

// Moves along the current stroke, one accepted move per iteration, starting
// again when the stroke is done.
void acceptedMoves(benchmark::State& state, int tracingType, int animationType) {
    World& w = world();
    w.start(PX_ViewType_Lower, "l", tracingType);
    WordTracingLayer* layer = w.layer();
    // The next preset of that kind, with its batch node and sprites.
    for (int guard = 0; animationType && World::model()->getAnimationType() != animationType && guard < 200; ++guard) {
        World::model()->nextAnimationPreset();
    }
    layer->setUpAnimationBatchNodeStepThree();
    const std::vector<engine::Vec2> points = layer->getCurrentPath()->userTracingPoints();
    const auto restart = [&] {
        layer->removeUserTracing();
        layer->resetCurrentTracingPath();
        engine::AutoreleasePool::getInstance()->clear();
        layer->checkUserStartTracing(points.front());
    };
    restart();
    size_t next = 1;
    for (auto _ : state) {
        layer->checkUserMoveTracing(points[next]);
        if (++next + 3 >= points.size() || !layer->isTracing()) {
            state.PauseTiming();
            restart();
            next = 1;
            state.ResumeTiming();
        }
    }
}

void BM_AcceptedMovePen(benchmark::State& state) { acceptedMoves(state, 3, 0); }
void BM_AcceptedMoveParticles(benchmark::State& state) { acceptedMoves(state, 5, 1); }
void BM_AcceptedMoveAnimatedSprites(benchmark::State& state) {
    acceptedMoves(state, 5, 4);
    state.counters["inkNodes"] = static_cast<double>(world().layer()->getUserTracedNodes().size());
}
BENCHMARK(BM_AcceptedMovePen);
BENCHMARK(BM_AcceptedMoveParticles);
BENCHMARK(BM_AcceptedMoveAnimatedSprites);

// Loading a letter (the model bytes and parse cached) and its whole reset pipeline.
void BM_LoadAndResetALetter(benchmark::State& state) {
    World& w = world();
    w.start(PX_ViewType_Lower, "a", 3);
    const std::string path = FontHelp::svgForLetter("a", PX_SvgType_Letter);
    for (auto _ : state) {
        w.layer()->startWithSVGFile(path, "a");
        w.layer()->resetAndStartTracing();
        World::director()->getScheduler()->update(0.021f);
        World::director()->getScheduler()->update(0.011f);
        state.PauseTiming();
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAndResetALetter)->Unit(benchmark::kMillisecond);

// One frame of a word being traced with particle ink from the 600-system pool.
void BM_FrameDrawListWordsMenuPool(benchmark::State& state) {
    World& w = world();
    w.start(PX_ViewType_Words, "bonjour", 5);
    WordTracingLayer* layer = w.layer();
    const std::vector<engine::Vec2> points = layer->getCurrentPath()->userTracingPoints();
    layer->checkUserStartTracing(points.front());
    for (size_t i = 1; i + 1 < points.size() && layer->isTracing(); ++i) layer->checkUserMoveTracing(points[i]);
    for (auto _ : state) World::director()->step(kFrame);
    state.counters["inkNodes"] = static_cast<double>(layer->getUserTracedNodes().size());
}
BENCHMARK(BM_FrameDrawListWordsMenuPool)->Unit(benchmark::kMicrosecond);

}  // namespace
