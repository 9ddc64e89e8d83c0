#pragma once

// Shared set-up of the model tests: a fresh user folder, the text resources
// of the source tree, a fresh model singleton and an app that is ready.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Node.h"
#include "model/ModelListener.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVNotification.h"

// A listening node that records the events it receives.
class RecordingListener : public engine::Node, public ModelListener {
public:
    static RecordingListener* create() { return engine::createDefault<RecordingListener>(); }
    void modelChanged(int event) override {
        events.push_back(event);
        if (onEvent) onEvent(event);
    }
    std::vector<int> events;
    std::function<void(int)> onEvent;
};

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "cv-model-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        userDir = pattern + "/";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->setDefaultResourceRootPath(CV_SOURCE_DIR "/resources");
        files->setSearchPaths({"base"});
        files->setWritablePath(userDir);
        CVDevice::shared()->prepareVersion();  // user and sharable folders
        engine::UserDefault::getInstance()->reset();
        engine::Application::setCurrentLanguageFromLocale("de_DE");
        CVNotification::shared()->setAppReady(true);
        TracingModel::resetForTests();
        model = TracingModel::shared();
    }

    void TearDown() override {
        TracingModel::resetForTests();
        engine::AutoreleasePool::getInstance()->clear();
        engine::UserDefault::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
        engine::Application::resetCurrentLanguage();
        std::error_code ignored;
        std::filesystem::remove_all(userDir, ignored);
    }

    // Both start-up parts, as the splash runs them.
    void startModel() {
        model->initFirstPart();
        model->initSecondPart();
    }

    // The model as a fresh start of the app finds it (same user folder).
    void restartModel() {
        TracingModel::resetForTests();
        engine::UserDefault::getInstance()->reset();
        model = TracingModel::shared();
        startModel();
    }

    std::string userPath(const std::string& name) const { return userDir + name; }
    engine::ValueMap readPlist(const std::string& name) const {
        return engine::FileUtils::getInstance()->getValueMapFromFile(userPath(name));
    }
    bool writePlist(const std::string& name, const engine::ValueMap& map) const {
        return engine::FileUtils::getInstance()->writeToFile(map, userPath(name));
    }
    bool writeText(const std::string& name, const std::string& text) const {
        return engine::FileUtils::getInstance()->writeStringToFile(text, userPath(name));
    }
    RecordingListener* listen() {
        RecordingListener* listener = RecordingListener::create();
        model->addModelListener(listener);
        return listener;
    }

    std::string userDir;
    TracingModel* model = nullptr;
};
