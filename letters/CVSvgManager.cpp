/*
 * Holds two maps under the same key, the model path: the bytes of each file and one thumbnail
 * drawn from them. A load empties both maps but refills only the bytes; getDataFromFileName adds
 * further files at first use. Both thumbnail methods go through holds, so a picture is stored or
 * handed out only while the caller's bytes equal the cached ones, and the file has to be cached
 * before its thumbnail can be kept.
 */
#include "letters/CVSvgManager.h"

#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"

void CVSvgManager::clearAndLoad(const std::string& listPath) {
    _files.clear();
    _thumbnails.clear();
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
    // The file test comes before the cache lookup, so a file that has gone since it was read gives
    // empty data although its bytes are still in the map.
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

bool CVSvgManager::holds(const std::string& path, const engine::Data& bytes) const {
    auto found = _files.find(path);
    return found != _files.end() && found->second == bytes;
}

engine::Texture2D* CVSvgManager::getThumbnail(const std::string& path, const engine::Data& bytes,
                                              const ThumbnailLook& look) const {
    auto found = _thumbnails.find(path);
    if (found == _thumbnails.end() || found->second.look != look || !holds(path, bytes)) return nullptr;
    // The map's entry keeps the reference; the next clearAndLoad, or a keepThumbnail for the same
    // path, drops it.
    return found->second.texture.get();
}

void CVSvgManager::keepThumbnail(const std::string& path, const engine::Data& bytes, const ThumbnailLook& look,
                                 engine::Texture2D* texture) {
    if (!texture || !holds(path, bytes)) return;
    _thumbnails[path] = Thumbnail{look, texture};
}
