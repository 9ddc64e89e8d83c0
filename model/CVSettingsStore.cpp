/*
 * Keeps one plist in memory as a map, answers typed reads from it and writes it back whole on
 * request. Reads go through find, which logs a miss and lets the caller fall back to its default.
 * Changes stay in _values until synchronize writes them and runs the change handler, which is
 * shared by the whole process and not held per store.
 */
#include "model/CVSettingsStore.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "platform/AppMapper.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"

namespace {

// The edition's settings-change hook: the model re-reads the app settings.
void reloadAppSettings() { AppMapper::onCVSettingsChange(); }

// The function-local static is built on first use, so the handler exists whenever a store or a
// setter asks for it.
std::function<void()>& changedHandler() {
    static std::function<void()> handler = reloadAppSettings;
    return handler;
}

}  // namespace

CVSettingsStore* CVSettingsStore::create(const std::string& path) {
    return engine::createWith<CVSettingsStore>([&](CVSettingsStore* store) { return store->initWithPath(path); });
}

bool CVSettingsStore::initWithPath(const std::string& path) {
    _path = path;
    // The whole map is written back at synchronize(): an unreadable file goes aside first.
    CVFileHelper::keepUnreadablePlistAside(path);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A missing file starts an empty store instead of failing; the first successful synchronize
    // then creates it.
    _values = files->isFileExist(path) ? files->getValueMapFromFile(path) : engine::ValueMap();
    CVHelp::logPath(path);
    return true;
}

// The pointer refers into _values, so it must not be kept across a change to the map. The
// operation text only names the caller in the log.
const engine::Value* CVSettingsStore::find(const std::string& key, const char* operation) const {
    auto found = _values.find(key);
    if (found != _values.end()) return &found->second;
    engine::log("\n## CVERROR::CVSettingsStore::%s key not found: %s", operation, key.c_str());
    return nullptr;
}

std::string CVSettingsStore::stringForKey(const std::string& key, const std::string& defaultValue) const {
    const engine::Value* value = find(key, "stringForKey");
    return value ? value->asString() : defaultValue;
}

bool CVSettingsStore::boolForKey(const std::string& key, bool defaultValue) const {
    const engine::Value* value = find(key, "boolForKey");
    return value ? value->asBool() : defaultValue;
}

int CVSettingsStore::integerForKey(const std::string& key, int defaultValue) const {
    const engine::Value* value = find(key, "integerForKey");
    return value ? value->asInt() : defaultValue;
}

void CVSettingsStore::setStringAndForKey(const std::string& value, const std::string& key) {
    const engine::Value text(value);
    auto found = _values.find(key);
    // The existing entry decides the kind: with integer 3 stored, the text "12" becomes integer
    // 12, so later typed reads and the written file keep that kind.
    const engine::Value::Type type = found == _values.end() ? engine::Value::Type::NONE : found->second.getType();
    switch (type) {
        case engine::Value::Type::INTEGER: _values[key] = text.asInt(); break;
        case engine::Value::Type::FLOAT: _values[key] = text.asFloat(); break;
        case engine::Value::Type::BOOLEAN: _values[key] = text.asBool(); break;
        // Covers a missing key, which counts as NONE, and also replaces an entry of any other kind
        // with the string.
        default: _values[key] = text; break;
    }
}

bool CVSettingsStore::synchronize() {
    // The write comes before the handler so that a handler re-reading the file sees the new
    // values.
    const bool written = engine::FileUtils::getInstance()->writeToFile(_values, _path);
    if (!written) engine::log("\n## CVERROR::CVSettingsStore::synchronize can not write %s", _path.c_str());
    const std::function<void()> handler = changedHandler();  // a copy: the handler may replace itself
    if (handler) handler();
    return written;
}

void CVSettingsStore::setSettingsChangedHandler(std::function<void()> handler) {
    // An empty function is swapped for the default here, so the stored handler is not left empty
    // by this call.
    changedHandler() = handler ? std::move(handler) : std::function<void()>(reloadAppSettings);
}
