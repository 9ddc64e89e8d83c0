#include "letters/CVSvgManager.h"

#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"

void CVSvgManager::clearAndLoad(const std::string& listPath) {
    _files.clear();
    if (!CVFileHelper::fileExistAtPath(listPath)) return;
    std::string list = CVFileHelper::readStringFile(listPath);
    for (const std::string& line : CVHelp::split(list, "\n")) {
        if (line.empty() || _files.count(line)) continue;
        std::string full = CVFileHelper::pathForFileAndInUserDir(line, false);
        if (!CVFileHelper::fileExistAtPath(full)) continue;
        _files.emplace(line, CVFileHelper::readFile(full));
    }
}

engine::Data CVSvgManager::getDataFromFileName(const std::string& path) {
    std::string full = CVFileHelper::pathForFileAndInUserDir(path, false);
    if (!CVFileHelper::fileExistAtPath(full)) return {};
    auto found = _files.find(path);
    if (found != _files.end()) return found->second;
    engine::Data bytes = CVFileHelper::readFile(full);
    _files.emplace(path, bytes);
    return bytes;
}

std::vector<std::string> CVSvgManager::cachedFileNames() const {
    std::vector<std::string> names;
    names.reserve(_files.size());
    for (const auto& entry : _files) names.push_back(entry.first);
    return names;
}
