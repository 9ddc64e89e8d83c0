/*
 * Starts a real TracingModel for each test on top of objects shared by the whole process, so
 * whatever SetUp registers or changes, TearDown has to take back or the next test would see it.
 * The order in SetUp matters: paths and language first, then the Java side and the activity, then
 * the model, which may use all of them while starting. The recorders are attached last and the
 * calls cleared, so a test begins with empty records.
 */
#pragma once

// The app model started on a fresh user folder with the text resources of the
// source tree, a Java side that records every call through an attached
// activity, a screen in front that keeps the notifications it is given, and
// a model listener that keeps the model events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/LogCapture.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Node.h"
#include "model/ModelListener.h"
#include "model/TracingModel.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVLocalization.h"
#include "platform/CVNotification.h"
#include "platform/CVSound.h"
#include "platform/CVSystemContext.h"
#include "platform/LocalizationHelper.h"

// Also a node, so that it can be created and pooled like the app's screens. It keeps names in the
// order they arrive, repeats included.
class NotificationRecorder : public engine::Node, public CVNotificationListener {
public:
    static NotificationRecorder* create() { return engine::createDefault<NotificationRecorder>(); }
    void newNotification(const std::string& name) override { names.push_back(name); }
    std::vector<std::string> names;
};

class ModelEventRecorder : public engine::Node, public ModelListener {
public:
    static ModelEventRecorder* create() { return engine::createDefault<ModelEventRecorder>(); }
    void modelChanged(int event) override { events.push_back(event); }
    // True wherever the event stands in the list and however often; compare events itself when
    // order or number matters.
    bool received(int event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    std::vector<int> events;
};

class AppModelTest : public ::testing::Test {
protected:
    static constexpr const char* kAudio = "org.vexa.tools.CVAudio";
    static constexpr const char* kSystemHelp = "org.vexa.tools.CVSystemHelp";
    static constexpr const char* kServices = "org.vexa.cvutil.CVServices";

    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a string it may write to,
        // and the string holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "cv-appmodel-XXXXXX").string();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // its folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The slash at the end is required: userPath puts the file name directly behind it.
        userDir = pattern + "/";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // Has to come before the paths are set, as it would drop them.
        files->reset();
        files->setDefaultResourceRootPath(CV_SOURCE_DIR "/resources");
        files->setSearchPaths({"base"});
        files->setWritablePath(userDir);
        CVDevice::shared()->prepareVersion();
        engine::UserDefault::getInstance()->reset();
        engine::Application::setCurrentLanguageFromLocale("en_US");

        // Calls without a prepared answer still count as known methods, so a test needs to set up
        // only the answers it cares about.
        side.setKnowsEveryMethod(true);
        engine::registerJavaSide(&side);
        // Lives until the end of SetUp and keeps the log lines of the start out of the test
        // output.
        engine::LogCapture quiet;
        CVSystemContext::shared()->setActivity(engine::JavaObject{&activity});
        CVSound::shared()->resetMusicState();
        CVNotification::shared()->setAppReady(false);

        // A model left from an earlier test must go first, so that shared gives a new one that
        // reads the new folder.
        TracingModel::resetForTests();
        model = TracingModel::shared();
        model->initFirstPart();
        model->initSecondPart();

        screen = NotificationRecorder::create();
        CVNotification::shared()->setNotificationListener(screen, "AppModelTest");
        listener = ModelEventRecorder::create();
        model->addModelListener(listener);
        // The start itself talks to the Java side; those calls are dropped so that tests count
        // only their own.
        side.clearCalls();
    }

    void TearDown() override {
        engine::LogCapture quiet;
        // The screen is taken out before the pool is cleared below, so no notification can reach a
        // node that is gone.
        CVNotification::shared()->setNotificationListener(nullptr, "");
        CVNotification::shared()->setAppReady(false);
        TracingModel::resetForTests();
        LocalizationHelper::setLanguageSource({});
        LocalizationHelper::setCursiveSource({});
        AppMapper::setBackgroundMusicSource({});
        CVLocalization::shared()->loadLanguage("none");
        CVSound::shared()->resetMusicState();
        CVSystemContext::shared()->setActivity(engine::JavaObject{});
        // The Java side is a member of the fixture and dies with it, so it must not stay
        // registered. It goes after the activity, while that call can still be recorded.
        engine::registerJavaSide(nullptr);
        engine::AutoreleasePool::getInstance()->clear();
        engine::UserDefault::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
        engine::Application::resetCurrentLanguage();
        // With an error code the removal does not throw, so a folder that cannot be deleted fails
        // no test.
        std::error_code ignored;
        std::filesystem::remove_all(userDir, ignored);
    }

    // Names of the methods called on one class, in call order, for tests that compare the complete
    // sequence.
    std::vector<std::string> methods(const char* className) const {
        std::vector<std::string> names;
        for (const auto& call : side.calls()) {
            if (call.className == className) names.push_back(call.methodName);
        }
        return names;
    }
    std::string userPath(const std::string& name) const { return userDir + name; }

    std::string userDir;
    engine::RecordingJavaSide side;
    int activity = 0;
    TracingModel* model = nullptr;
    NotificationRecorder* screen = nullptr;
    ModelEventRecorder* listener = nullptr;
};
