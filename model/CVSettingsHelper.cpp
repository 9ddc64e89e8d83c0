/*
 * Builds settings maps from the bundled plists and writes the per-user and live files. Defaults
 * come by two routes, a flat plist and a schema walked recursively through its child panes;
 * stepByStepDefaultValues joins them, with keys from the schema and values from the flat file.
 * checkAndCorrectExistingUserValues creates a user's file or synchronises it, and
 * doUpdateSettingFileWithUser copies it over the live file that currentPlistValues reads. That
 * copy needs a user file with at least one key, so initSystem has to come first for a new user.
 * The class holds no state of its own.
 */
#include "model/CVSettingsHelper.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"

namespace {

const char* const kSettingsFolder = "settings";

// An empty path and a missing file both give an empty map, so callers cannot tell them from a
// plist without keys.
engine::ValueMap readPlist(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    return !path.empty() && files->isFileExist(path) ? files->getValueMapFromFile(path) : engine::ValueMap();
}

bool hasKey(const engine::ValueMap& map, const char* key) { return map.find(key) != map.end(); }

std::string textOf(const engine::ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found == map.end() ? std::string() : found->second.asString();
}

void insertMissing(engine::ValueMap& into, const engine::ValueMap& from) {
    // emplace leaves a key that is already there untouched, which is what lets the first
    // declaration win when panes are merged.
    for (const auto& [key, value] : from) into.emplace(key, value);
}

}  // namespace

std::string CVSettingsHelper::bundleFlatSettingsPath() { return bundlePathForPlist("CVSettings-defaultValues"); }

std::string CVSettingsHelper::bundleCVSettingsFilePath() { return bundlePathForPlist("CVSettings"); }

std::string CVSettingsHelper::currentUserCVSettingsFilePath() {
    return CVFileHelper::userPathForFile("CVSettingsCurrent.plist");
}

std::string CVSettingsHelper::userCVSettingsFilePath(unsigned id) {
    return CVFileHelper::userPathForFile(engine::format("CVSettings%i.plist", static_cast<int>(id)));
}

std::string CVSettingsHelper::bundlePathForPlist(const std::string& name) {
    const std::string path =
        CVFileHelper::pathForFileAndInUserDir(engine::format("%s/%s.plist", kSettingsFolder, name.c_str()), false);
    if (!CVFileHelper::fileExistAtPath(path)) {
        engine::log("  > \n## CVERROR::CVSettingsHelper::bundlePathForPlist: file not found");
        CVHelp::logPath(path);
    }
    // Returned even when the file is missing; readPlist then yields an empty map and the schema
    // walk ends with its own log line.
    return path;
}

engine::ValueMap CVSettingsHelper::valueMapFromFlat() {
    return CVFileHelper::defaultFromFlatFilePath(bundleFlatSettingsPath());
}

engine::ValueMap CVSettingsHelper::valueMapFromStructure(bool collect) {
    return defaultFromStructurePath(bundleCVSettingsFilePath(), collect);
}

namespace {
// Child panes nest a few levels at most; a schema that names itself stops here.
constexpr int kMaxPaneDepth = 8;
// Declared ahead so the public method can start the walk at depth 0. Both unnamed blocks are the
// same namespace within this file, so the definition below is this function.
engine::ValueMap defaultsOfSchema(const std::string& path, bool collect, int depth);
}  // namespace

engine::ValueMap CVSettingsHelper::defaultFromStructurePath(const std::string& path, bool collect) {
    return defaultsOfSchema(path, collect, 0);
}

namespace {

engine::ValueMap defaultsOfSchema(const std::string& path, bool collect, int depth) {
    engine::ValueMap result;
    // Kept as a local for the whole walk, because the entries below are references into it and
    // must survive the recursive calls.
    const engine::ValueMap schema = readPlist(path);
    auto specifiers = schema.find("PreferenceSpecifiers");
    if (specifiers == schema.end()) {
        engine::log("\n## ERROR:: defaultFromStructurePath has no specifiers !!");
        return result;
    }
    if (specifiers->second.getType() != engine::Value::Type::VECTOR || specifiers->second.asValueVector().empty()) {
        engine::log("\n## ERROR: specifier list is empty !!");
        return result;
    }
    for (const engine::Value& value : specifiers->second.asValueVector()) {
        if (value.getType() != engine::Value::Type::MAP) {
            engine::log("  > not map continue getType not map");
            continue;
        }
        const engine::ValueMap& entry = value.asValueMap();
        // An entry that has a key but no default is left out of the result. emplace keeps what is
        // there, so a child pane listed before an entry with the same key supplies the value.
        if (collect && hasKey(entry, "Key") && hasKey(entry, "DefaultValue")) {
            result.emplace(textOf(entry, "Key"), entry.at("DefaultValue"));
        }
        const std::string file = textOf(entry, "File");
        // A pane is followed only when it names a file and no view controller class; the class key
        // alone, whatever its value, keeps the pane's settings out.
        if (textOf(entry, "Type") == "PSChildPaneSpecifier" && !file.empty() &&
            !hasKey(entry, "CVViewControllerClass")) {
            // The top schema has depth 0, so panes are read at depths 1 to 8 and one named at
            // depth 8 is skipped. A schema naming itself once is thus read nine times. Only that
            // pane is dropped; the remaining entries are still handled.
            if (depth >= kMaxPaneDepth) {
                engine::log("\n## CVERROR::CVSettingsHelper::defaultFromStructurePath child panes nested too deep: %s",
                            file.c_str());
                continue;
            }
            // collect is true from here down, whatever the caller passed. With false at the top, a
            // key A of the top schema is left out while a key B of its child pane is collected.
            insertMissing(result, defaultsOfSchema(CVSettingsHelper::bundlePathForPlist(file), true, depth + 1));
        }
    }
    return result;
}

}  // namespace

