// One report page (W = 600) drawn and saved as PNG, one A4 portrait worksheet
// page at file size (1737 x 2457) drawn and saved, and 500 stored tracings
// read back into strokes. The pages run on llvmpipe through headless EGL.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/LogCapture.h"
#include "engine/java/JavaSide.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/EGLHeadlessView.h"
#include "letters/CVSvgHelpAppEnvironment.h"
#include "model/CVProfilesActivities.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "platform/CVDevice.h"
#include "platform/CVSystemContext.h"
#include "reports/ActivityResult.h"
#include "reports/DrawTracingReportsHelper.h"
#include "reports/ProfileExportViewNode.h"
#include "reports/ProfilesReports.h"
#include "reports/WordListWorksheet.h"

namespace {

// A stored tracing of three strokes of 60 points each, as the tracing layer writes them.
std::string storedTracing(int seed) {
    std::string child, model;
    for (int s = 0; s < 3; ++s) {
        for (int i = 0; i < 60; ++i) {
            char point[48];
            // Seed 9, stroke 1, point 2 gives x = 6 + 40 + 2 = 48.00 and y = 5 + 10 = 15.00. The
            // seed shifts x by 0 to 6, so there are seven different texts.
            std::snprintf(point, sizeof point, "%.2f,%.2f,", 3.0f * i + s * 40 + seed % 7, 2.5f * i + s * 10);
            child += point;
            model += point;
        }
        // The comma after a stroke's last point becomes the stroke separator.
        child.back() = ';';
        model.back() = ';';
    }
    // The model part ends without a separator while the child part keeps its own, so the text
    // reads "a;b;c;||a;b;c||100.00,68.00".
    model.pop_back();
    return child + "||" + model + "||100.00,68.00";
}

// The app model on a fresh folder with the build's resources, on a headless view.
engine::Scene* appScene() {
    // Static because their addresses are handed to the Java side and the system context, which
    // outlast this call.
    static engine::RecordingJavaSide side;
    static int activity = 0;
    static engine::Scene* scene = [] {
        EGLHeadlessView* view = EGLHeadlessView::create("bench", 1024, 768);
        // The null is kept in the static, so each page benchmark sees it and skips itself without
        // another try.
        if (!view) return static_cast<engine::Scene*>(nullptr);
        view->retain();
        std::string folder = (std::filesystem::temp_directory_path() / "cv-bench-reports").string() + "/";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(CV_RESOURCE_DIR);
        engine::FileUtils::getInstance()->setWritablePath(folder);
        engine::Director::getInstance()->setOpenGLView(view);
        CVDevice::shared()->setDpi(1000);
        CVDevice::shared()->updateScreenView(engine::Size(1024, 768), true);
        side.setKnowsEveryMethod(true);
        engine::registerJavaSide(&side);
        // Lives until the end of the lambda, so it takes in the log output of the model's
        // start-up.
        engine::LogCapture quiet;
        CVSystemContext::shared()->setActivity(engine::JavaObject{&activity});
        CVDevice::shared()->prepareVersion();
        CVSvgHelpAppEnvironment::install();
        TracingModel::shared()->initFirstPart();
        TracingModel::shared()->initSecondPart();
        engine::Scene* s = engine::Scene::create();
        s->retain();
        engine::Director::getInstance()->runWithScene(s);
        // One frame makes the scene the running one before the benchmarks add their views to it.
        engine::Director::getInstance()->step(0);
        return s;
    }();
    return scene;
}

// Does a main loop's work for one frame: a sixtieth of a second passes, then the pool is emptied.
void step() {
    engine::Director::getInstance()->step(1.0 / 60.0);
    engine::AutoreleasePool::getInstance()->clear();
}

void BM_ReportPageToPng(benchmark::State& state) {
    engine::Scene* scene = appScene();
    if (!scene) return state.SkipWithError("no headless EGL context");
    CVProfilesActivities* list = TracingModel::shared()->getProfilesReports()->getActivities("Tracing");
    // The results go in before the view is created on this list, so that it has tracings to show.
    for (int i = 0; i < 40; ++i) {
        ActivityResult* record = ActivityResult::create();
        record->name = "a";
        record->mode = "FreeMode";
        record->addResultAndResultAndDetails("a", storedTracing(i), "");
        list->addActivityResult(record);
    }
    ProfileExportViewNode* view =
        ProfileExportViewNode::create(engine::Size(600, 700), true, CV_Scroll_View_Type_Title, "Pages", false, list);
    scene->addChild(view);
    for (auto _ : state) {
        view->mailCurrentPage();
        step();  // the page is drawn and written during the frame
    }
    // The scene is shared by the page benchmarks, so a view left on it would be drawn in the next
    // one's frames as well.
    view->removeFromParent();
}
BENCHMARK(BM_ReportPageToPng)->Unit(benchmark::kMillisecond);

void BM_WorksheetFilePageToPng(benchmark::State& state) {
    engine::Scene* scene = appScene();
    if (!scene) return state.SkipWithError("no headless EGL context");
    TracingModel* model = TracingModel::shared();
    // Set before the sheet is created, so that the page does not depend on stored settings. A4 and
    // portrait are what lead to the 1737 pixel width tested below.
    model->setTracingSettingBool("worksheetA4", true);
    model->setTracingSettingBool("worksheetLandscape", false);
    model->setTracingSettingBool("worksheetDashed", true);
    model->setTracingSettingFloat("worksheetScale", 1.0f);
    WordList* words = WordList::create();
    words->setName("bench");
    words->setWords({"le", "il", "une", "lune"});
    WordListWorksheet* sheet =
        WordListWorksheet::create(engine::Size(976, 700), true, CV_Scroll_View_Type_Title, "Worksheets", 0, words);
    scene->addChild(sheet);
    // The page size depends on the largest texture side. No return is needed: after SkipWithError
    // the loop runs no pass, and the sheet is still removed.
    if (sheet->getImageSize(true).width != 1737) state.SkipWithError("not a 4096 texture side");
    for (auto _ : state) {
        // Building anew in each pass sets the sheet back to its start, so the next image is page 1
        // every time.
        sheet->buildNow(true);
        sheet->createNextImage();  // page 1 requested
        step();                    // drawn and written
    }
    sheet->removeFromParent();
}
BENCHMARK(BM_WorksheetFilePageToPng)->Unit(benchmark::kMillisecond);

void BM_Read500StoredTracings(benchmark::State& state) {
    std::vector<std::string> texts;
    // Made before the loop, so only the reading is timed. Each text holds 180 child points and 180
    // model points, which makes 180,000 points per pass.
    for (int i = 0; i < 500; ++i) texts.push_back(storedTracing(i));
    DrawTracingReportsHelper* reader = DrawTracingReportsHelper::create();
    reader->retain();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            // One reader takes all the texts in turn, so creating it is not part of the result.
            reader->setResultText(text);
            benchmark::DoNotOptimize(reader->getTracingWidth());
        }
    }
    reader->release();
}
BENCHMARK(BM_Read500StoredTracings)->Unit(benchmark::kMillisecond);

}  // namespace

// This program has its own main(), so it is built apart from other benchmark files that define
// one.
BENCHMARK_MAIN();
