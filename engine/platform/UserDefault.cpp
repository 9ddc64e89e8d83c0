/*
 * Holds settings in a map that is read from the property list on first use and written back on
 * request. Reads and writes of a key take the mutex, then call loadIfNeeded. A changed value marks
 * the map dirty, flush writes only a loaded and dirty map, and reset returns to the unloaded
 * state.
 */
#include "engine/platform/UserDefault.h"

#include "engine/platform/FileUtils.h"

namespace engine {

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::getFilePath() const { return FileUtils::getInstance()->getWritablePath() + fileName(); }

// Caller holds the mutex.
void UserDefault::loadIfNeeded() {
    if (_loaded) return;
    // Set before reading, so a missing file counts as loaded with an empty map and is not looked
    // for on each access.
    _loaded = true;
    _dirty = false;
    const std::string path = getFilePath();
    FileUtils* files = FileUtils::getInstance();
    _values = files->isFileExist(path) ? files->getValueMapFromFile(path) : ValueMap();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard lock(_mutex);
    loadIfNeeded();
    auto it = _values.find(key);
    // A null entry counts as absent and gives the default.
    return it == _values.end() || it->second.isNull() ? defaultValue : it->second.asBool();
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard lock(_mutex);
    loadIfNeeded();
    auto it = _values.find(key);
    // The type must match too: a stored integer 1 is replaced by true. An unchanged boolean leaves
    // the map clean, so flush has nothing to write.
    if (it != _values.end() && it->second.getType() == Value::Type::BOOLEAN && it->second.asBool() == value) return;
    _values[key] = Value(value);
    _dirty = true;
}

bool UserDefault::flush() {
    std::lock_guard lock(_mutex);
    if (!_loaded || !_dirty) return true;
    // A failed write leaves the map dirty, so the next flush tries again.
    if (!FileUtils::getInstance()->writeToFile(_values, getFilePath())) return false;
    _dirty = false;
    return true;
}

void UserDefault::reset() {
    std::lock_guard lock(_mutex);
    // Changes not yet flushed are dropped.
    _values.clear();
    _loaded = false;
    _dirty = false;
}

}  // namespace engine
