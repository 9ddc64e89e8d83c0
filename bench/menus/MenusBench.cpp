// The screens' builds: the home scene, and the capitals menu with its 26
// thumbnails, once as the first menu of a run (letter-model byte cache and
// pictures not yet read) and once as a later menu (the style's models read,
// the pictures of the menu before still decoded).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/java/JavaSide.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "letters/CVSvgHelp.h"
#include "letters/CVSvgHelpAppEnvironment.h"
#include "letters/CVSvgManager.h"
#include "menus/HomeLayer.h"
#include "menus/KeptPictures.h"
#include "menus/LetterMenus.h"
#include "menus/MainLayer.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "parents/WordListTableNode.h"
#include "parents/WordsListViewNode.h"
#include "platform/CVDevice.h"
#include "platform/CVSystemContext.h"

namespace {

// A 1024 x 768 tablet screen on the build's resources, a fresh user folder,
// a Java side that answers nothing and the app model started.
class Screen {
public:
    // The old folder is wiped first, so files left by an interrupted run cannot pass for user
    // data. Paths, view, device size, Java side and letter environment are all set before the
    // model's two init parts, which start the model on top of them.
    Screen() {
        engine::setLogSink([](const std::string&) {});
        folder = (std::filesystem::temp_directory_path() / "cv-bench-menus").string() + "/";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(CV_RESOURCE_DIR);
        files->setWritablePath(folder);
        engine::GLView::setCreator({});
        engine::Director::getInstance()->setOpenGLView(engine::GLView::create("bench"));
        CVDevice::shared()->setDpi(100);
        CVDevice::shared()->updateScreenView(engine::Size(1024, 768), true);
        side.setKnowsEveryMethod(true);
        // Registered by address, so the recorder has to live as long as the app code may call it;
        // as a member of the static Screen it does.
        engine::registerJavaSide(&side);
        // The int only lends its address, which gives a non-null activity handle.
        CVSystemContext::shared()->setActivity(engine::JavaObject{&activity});
        CVSvgHelpAppEnvironment::install();
        TracingModel* model = TracingModel::shared();
        model->initFirstPart();
        model->initSecondPart();
        model->redoTracingLayer();
    }
    // The body runs before the members are destroyed, so the director is reset while the Java side
    // and the clock still exist.
    ~Screen() {
        engine::Director::getInstance()->reset();
        std::filesystem::remove_all(folder);
    }
    // Nothing drives frames here, so one is stepped by hand, with zero time passed, to bring the
    // scene up to its first frame.
    static void run(engine::Scene* scene) {
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(scene);
        director->step(0.0);
    }
    // The pool is emptied after the director's reset, so that objects released into it by the
    // reset are freed as well.
    static void clear() {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }

