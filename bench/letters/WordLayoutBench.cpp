// Word layout: the fit and the letter positions of a 12-letter word of
// tracing objects, in a joined style (measuring pass included) and in French
// cursive, with the strokes' point caches kept and rebuilt (the rebuild is
// the tracing's distance cache: 1000 samples per curve).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "letters/CVScalePos.h"
#include "letters/CVSvgHelp.h"
#include "letters/CVSvgHelpAppEnvironment.h"
#include "letters/FontHelp.h"
#include "letters/WordSvgHelp.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "tracing/TracingObject.h"

namespace {

constexpr const char* kWord = "abcdefghijkl";

// A tablet screen, the model in a style, the word's letters loaded from the
// generated models of the build's resource folder (DN cursive).
class Word {
public:
    Word() {
        engine::setLogSink([](const std::string&) {});  // the measured code logs nothing worth the time
        engine::GLView::setCreator({});
        engine::Director::getInstance()->setOpenGLView(engine::GLView::create("bench"));
        CVDevice::shared()->setDpi(100);
        CVDevice::shared()->updateScreenView(engine::Size(2048, 1536), true);
        CVSvgHelpAppEnvironment::install();
        TracingModel::shared()->redoTracingLayer();
        TracingModel::shared()->setCurrentViewType(PX_ViewType_Words);
        CVScalePos::shared()->setTracingCurveScale(1);
        engine::FileUtils::getInstance()->addSearchPath(CV_RESOURCE_DIR "/base");
        TracingModel::shared()->fontStyle = PX_FontStyle_CursiveDN;
        const std::vector<std::string> letters = CVHelp::lettersOfWord(kWord);
        for (size_t i = 0; i < letters.size(); ++i) {
            TracingObject* object = TracingObject::create();
            object->startWithSVGFile(FontHelp::svgForWord(letters, static_cast<int>(i)));
            curves += curvesOf(object);
            objects.pushBack(object);
        }
        engine::AutoreleasePool::getInstance()->clear();
    }

    static size_t curvesOf(TracingObject* object) {
        size_t count = 0;
        for (TracingPath* path : object->paths()) count += path->getCurves().size();
        return count;
    }

    void layOut(int style) {
        TracingModel::shared()->fontStyle = style;
        CVScalePos::shared()->explicitScale = -1;
        WordSvgHelp::updateScaleAndPosition(kWord, objects);
    }

    WordSvgHelp::Objects objects;
    size_t curves = 0;
};

Word& word() {
    static Word instance;
    return instance;
}

void layOutTwelveLetters(benchmark::State& state, int style, bool rebuildCaches) {
    Word& w = word();
    for (auto _ : state) {
        if (rebuildCaches) {
            for (TracingObject* object : w.objects) object->resetCache();
        }
        w.layOut(style);
        benchmark::DoNotOptimize(CVSvgHelp::shared()->letterOffsets.data());
    }
    state.counters["curves"] = static_cast<double>(w.curves);
}

void JoinedWord12Letters(benchmark::State& state) { layOutTwelveLetters(state, 5, false); }
void JoinedWord12LettersFreshCaches(benchmark::State& state) { layOutTwelveLetters(state, 5, true); }
void FrenchWord12Letters(benchmark::State& state) { layOutTwelveLetters(state, 3, false); }
void FrenchWord12LettersFreshCaches(benchmark::State& state) { layOutTwelveLetters(state, 3, true); }

BENCHMARK(JoinedWord12Letters)->Unit(benchmark::kMicrosecond);
BENCHMARK(JoinedWord12LettersFreshCaches)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrenchWord12Letters)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrenchWord12LettersFreshCaches)->Unit(benchmark::kMicrosecond);

}  // namespace