engine::ValueMap CVSettingsHelper::stepByStepDefaultValues() {
    // With false the top schema's own keys stay out, leaving only those of the child panes.
    engine::ValueMap values = valueMapFromStructure(false);
    const engine::ValueMap flat = valueMapFromFlat();
    for (auto& [key, value] : values) {
        auto found = flat.find(key);
        // The schema's default is always replaced. If a pane declares 2 and the flat file holds 5,
        // the result is 5; if the flat file lacks the key, it stays in the map with a
        // default-constructed Value.
        value = found == flat.end() ? engine::Value() : found->second;
    }
    return values;
}

void CVSettingsHelper::initSystem(int userId) {
    // The id is turned back into an int when the file name is formatted, so -1 becomes
    // "CVSettings-1.plist" and not a large positive number.
    checkAndCorrectExistingUserValues(userCVSettingsFilePath(static_cast<unsigned>(userId)), false);
}

void CVSettingsHelper::checkAndCorrectExistingUserValues(const std::string& userPath, bool overwrite) {
    const std::string flatPath = bundleFlatSettingsPath();
    const engine::ValueMap defaults = CVFileHelper::defaultFromFlatFilePath(flatPath);
    if (defaults.empty()) {
        engine::log("  > \n## CVERROR::CVSettingsHelper::checkAndCorrectExistingUserValues: NO DEFAULT VALUES !!");
    }
    // Comes before the existence test, so that the choice between synchronising and writing anew
    // rests on what this call leaves at the path.
    CVFileHelper::keepUnreadablePlistAside(userPath);
    if (CVFileHelper::fileExistAtPath(userPath)) {
        // Works from the flat file's path; the map read above is written only when the user has no
        // file yet.
        CVFileHelper::valueMapSynchronize(flatPath, userPath, overwrite);
        return;
    }
    if (!engine::FileUtils::getInstance()->writeToFile(defaults, userPath)) {
        // The second branch covers a write that reported success without the file being there
        // afterwards.
        engine::log("  > \n## CVERROR::CVSettingsHelper::checkAndCorrectExistingUserValues: error trying to copy file !!!");
    } else if (!CVFileHelper::fileExistAtPath(userPath)) {
        engine::log("  > \n## CVERROR::\n## CVERROR::CVERROR: user file should be here !!!! %s", userPath.c_str());
    }
}

bool CVSettingsHelper::doUpdateSettingFileWithUser(int userId) {
    const engine::ValueMap user = readPlist(userCVSettingsFilePath(static_cast<unsigned>(userId)));
    // Leaves before the live file is touched, so a user without a file or without keys does not
    // wipe the values in use.
    if (user.empty()) {
        engine::log("NO USER VALUE : NO COPY TO CURRENT");
        return false;
    }
    const std::string current = currentUserCVSettingsFilePath();
    // Has to precede the write, which replaces whatever is at that path.
    CVFileHelper::keepUnreadablePlistAside(current);
    if (!engine::FileUtils::getInstance()->writeToFile(user, current)) {
        engine::log("\n## CVERROR::CVSettingsHelper::doUpdateSettingFileWithUser: current file not copied !!! %s",
                    current.c_str());
        return false;
    }
    return true;
}

engine::ValueMap CVSettingsHelper::currentPlistValues() {
    const std::string path = currentUserCVSettingsFilePath();
    if (!CVFileHelper::fileExistAtPath(path)) {
        engine::log("  > CVSettingsHelper::currentPlistValues: file does not exist **** Fatal error ??");
    }
    return readPlist(path);
}

// The test runs one way only: keys found just in b are ignored, and an empty a matches everything.
// With a = {x: 1} and b = {x: 1, y: 2} it is true, with the two swapped it is false. With both
// flags off only the keys count.
bool CVSettingsHelper::compareValueMaps(const engine::ValueMap& a, const engine::ValueMap& b, bool compareValues,
                                        bool compareTypes) {
    for (const auto& [key, value] : a) {
        auto found = b.find(key);
        if (found == b.end()) return false;
        if (compareValues && found->second != value) return false;
        if (compareTypes && found->second.getType() != value.getType()) return false;
    }
    return true;
}

void CVSettingsHelper::debugFlatKey(const std::string& key, const std::string& path) {
    // A missing file reads as an empty map, so the key is then logged as absent too.
    if (!hasKey(readPlist(path), key.c_str())) {
        engine::log("CVSettingsHelper::debugFlatKey: key %s not exists", key.c_str());
    }
}
