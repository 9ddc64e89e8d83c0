/*
 * Cuts file names and paths apart as plain text, and reads, writes and deletes small property list
 * files through FileUtils. The two path helpers take their separator from
 * CVFileHelper::folderSeparator, while hasKeyInFile and removeFileSafely test that the file exists
 * first, so a missing file gives false.
 */
#include "engine/platform/FileUtils.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"

using engine::FileUtils;

// The last dot decides: "a.tar.gz" gives "a.tar".
std::string CVHelp::removeExtension(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

// "a.tar.gz" gives "gz"; a name with no dot comes back whole, not empty.
std::string CVHelp::getExtension(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(dot + 1);
}

std::string CVHelp::fileNameFromPath(const std::string& path) {
    const std::string separator = CVFileHelper::folderSeparator();
    const size_t last = path.rfind(separator);
    // Skips the full length of the separator, so one longer than a single character works too.
    return last == std::string::npos ? path : path.substr(last + separator.size());
}

std::string CVHelp::addSlashToPath(const std::string& path) {
    const std::string separator = CVFileHelper::folderSeparator();
    // The length test must come first: on a path shorter than the separator the unsigned
    // subtraction would wrap round.
    const bool ends = path.size() >= separator.size() &&
                      path.compare(path.size() - separator.size(), separator.size(), separator) == 0;
    return ends ? path : path + separator;
}

bool CVHelp::hasKeyInFile(const std::string& key, const std::string& plistPath) {
    if (!FileUtils::getInstance()->isFileExist(plistPath)) return false;
    const engine::ValueMap map = FileUtils::getInstance()->getValueMapFromFile(plistPath);
    return map.count(key) > 0;
}

bool CVHelp::saveKeyInFile(const std::string& key, const std::string& plistPath) {
    engine::ValueMap map;
    map[key] = engine::Value(true);
    return FileUtils::getInstance()->writeToFile(map, plistPath);
}

bool CVHelp::removeFileSafely(const std::string& path) {
    if (!FileUtils::getInstance()->isFileExist(path)) return false;
    return FileUtils::getInstance()->removeFile(path);
}
