// Model start-up on the default files: the first launch (every user file
// created from the resources) and a later launch (files repaired and read).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "model/TracingModel.h"

namespace {

// Times the start of the app model on a temporary user folder. The first-start benchmark makes a
// new folder for each pass with the timer paused, while the later-start one fills a single folder
// with an untimed start and then starts on it repeatedly. The folder must be in use before
// startModel(), since files and settings are process-wide.
std::string makeUserFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cv-bench-model-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return "";
    return pattern + "/";
}

void useFolder(const std::string& folder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->reset();  // the build's resource folder, where the text resources are copied
    files->setSearchPaths({"base"});
    files->setWritablePath(folder);
    engine::UserDefault::getInstance()->reset();
}

void startModel() {
    // Drops the previous model, so that shared() below begins with a new one.
    TracingModel::resetForTests();
    TracingModel* model = TracingModel::shared();
    model->initFirstPart();
    model->initSecondPart();
    engine::AutoreleasePool::getInstance()->clear();
}

void BM_ModelFirstStart(benchmark::State& state) {
    engine::setLogSink([](const std::string&) {});
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = makeUserFolder();
        useFolder(folder);
        state.ResumeTiming();
        startModel();
        state.PauseTiming();
        // The model goes before the folder it was started on.
        TracingModel::resetForTests();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    engine::setLogSink(nullptr);
}
BENCHMARK(BM_ModelFirstStart)->Unit(benchmark::kMillisecond);

void BM_ModelLaterStart(benchmark::State& state) {
    engine::setLogSink([](const std::string&) {});
    const std::string folder = makeUserFolder();
    useFolder(folder);
    startModel();
    for (auto _ : state) {
        // Forgets the settings held in memory, as a new process would.
        engine::UserDefault::getInstance()->reset();
        startModel();
    }
    TracingModel::resetForTests();
    std::filesystem::remove_all(folder);
    engine::setLogSink(nullptr);
}
BENCHMARK(BM_ModelLaterStart)->Unit(benchmark::kMillisecond);

}  // namespace
