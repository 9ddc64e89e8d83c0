/*
 * Loads a language into one table of texts and looks them up by key. loadLanguage empties the
 * table, checks the code and reads up to two JSON files through loadFile, whose result tells
 * whether to go on. Lookups cannot fail: without an entry they give the fallback or the key
 * itself, so an empty table still yields texts.
 */
#include "platform/CVLocalization.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "platform/CVHelp.h"

namespace {
// The code becomes part of a file name: letters, digits, "-" and "_" only.
bool isSafeCode(const std::string& code) {
    // One to sixteen characters. As "/" and "." are refused below, the code cannot lead out of the
    // "lang/" folder.
    if (code.empty() || code.size() > 16) return false;
    for (char c : code) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

void CVLocalization::loadLanguage(const std::string& isoCode) {
    _table.clear();
    if (!isSafeCode(isoCode)) {
        engine::log("\n## CVERROR::CVLocalization::loadLanguage invalid language code (%s)", isoCode.c_str());
        return;
    }
    // The order sets the priority: the first file's entries win. A parse error here skips the
    // second file and leaves the table empty.
    if (!loadFile("lang/" + isoCode + ".json")) return;
    loadFile("lang/com." + isoCode + ".json");
}

bool CVLocalization::loadFile(const std::string& name) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    if (path.empty() || !files->isFileExist(path)) {
        engine::log("\n## CVERROR::CVLocalization::loadLanguage file does not exist at path");
        CVHelp::logPath(path);
        // A missing file is no reason to stop: true lets loadLanguage try the next one.
        return true;
    }
    const std::string text = files->getStringFromFile(path);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        engine::log("\n## ERROR::CVLocalizationread json file %s failed because of %d", name.c_str(),
                    static_cast<int>(document.GetParseError()));
        return false;
    }
    if (!document.IsObject()) {
        engine::log("\n## CVERROR::CVLocalization::loadLanguage %s is not a JSON object", name.c_str());
        return true;
    }
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        if (!member->value.IsString()) continue;
        std::string key(member->name.GetString(), member->name.GetStringLength());
        std::string value(member->value.GetString(), member->value.GetStringLength());
        // An empty text counts as untranslated and shows the key. This entry also blocks a text
        // for the same key in the second file.
        if (CVHelp::stringEquals(value, "")) value = key;
        // emplace leaves an existing key alone, so the first text loaded for a key stays.
        _table.emplace(std::move(key), std::move(value));
    }
    return true;
}

std::string CVLocalization::getStringForKey(const std::string& key, const std::string& fallback) const {
    const auto it = _table.find(key);
    if (it != _table.end()) return it->second;
    return fallback.empty() ? key : fallback;
}

std::string CVLocalization::getString(const std::string& key, const std::string& fallback) {
    return shared()->getStringForKey(key, fallback);
}
