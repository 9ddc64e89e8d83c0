// Saving and loading a reports file at its cap of 500 results.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesReports.h"

namespace {

// A stored tracing string of about the size a letter gives: the child's and
// the model's points (200 each), then the shift.
std::string tracingString() {
    std::string points;
    // Each point takes 14 characters, from "100.00,250.00," to "173.63,208.21,", so one set of 200
    // is 2800 characters and the whole string 5611. Over 500 results that makes about 2.8 MB of
    // tracing text.
    for (int i = 0; i < 200; ++i) points += engine::format("%.2f,%.2f,", 100.0 + i * 0.37, 250.0 - i * 0.21);
    return points + ";||" + points + ";||12.50";
}

class ReportsFixture {
public:
    // The writable path and users.xml must be there before loadUsers(), and the file marks Alpha
    // as the current user, whose activities are loaded next. Only then are the 500 results added,
    // in memory; nothing is saved yet.
    ReportsFixture() {
        folder = std::filesystem::temp_directory_path() / ("cv-bench-model-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        engine::FileUtils::getInstance()->setWritablePath(folder.string() + "/");
        engine::setLogSink([](const std::string&) {});
        const std::string users = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> \n <ProfilesAndReports> \n"
                                  "\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n\n</ProfilesAndReports>\n";
        engine::FileUtils::getInstance()->writeStringToFile(users, folder.string() + "/users.xml");
        store = ProfilesReports::create(nullptr);
        // Keeps the store alive when the pool is emptied at the end of the constructor; the
        // destructor gives this reference back.
        store->retain();
        store->loadUsers();
        store->loadActivitiesForCurrentUser();
        const std::string text = tracingString();
        for (int i = 0; i < 500; ++i) {
            ActivityResult* record = ActivityResult::create();
            // The names run through a to z and start over, so result 26 is an "a" again.
            record->name = std::string(1, static_cast<char>('a' + i % 26));
            record->mode = "FreeMode";
            record->date = 1700000000 + i;
            record->addResultAndResultAndDetails(record->name, text, "size 1.0 difficulty 45 pen");
            store->getActivities("Tracing")->addActivityResult(record);
        }
        engine::AutoreleasePool::getInstance()->clear();
    }
    ~ReportsFixture() {
        store->release();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    ProfilesReports* store = nullptr;
};

void BM_SaveReports500(benchmark::State& state) {
    ReportsFixture fixture;
    for (auto _ : state) benchmark::DoNotOptimize(fixture.store->saveCurrentUserActivitiesToDisk());
    // Computed once after the loop, so the extra conversion to text is not timed.
    state.counters["bytes"] = static_cast<double>(fixture.store->currentUserActivitiesToXML().size());
}
BENCHMARK(BM_SaveReports500)->Unit(benchmark::kMillisecond);

// The text alone, without the file write (whose fsync dominates the wall time).
void BM_ReportsToXML500(benchmark::State& state) {
    ReportsFixture fixture;
    for (auto _ : state) benchmark::DoNotOptimize(fixture.store->currentUserActivitiesToXML());
}
BENCHMARK(BM_ReportsToXML500)->Unit(benchmark::kMillisecond);

void BM_LoadReports500(benchmark::State& state) {
    ReportsFixture fixture;
    // The fixture's results exist only in memory, so they are written once, untimed, to give the
    // loads a file to read.
    fixture.store->saveCurrentUserActivitiesToDisk();
    for (auto _ : state) {
        fixture.store->loadActivitiesForCurrentUser();
        // Inside the timing, so the cost of freeing the pooled objects of each load counts too.
        engine::AutoreleasePool::getInstance()->clear();
    }
    // A value of 500 shows that every result was read back and that repeated loads do not add up.
    state.counters["results"] = static_cast<double>(fixture.store->getActivities("Tracing")->size());
}
BENCHMARK(BM_LoadReports500)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main(), which runs the benchmarks registered in the whole program, so a program can link
// only one such line.
BENCHMARK_MAIN();
