#pragma once

// Shared set-up of the fuzz targets: a quiet log, the source tree's text
// resources, a user folder of the process's own (in memory where there is
// /dev/shm), and the model started in it once; helpers to write an input file
// and to stop on a broken invariant.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVNotification.h"

namespace fuzz {

inline std::string userFolder() {
    // Never destroyed: the exit handler that removes the folder still reads it.
    static const std::string* folder = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        const std::filesystem::path path = base / ("cv-fuzz-" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        auto* made = new std::string(path.string() + "/");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(userFolder(), ignored);
        });
        return made;
    }();
    return *folder;
}

// Once per process: the folders, the language and a started model.
inline TracingModel* prepare() {
    static TracingModel* model = [] {
        engine::setLogSink([](const std::string&) {});
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->setDefaultResourceRootPath(CV_SOURCE_DIR "/resources");
        files->setSearchPaths({"base"});
        files->setWritablePath(userFolder());
        CVDevice::shared()->prepareVersion();
        engine::UserDefault::getInstance()->reset();
        engine::Application::setCurrentLanguageFromLocale("en_US");
        CVNotification::shared()->setAppReady(true);
        TracingModel* started = TracingModel::shared();
        started->initFirstPart();
        started->initSecondPart();
        engine::AutoreleasePool::getInstance()->clear();
        return started;
    }();
    return model;
}

inline std::string userPath(const std::string& name) { return userFolder() + name; }

// The input as the whole content of the user file `name`; its path.
inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = userPath(name);
    engine::FileUtils::getInstance()->writeBytesToFile(data, size, path);
    return path;
}

// Removes the copies kept aside of unreadable files (`name`.broken-..., `name`.<seconds>).
inline void removeKeptAside(const std::string& name) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(userFolder(), error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > name.size() + 1 && file.compare(0, name.size() + 1, name + ".") == 0) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

// A broken invariant is a finding: say which and stop as a crash does.
[[noreturn]] inline void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "\nFUZZ INVARIANT BROKEN: %s\n%s\n", what, detail.c_str());
    std::abort();
}

}  // namespace fuzz
