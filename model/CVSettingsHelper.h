#pragma once

#include <string>

#include "engine/base/Value.h"

// The app-settings files: the schema "settings/CVSettings.plist" with its child
// panes, the flat defaults "settings/CVSettings-defaultValues.plist", each
// user's "CVSettings%i.plist" and the live copy "CVSettingsCurrent.plist".
class CVSettingsHelper {
public:
    static std::string bundleFlatSettingsPath();
    static std::string bundleCVSettingsFilePath();
    static std::string currentUserCVSettingsFilePath();
    static std::string userCVSettingsFilePath(unsigned id);
    // The resource "settings/<name>.plist" (logged when missing, returned anyway).
    static std::string bundlePathForPlist(const std::string& name);

    static engine::ValueMap valueMapFromFlat();
    static engine::ValueMap valueMapFromStructure(bool collect);
    // The defaults a schema declares: with collect its own keys, always the
    // keys of its child panes (any depth); the first declaration wins.
    static engine::ValueMap defaultFromStructurePath(const std::string& path, bool collect);
    // The keys of the child panes with their flat defaults.
    static engine::ValueMap stepByStepDefaultValues();

    // Creates or repairs that user's settings file from the flat defaults.
    static void initSystem(int userId);
    static void checkAndCorrectExistingUserValues(const std::string& userPath, bool overwrite);
    // Copies the user's file over the live copy (when it holds any key);
    // false when nothing was copied.
    static bool doUpdateSettingFileWithUser(int userId);
    static engine::ValueMap currentPlistValues();
    // Every key of a is in b (with equal values / same types when asked).
    static bool compareValueMaps(const engine::ValueMap& a, const engine::ValueMap& b, bool compareValues,
                                 bool compareTypes);
    static void debugFlatKey(const std::string& key, const std::string& path);
    static void flatVersusStructCheck() {}
};
