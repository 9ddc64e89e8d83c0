// A persistent file is replaced only by renaming a completely written
// temporary file over it. These tests kill the process at that rename, the
// worst moment for a crash: the previous file must be intact and a restart
// must find the previous state.
#include <dlfcn.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "ModelTestSupport.h"
#include "model/WordList.h"
#include "platform/CVFileHelper.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesReports.h"

namespace {

constexpr int kCrashCode = 86;

// The file whose replacement ends the process; empty: nothing is armed.
std::string& armedTarget() {
    static std::string target;
    return target;
}

}  // namespace

// Every rename of the test binary comes here; the armed one never happens.
extern "C" int rename(const char* from, const char* to) noexcept {
    if (!armedTarget().empty() && std::strcmp(to, armedTarget().c_str()) == 0) _exit(kCrashCode);
    using RenameFunction = int (*)(const char*, const char*);
    static const auto next = reinterpret_cast<RenameFunction>(dlsym(RTLD_NEXT, "rename"));
    return next(from, to);
}

namespace {

struct CrashCase {
    const char* file;
    // Changes the model and writes the file (among others).
    std::function<void(TracingModel*)> change;
    // Whether a model started afresh sees the change.
    std::function<bool(TracingModel*)> changed;
};

void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.file; }

void addTracing(TracingModel* model) {
    ActivityResult* record = ActivityResult::create();
    record->name = "q";
    record->mode = "FreeMode";
    record->date = 1700000000;
    record->addResultAndResultAndDetails("q", "1.00,2.00||0.00,0.00", "");
    ProfilesReports* store = model->getProfilesReports();
    store->getActivities("Tracing")->addActivityResult(record);
    store->saveCurrentUserActivitiesToDisk();
}

void addWordList(TracingModel* model) {
    WordList* list = WordList::create();
    list->setName("Pets");
    list->setWords({"cat"});
    model->getWordLists().pushBack(list);
    model->saveWordListsOnDisk();
}

bool hasWordList(TracingModel* model) {
    for (WordList* list : model->getWordLists()) {
        if (list->getName() == "Pets") return true;
    }
    return false;
}

void chooseStyleThree(TracingModel* model) {
    model->setFontStyle(PX_FontStyle_CursiveFR);
    model->updateFontStyleInSettings();  // the live copy, then the user's file
}

const CrashCase kCases[] = {
    {"users.xml", [](TracingModel* m) { m->getProfilesReports()->addUserAndIsCurrentUser("Ada", false); },
     [](TracingModel* m) { return m->getProfilesReports()->hasUserNamed("Ada"); }},
    {"reports0.xml", addTracing,
     [](TracingModel* m) { return m->getProfilesReports()->getActivityResults("Tracing", "q").size() == 1; }},
    {"WordLists.xml", addWordList, hasWordList},
    {"tracingSettings0.plist", [](TracingModel* m) { m->setLineColorIndex(11); },
     [](TracingModel* m) { return m->getLineColors().size() == 3; }},
    {"CVSettingsCurrent.plist", chooseStyleThree,
     [](TracingModel* m) { return m->getFontStyle() == PX_FontStyle_CursiveFR; }},
    {"CVSettings0.plist", chooseStyleThree,
     [](TracingModel* m) { return m->getFontStyle() == PX_FontStyle_CursiveFR; }},
};

class CrashSafetyTest : public ModelTest, public ::testing::WithParamInterface<CrashCase> {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");  // the child works on this test's folder
        startModel();
    }
    void TearDown() override {
        armedTarget().clear();
        ModelTest::TearDown();
    }

    bool hasLeftover(const std::string& file) const {
        for (const auto& entry : std::filesystem::directory_iterator(userDir)) {
            if (entry.path().filename().string().rfind(file + ".tmp", 0) == 0) return true;
        }
        return false;
    }
};

TEST_P(CrashSafetyTest, CrashBeforeTheRenameKeepsThePreviousFile) {
    const CrashCase& c = GetParam();
    const std::string path = userPath(c.file);
    const std::string before = CVFileHelper::readStringFile(path);
    ASSERT_FALSE(before.empty());
    EXPECT_EXIT(
        {
            armedTarget() = path;
            c.change(model);
            _exit(0);
        },
        ::testing::ExitedWithCode(kCrashCode), "");
    EXPECT_EQ(CVFileHelper::readStringFile(path), before);
    EXPECT_TRUE(hasLeftover(c.file)) << "the crash came after the temporary file was written";

    restartModel();
    EXPECT_FALSE(c.changed(model));
    EXPECT_FALSE(hasLeftover(c.file)) << "the restart removes what the crash left";
    // Without a crash the same change is kept.
    c.change(model);
    restartModel();
    EXPECT_TRUE(c.changed(model));
}

std::string caseName(const ::testing::TestParamInfo<CrashCase>& info) {
    std::string name = info.param.file;
    for (char& letter : name) {
        if (!std::isalnum(static_cast<unsigned char>(letter))) letter = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(PersistentFiles, CrashSafetyTest, ::testing::ValuesIn(kCases), caseName);

}  // namespace
