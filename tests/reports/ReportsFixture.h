/*
 * Builds a running app around a test and takes it down again. SetUp points the engine's shared
 * singletons at a temporary folder, a fixed language and a recording Java side, and only then
 * starts the model and runs an empty scene. Tests hang their views on that scene, file records
 * through addRecord and let time pass through advance. TearDown puts the shared state back,
 * because the singletons outlive the test object and would carry it into the next test.
 */
#pragma once

// The reports screens on an offscreen EGL view of 1024 x 768, the build's
// resources, a fresh writable folder, the app model started on it, a Java side
// that records every call and the virtual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/java/JavaSide.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/EGLHeadlessView.h"
#include "letters/CVSvgHelpAppEnvironment.h"
#include "model/CVProfilesActivities.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVNotification.h"
#include "platform/CVSystemContext.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesReports.h"

class ReportsTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    void SetUp() override {
        // A static local, so the view is created in the first SetUp and reused by later tests. The
        // retain gives it an owner of its own, so clearing the pool in TearDown does not free it.
        static EGLHeadlessView* view = [] {
            EGLHeadlessView* v = EGLHeadlessView::create("reports tests", kWidth, kHeight);
            if (v) v->retain();
            return v;
        }();
        ASSERT_NE(view, nullptr) << "no headless EGL context";
        std::string pattern = (std::filesystem::temp_directory_path() / "cv-reports-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer that
        // ends in them. On failure the assertion leaves SetUp, the test body is skipped and
        // TearDown still runs.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        userDir = pattern + "/";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->setDefaultResourceRootPath(CV_RESOURCE_DIR);
        files->setWritablePath(userDir);
        director()->reset();
        director()->setOpenGLView(view);
        CVDevice::shared()->setDpi(1000);
        CVDevice::shared()->updateScreenView(engine::Size(kWidth, kHeight), true);
        engine::UserDefault::getInstance()->reset();
        engine::Application::setCurrentLanguageFromLocale("en_US");
        side.setKnowsEveryMethod(true);
        engine::registerJavaSide(&side);
        engine::LogCapture quiet;
        // Only the address of the int is used, as a non-null handle for the activity.
        CVSystemContext::shared()->setActivity(engine::JavaObject{&activity});
        CVDevice::shared()->prepareVersion();
        CVSvgHelpAppEnvironment::install();
        // Drops a model left by an earlier test before model() is first asked for here; the first
        // part is set up before the second.
        TracingModel::resetForTests();
        model()->initFirstPart();
        model()->initSecondPart();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->step(0);
    }

    void TearDown() override {
        engine::LogCapture quiet;
        director()->reset();
        CVNotification::shared()->setNotificationListener(nullptr, "");
        TracingModel::resetForTests();
        CVSystemContext::shared()->setActivity(engine::JavaObject{});
        engine::registerJavaSide(nullptr);
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::getInstance()->reset();
        engine::Application::resetCurrentLanguage();
        // With an error code remove_all does not throw on a file system error, so a failed
        // clean-up cannot fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(userDir, ignored);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static TracingModel* model() { return TracingModel::shared(); }
    static CVProfilesActivities* tracings() { return model()->getProfilesReports()->getActivities("Tracing"); }

    // Files a record of the current user with one step per stored text.
    static ActivityResult* addRecord(const std::string& name, const std::string& mode,
                                     const std::vector<std::string>& steps, int64_t date = 1766318400) {
        ActivityResult* record = ActivityResult::create();
        record->name = name;
        record->mode = mode;
        record->date = date;
        for (const std::string& text : steps) record->addResultAndResultAndDetails(name, text, "Size: big");
        tracings()->addActivityResult(record);
        return record;
    }

    void advance(double seconds) {
        // Rounds to whole frames: 0.25 s gives 15.5, cut to 15 steps. Without the 0.5 a product
        // just under a whole number would lose a frame.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) director()->step(1.0 / 60.0);
    }

    // Declared first, so it is destroyed last, after the Java side.
    engine::VirtualClockScope clock;
    engine::RecordingJavaSide side;
    int activity = 0;
    std::string userDir;
    engine::Scene* scene = nullptr;
};

// A letter-like stored tracing: a vertical bar and a cross bar, in stored units.
inline std::string storedLetter(float size = 100) {
    // For size 100 the child part holds the strokes (0,0) (0,50) (0,100) and (0,50) (50,50), and
    // the model part the single stroke (0,0) (0,100).
    auto n = [](float v) { return std::to_string(v); };
    return n(0) + "," + n(0) + "," + n(0) + "," + n(size / 2) + "," + n(0) + "," + n(size) + ";" + n(0) + "," +
           n(size / 2) + "," + n(size / 2) + "," + n(size / 2) + ",||" + n(0) + "," + n(0) + "," + n(0) + "," +
           n(size) + "||0.00,0.00";
}
