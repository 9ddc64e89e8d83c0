#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Value.h"
#include "engine/platform/Data.h"

namespace engine {

// Files of the app: resource look-up along search paths, the writable
// folder, whole-file reads and writes, folders and property lists.
//
// Search paths are folder names relative to the resource root unless they
// are absolute. A relative file name is found in the first search path
// whose folder holds it, then in the resource root itself. Read functions
// take such names (absolute paths pass through); write functions take
// paths as they are.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Resource root: the build's resource folder unless set.
    void setDefaultResourceRootPath(const std::string& path);
    std::string getDefaultResourceRootPath() const;

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // Full path of the first file of that name along the search paths;
    // "" when there is none. Hits are cached until purgeCachedEntries.
    std::string fullPathForFilename(const std::string& filename) const;
    void purgeCachedEntries();

    // The folder for the app's own files, always ending with "/".
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    std::string getStringFromFile(const std::string& filename) const;
    Data getDataFromFile(const std::string& filename) const;

    // Writes go to a temporary file in the same folder that then replaces
    // the target, so a failed write leaves the old file intact.
    bool writeStringToFile(const std::string& content, const std::string& path) const;
    bool writeDataToFile(const Data& data, const std::string& path) const;
    bool writeBytesToFile(const void* bytes, size_t size, const std::string& path) const;

    static bool isAbsolutePath(const std::string& path);
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    bool removeFile(const std::string& path) const;
    // Creates the folder and any missing parents; true when it exists after.
    bool createDirectory(const std::string& path) const;
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;
    // Size in bytes, -1 when there is no such file.
    long long getFileSize(const std::string& filename) const;
    // Names in the folder, sorted; folders end with "/". Empty when missing.
    std::vector<std::string> listFiles(const std::string& dirPath) const;

    // Property lists; a missing or malformed file gives an empty result.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const char* bytes, size_t size) const;
    // Written as XML property lists.
    bool writeToFile(const ValueMap& dict, const std::string& path) const;
    bool writeValueMapToFile(const ValueMap& dict, const std::string& path) const { return writeToFile(dict, path); }
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& path) const;

    // Back to the start state: build resource root, no search paths, the
    // default writable folder, an empty cache (tests).
    void reset();

private:
    FileUtils();

    std::string searchFolder(const std::string& searchPath) const;
    std::string lookUp(const std::string& filename, bool wantDirectory) const;
    Value readPlist(const std::string& filename, const char* operation) const;

    mutable std::mutex _mutex;
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
};

}  // namespace engine
