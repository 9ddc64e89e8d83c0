/*
 * Resolves resource names to full paths, reads and writes whole files, and turns property lists
 * into values and back. Reads by name go through fullPathForFilename, which tries the cache and
 * then lookUp; content writes end in writeBytesToFile. One mutex guards the root, the search
 * paths, the writable path and the cache. It is not recursive, so a method releases it before
 * calling another that locks. Changing the root or the search paths empties the cache, since an
 * old hit could now be wrong.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/Plist.h"
#include "engine/platform/WholeFile.h"

#ifndef CV_RESOURCE_DIR
#define CV_RESOURCE_DIR ""
#endif

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string withSlash(std::string path) {
    // An empty path stays empty: a slash would turn "no folder" into the file system root.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// $XDG_DATA_HOME/<program>/, else ~/.local/share/<program>/.
std::string defaultWritablePath() {
    std::string base;
    // Relative or empty values are skipped, so the next source is tried. With only HOME=/home/a
    // set and a program called game, the result is /home/a/.local/share/game/.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home == '/') base = std::string(home) + "/.local/share";
    else base = fs::temp_directory_path().string();
    std::error_code error;
    std::string program = fs::read_symlink("/proc/self/exe", error).filename().string();
    if (program.empty()) program = "engine";
    return withSlash(base) + program + "/";
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts as one.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool readWhole(const std::string& path, std::vector<unsigned char>& out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    struct stat info {};
    // Opening a folder for reading can succeed, so the type is checked on the open file, which is
    // also the one whose size is used.
    if (::fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return false;
    }
    out.resize(static_cast<size_t>(info.st_size));
    // An empty file skips fread and succeeds with zero bytes. A file that shrinks after fstat
    // gives a short count and fails, and the partial bytes are dropped.
    const size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), file);
    const bool ok = got == out.size() && !std::ferror(file);
    std::fclose(file);
    if (!ok) out.clear();
    return ok;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset() {
    std::lock_guard lock(_mutex);
    _resourceRoot = withSlash(CV_RESOURCE_DIR);
    _searchPaths.clear();
    _writablePath = defaultWritablePath();
    _fullPathCache.clear();
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard lock(_mutex);
    _resourceRoot = withSlash(path);
    _fullPathCache.clear();
}

std::string FileUtils::getDefaultResourceRootPath() const {
    std::lock_guard lock(_mutex);
    return _resourceRoot;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(_mutex);
    _searchPaths = paths;
    _fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard lock(_mutex);
    _searchPaths.insert(front ? _searchPaths.begin() : _searchPaths.end(), path);
    _fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(_mutex);
    return _searchPaths;
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

// Caller holds the mutex.
std::string FileUtils::searchFolder(const std::string& searchPath) const {
    if (isAbsolutePath(searchPath)) return withSlash(searchPath);
    // Root /res/ and search path "hd" give /res/hd/; an empty search path gives the root itself.
    return _resourceRoot + withSlash(searchPath);
}

std::string FileUtils::lookUp(const std::string& filename, bool wantDirectory) const {
    std::vector<std::string> folders;
    {
        // The folder list is built under the lock and the disk is probed after it, so slow file
        // checks do not hold up other threads.
        std::lock_guard lock(_mutex);
        for (const std::string& searchPath : _searchPaths) folders.push_back(searchFolder(searchPath));
        // The root comes last unless a search path already names it; then it keeps that path's
        // place in the order.
        if (std::find(folders.begin(), folders.end(), _resourceRoot) == folders.end())
            folders.push_back(_resourceRoot);
    }
    for (const std::string& folder : folders) {
        const std::string candidate = folder + filename;
        // A match of the wrong kind does not end the search: a folder named like the wanted file
        // is passed over.
        if (wantDirectory ? isDirectory(candidate) : isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    // Returned without a look at the disk, so a non-empty result does not prove that the file
    // exists.
    if (isAbsolutePath(filename)) return filename;
    {
        std::lock_guard lock(_mutex);
        auto cached = _fullPathCache.find(filename);
        // A hit is not checked again: a file deleted since then still resolves until the cache is
        // emptied.
        if (cached != _fullPathCache.end()) return cached->second;
    }
    std::string found = lookUp(filename, false);
    // Misses are not stored, so a file created later is found on the next call.
    if (!found.empty()) {
        std::lock_guard lock(_mutex);
        _fullPathCache[filename] = found;
    }
    return found;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard lock(_mutex);
    _fullPathCache.clear();
}

void FileUtils::setWritablePath(const std::string& path) {
    std::error_code error;
    std::string absolute = path;
    if (!path.empty() && !isAbsolutePath(path)) absolute = fs::absolute(path, error).string();
    // Catches both an empty argument and a failed fs::absolute; the old writable path then stays.
    if (absolute.empty()) {
        log("\n## CVERROR::FileUtils::setWritablePath invalid path %s", path.c_str());
        return;
    }
    absolute = withSlash(absolute);
    createDirectory(absolute);
    std::lock_guard lock(_mutex);
    _writablePath = absolute;
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard lock(_mutex);
        path = _writablePath;
    }
    // The folder may have been deleted or never made, so each call tries to put it back first.
    if (!isDirectory(path)) createDirectory(path);
    return path;
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    std::vector<unsigned char> bytes;
    if (path.empty() || !readWhole(path, bytes)) {
        log("\n## CVERROR::FileUtils::getDataFromFile can not read %s", filename.c_str());
        return Data();
    }
    return Data(std::move(bytes));
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const Data data = getDataFromFile(filename);
    // An empty file and a failed read both give an empty string; only the failed one has been
    // logged.
    if (data.isNull()) return {};
    return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& path) const {
    return writeBytesToFile(content.data(), content.size(), path);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& path) const {
    return writeBytesToFile(data.getBytes(), data.getSize(), path);
}

bool FileUtils::writeBytesToFile(const void* bytes, size_t size, const std::string& path) const {
    // A trailing slash names a folder, not a file. Null bytes are accepted with size 0, which is
    // what an empty Data passes.
    if (path.empty() || path.back() == '/' || (!bytes && size > 0)) {
        log("\n## CVERROR::FileUtils::writeDataToFile invalid path or data %s", path.c_str());
        return false;
    }
    struct stat existing {};
    // A file being replaced passes on its own permission bits, a new one gets 0644. The mask drops
    // the file type bits from st_mode.
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    if (!WholeFile::writeBytes(path, bytes, size, WholeFile::Temporary::Random, mode)) {
        log("\n## CVERROR::FileUtils::writeDataToFile can not write file %s (%s)", path.c_str(),
            std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    if (filename.empty()) return false;
    // Absolute names need their own test, because fullPathForFilename passes them through
    // unchecked.
    if (isAbsolutePath(filename)) return isRegularFile(filename);
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    if (isAbsolutePath(dirPath)) return isDirectory(dirPath);
    // Folder look-ups go round the cache, which holds files only.
    return !lookUp(dirPath, true).empty();
}

bool FileUtils::removeFile(const std::string& path) const {
    // unlink takes files and links but not folders; for a link, the target stays.
    if (::unlink(path.c_str()) == 0) return true;
    log("\n## CVERROR::FileUtils::removeFile can not remove %s (%s)", path.c_str(), std::strerror(errno));
    return false;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code error;
    fs::create_directories(path, error);
    // The disk decides, not the error code, so a folder that existed before or that another thread
    // just made counts as success.
    if (isDirectory(path)) return true;
    log("\n## CVERROR::FileUtils::createDirectory can not create %s (%s)", path.c_str(),
        error.message().c_str());
    return false;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
    // rename replaces an existing target file and fails when the two paths are on different file
    // systems.
    if (::rename(oldPath.c_str(), newPath.c_str()) == 0) return true;
    log("\n## CVERROR::FileUtils::renameFile can not rename %s to %s (%s)", oldPath.c_str(), newPath.c_str(),
        std::strerror(errno));
    return false;
}

long long FileUtils::getFileSize(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<long long>(info.st_size);
}

std::vector<std::string> FileUtils::listFiles(const std::string& dirPath) const {
    std::vector<std::string> names;
    const std::string folder = isAbsolutePath(dirPath) ? dirPath : lookUp(dirPath, true);
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (folder.empty() || error) {
        log("\n## CVERROR::FileUtils::listFiles can not list %s", dirPath.c_str());
        return names;
    }
    // An error part-way ends the listing, and the names gathered so far are still returned.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        std::string name = it->path().filename().string();
        if (it->is_directory(error)) name += '/';
        names.push_back(std::move(name));
    }
    // Byte order with the slash taking part: "a.txt" comes before the folder "a/".
    std::sort(names.begin(), names.end());
    return names;
}

// Null covers both an unreadable and a malformed file and is already logged, so callers log only a
// wrong root type. The operation is the public method's name for those messages.
Value FileUtils::readPlist(const std::string& filename, const char* operation) const {
    const std::string path = fullPathForFilename(filename);
    std::vector<unsigned char> bytes;
    if (path.empty() || !readWhole(path, bytes)) {
        log("\n## CVERROR::FileUtils::%s can not read %s", operation, filename.c_str());
        return Value();
    }
    Value root = plist::parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (root.isNull()) log("\n## CVERROR::FileUtils::%s malformed plist %s", operation, filename.c_str());
    return root;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    Value root = readPlist(filename, "getValueMapFromFile");
    if (root.getType() == Value::Type::MAP) return std::move(root.asValueMap());
    if (!root.isNull()) log("\n## CVERROR::FileUtils::getValueMapFromFile not a dictionary %s", filename.c_str());
    return {};
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    Value root = readPlist(filename, "getValueVectorFromFile");
    if (root.getType() == Value::Type::VECTOR) return std::move(root.asValueVector());
    if (!root.isNull()) log("\n## CVERROR::FileUtils::getValueVectorFromFile not an array %s", filename.c_str());
    return {};
}

ValueMap FileUtils::getValueMapFromData(const char* bytes, size_t size) const {
    Value root = plist::parse(bytes, size);
    if (root.getType() == Value::Type::MAP) return std::move(root.asValueMap());
    // Malformed bytes and a root of another type share this one message.
    log("\n## CVERROR::FileUtils::getValueMapFromData not a dictionary plist");
    return {};
}

bool FileUtils::writeToFile(const ValueMap& dict, const std::string& path) const {
    return writeStringToFile(plist::toXml(Value(dict)), path);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& path) const {
    return writeStringToFile(plist::toXml(Value(vector)), path);
}

}  // namespace engine
