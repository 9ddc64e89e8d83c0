#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder under the system temp folder, removed with its content.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cvtest-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern + "/";
    }
    ~TempDir() {
        std::error_code error;
        if (!_path.empty()) std::filesystem::remove_all(_path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with "/".
    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + name; }

private:
    std::string _path;
};
