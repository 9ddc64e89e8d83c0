#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "ScriptRun.h"

// A run of the real binary: a folder of the test's own (removed
// afterwards) holding the app's writable folder "user" and the scripts the
// test writes.
class ScriptRoadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Named by test and process: two runs of the suite never share it.
        _root = std::filesystem::temp_directory_path() /
                ("script-road-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "user");
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    std::string writable() const { return (_root / "user").string(); }
    // A file of the writable folder, read whole ("" when it is not there).
    std::string file(const std::string& name) const { return readFile(_root / "user" / name); }
    std::string writeScript(const std::string& name, const std::string& text) const {
        std::ofstream(_root / name) << text;
        return (_root / name).string();
    }
    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path _root;
};
