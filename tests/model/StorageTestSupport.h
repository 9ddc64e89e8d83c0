#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"

// While alive, no file can grow beyond `bytes`: a write stops half-way, as
// when the disk fills up or the app dies while saving (root is not exempt).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_previous);
        _handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _previous{};
    void (*_handler)(int) = SIG_DFL;
};

// A fresh user folder per test; resources from the repository's resource
// folder (search path "base") unless a test points them elsewhere.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("cv-storage-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "user");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->setWritablePath((root / "user").string() + "/");
        useResourceRoot(std::string(CV_SOURCE_DIR) + "/resources");
    }
    void TearDown() override {
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::getInstance()->reset();
        std::filesystem::remove_all(root);
    }

    void useResourceRoot(const std::string& folder) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(folder);
        files->setSearchPaths({"base"});
        files->purgeCachedEntries();
    }
    // A resource root of the test's own, under the temporary folder.
    std::string makeResourceRoot() {
        const std::filesystem::path res = root / "res";
        std::filesystem::create_directories(res / "base");
        useResourceRoot(res.string());
        return (res / "base").string();
    }

    std::string user(const std::string& name) const { return (root / "user" / name).string(); }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Names of the user folder's files that start with the prefix.
    std::vector<std::string> userFilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root / "user")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }

    std::filesystem::path root;
};
