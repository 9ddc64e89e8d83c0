/*
 * Gives a test a folder of its own, with small helpers to build paths in it and to write and read
 * whole files.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// A fresh folder under the system's temporary folder, removed afterwards.
class TestFolder {
public:
    TestFolder() {
        // The process id keeps test programs that run at the same time apart, the counter the
        // folders within one program.
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("cv-host-java-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // An earlier process with the same id may have left its folder behind.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TestFolder() {
        // With an error code the removal does not throw, which a destructor must not do.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::string path() const { return _path.string() + "/"; }
    std::string file(const std::string& name) const { return (_path / name).string(); }

    std::string write(const std::string& name, const std::string& content) const {
        const auto target = _path / name;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << content;
        return target.string();
    }
    // A missing file reads as an empty string.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path _path;
};