    std::string folder;
    engine::RecordingJavaSide side;
    int activity = 0;
    // Members are constructed before the constructor's body, so the virtual clock is already in
    // place when the setup starts.
    engine::VirtualClockScope clock;
};

// One Screen serves all benchmarks of the process. They call this for its effect alone, before
// their loops, so the setup is never timed.
Screen& screen() {
    static Screen instance;
    return instance;
}

void BuildHomeScene(benchmark::State& state) {
    screen();
    for (auto _ : state) {
        Screen::run(HomeLayer::createScene());
        // The teardown is needed before the next build but is not part of what is measured.
        state.PauseTiming();
        Screen::clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildHomeScene)->Unit(benchmark::kMillisecond);

// The capitals menu from its creation to its 26 buttons.
void buildCapitals() {
    engine::Scene* scene = MainLayer::createScene();
    UppercaseMenuView* menu = UppercaseMenuView::create();
    // The menu hangs under the scene's main layer, found by its tag, and is added before the scene
    // runs so that the first frame includes it.
    scene->getChildByTag(MainLayer::kLayerTag)->addChild(menu, 0, MainLayer::kMenuTag);
    Screen::run(scene);
    // Called directly rather than waiting for time to pass, so the buttons exist when
    // buttonCount() is read.
    menu->createMenuDelayed();
    benchmark::DoNotOptimize(menu->buttonCount());
}

void BuildCapitalsMenuOnEmptyCaches(benchmark::State& state) {
    screen();
    for (auto _ : state) {
        // Emptying the caches happens with the timer stopped; only buildCapitals() below is timed.
        state.PauseTiming();
        CVSvgManager::shared()->clearAndLoad("");
        CVSvgHelp::shared()->resetCache("");
        // The kept pictures are given up before the texture cache is purged, because the purge
        // spares textures that something still holds.
        KeptPictures::clear();
        engine::TextureCache::getInstance()->removeUnusedTextures();
        state.ResumeTiming();
        buildCapitals();
        state.PauseTiming();
        Screen::clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildCapitalsMenuOnEmptyCaches)->Unit(benchmark::kMillisecond);

void BuildCapitalsMenuOnWarmCaches(benchmark::State& state) {
    screen();
    HomeLayer::updateSvgDataCacheForFont();
    // An untimed build fills the caches, so the result does not depend on whether the empty-cache
    // benchmark ran before. Screen::clear() then drops the scene but empties none of the caches
    // which that benchmark resets.
    buildCapitals();
    Screen::clear();
    for (auto _ : state) {
        buildCapitals();
        state.PauseTiming();
        Screen::clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildCapitalsMenuOnWarmCaches)->Unit(benchmark::kMillisecond);

// The word-list table of the words menu opening on `lists` lists, to its first frame.
void OpenWordListTable(benchmark::State& state) {
    screen();
    TracingModel* model = TracingModel::shared();
    // A reference to the model's own lists: clearing and filling it changes the shared model,
    // which is why it is put back after the loop.
    engine::Vector<WordList*>& lists = model->getWordLists();
    lists.clear();
    for (int64_t i = 0; i < state.range(0); ++i) {
        WordList* list = WordList::create();
        list->setName("List " + std::to_string(i));
        list->setWords({"cat", "dog"});
        // The vector holds on to each list, so they survive the pool being emptied by
        // Screen::clear() in every pass.
        lists.pushBack(list);
    }
    for (auto _ : state) {
        engine::Scene* scene = engine::Scene::create();
        WordListTableNode* table =
            WordListTableNode::create(CVDevice::shared()->getModalTableSize(), false, CV_Scroll_View_Type_Title,
                                      "Choose Word List", false, WordListTableNode::kModeMenu);
        scene->addChild(table);
        Screen::run(scene);
        benchmark::DoNotOptimize(table->getBuiltRowCount());
        state.PauseTiming();
        Screen::clear();
        state.ResumeTiming();
    }
    lists.clear();
    // The current list could be one of those just removed, so it is chosen again from the
    // settings.
    model->updateCurrentWordListFromSettings();
}
// From 20 to 8000 lists is a factor of 400, which shows whether the opening time follows the
// number of lists or only the rows built.
BENCHMARK(OpenWordListTable)->Arg(20)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// The words of one list: the list view with every word's recording looked up.
void OpenWordsListView(benchmark::State& state) {
    screen();
    WordList* list = WordList::create();
    list->setName("Long");
    for (int64_t i = 0; i < state.range(0); ++i) list->addWord("word" + std::to_string(i));
    // Screen::clear() empties the pool after each pass, so without this reference the list could
    // be gone before the second one. The release() after the loop balances it.
    list->retain();
    for (auto _ : state) {
        engine::Scene* scene = engine::Scene::create();
        WordsListViewNode* view = WordsListViewNode::create(CVDevice::shared()->getModalTableSize(), false,
                                                            CV_Scroll_View_Type_Title, "Long", 3, list, 3);
        scene->addChild(view);
        Screen::run(scene);
        benchmark::DoNotOptimize(view->getBuiltRowCount());
        state.PauseTiming();
        Screen::clear();
        state.ResumeTiming();
    }
    list->release();
}
BENCHMARK(OpenWordsListView)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
