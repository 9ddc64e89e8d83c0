// Start-up in two parts, the users-and-reports delegate, the app settings
// mirrored from the live settings copy and the start counter.
#include <array>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "model/CVSettingsHelper.h"
#include "model/TracingModel.h"
#include "platform/AppHelper.h"
#include "platform/AppMapper.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/LocalizationHelper.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesReports.h"
#include "tracing/WordTracingLayer.h"

namespace {

// Set once adoptDeviceLanguage has run. From then on start-up uses the language in the settings
// and leaves the user's choice alone.
constexpr const char* kLanguageAdoptedKey = "HAS_LANGUAGE_AUTOMATICALLY_SELECTED";

// Keys every reload looks for; "TraceEndOfIJTAfter" is added in cursive styles.
constexpr std::array<const char*, 22> kReloadKeys = {
    "GameTimeLimit",      "SameScaleForEachLetter", "SoundWhenTracing",  "SoundKeyPointWhenTracing",
    "SoundGame",          "BackgroundMusicOnPages", "SoundWhenTracingModel", "FontStyle",
    "BiggerMargins",      "HandColor",              "ComplexParentalGate", "ChildLockSettings",
    "Language",           "LeftHanded",             "GreenStartArrow",   "BackgroundColor",
    "AnimationsMatchLetters", "MenuAnimation",      "GoNextLetterAfterTimeLimit", "AnimateDotModel",
    "RepeatModelTracing", "AddSeyesGuidelines",
};

std::string userSettingsPath(int id) { return CVSettingsHelper::userCVSettingsFilePath(static_cast<unsigned>(id)); }

// The platform layer asks the model for the language, the style kind and the
// background-music flag through these sources.
void installModelSources() {
    // The sources capture nothing and ask the shared model at each call, so a later change of
    // language or style is seen without installing them again.
    LocalizationHelper::setLanguageSource([] { return TracingModel::shared()->getLanguage(); });
    LocalizationHelper::setCursiveSource([] { return TracingModel::shared()->isCursive(); });
    AppMapper::setBackgroundMusicSource([] { return TracingModel::shared()->backgroundMusicOnPages; });
}

// Replaces the target with a copy of the source. A failed copy leaves no
// stale file of an earlier user with the same id behind.
bool duplicateUserFile(const std::string& source, const std::string& target) {
    if (CVFileHelper::copyFileAsDataFromFullPath(source, target)) return true;
    if (CVFileHelper::fileExistAtPath(target)) engine::FileUtils::getInstance()->removeFile(target);
    return false;
}

}  // namespace

// Runs once per model; the flag is set at the very end. The sources are installed before any
// language is selected, and both language branches rely on the profiles and settings loaded before
// them.
void TracingModel::initFirstPart() {
    if (_firstPartDone) return;
    // What a crash mid-write left beside the user's files is never read.
    recoverUnfinishedImports();
    CVFileHelper::removeLeftoverTemporaryFiles(CVFileHelper::getWritablePath());
    installModelSources();
    // Profiles come before settings, because initCVUserSettings asks the users store for the
    // current id and would fall back to id 0 without it.
    initProfiles();
    initCVUserSettings();
    if (engine::UserDefault::getInstance()->getBoolForKey(kLanguageAdoptedKey, false)) {
        selectCurrentUserLanguage();
    } else {
        adoptDeviceLanguage();
    }
    _firstPartDone = true;
}

void TracingModel::initProfiles() {
    _usersFileJustCreated = false;
    // The old store is given up before the new one is made. If creation fails the pointer is null,
    // which is why the other methods test it and use id 0 or return false.
    if (_profilesReports) _profilesReports->release();
    _profilesReports = ProfilesReports::create(this);
    if (!_profilesReports) {
        engine::log("\n## CVERROR::TracingModel::initProfiles the users store cannot be created");
        return;
    }
    _profilesReports->retain();
    // The result says whether the users file was created by this load; adoptDeviceLanguage needs
    // it to name the first user. Activities follow, since they depend on the current user.
    _usersFileJustCreated = _profilesReports->loadUsers();
    _profilesReports->loadActivitiesForCurrentUser();
}

// The settings system is set up for the user and the settings file updated before
// updateModelWithSetting mirrors the values; mirroring earlier would show the state before the
// switch.
void TracingModel::initCVUserSettings() {
    const int id = _profilesReports ? _profilesReports->getCurrentUserId() : 0;
    CVSettingsHelper::initSystem(id);
    CVSettingsHelper::doUpdateSettingFileWithUser(id);
    updateModelWithSetting();
}

void TracingModel::selectCurrentUserLanguage() {
    LocalizationHelper::setLanguage(AppHelper::getLanguageIsoSuffix(getLanguage()));
}

void TracingModel::adoptDeviceLanguage() {
    std::string code = engine::Application::getCurrentLanguageCode();
    // A device language the app does not support becomes English, so the code looked up next is a
    // supported one or "en".
    if (!LocalizationHelper::isLanguageSupported(code)) code = "en";
    const PX_Language language = AppHelper::getLanguageFromIsoSuffix(code);
    updateLanguageInCVSettings(language);
    doUpdateCurrentUserFileWithSettingFile();
    // The language is switched before the name is fetched below, so "User 1" is looked up in the
    // adopted language.
    LocalizationHelper::setLanguage(AppHelper::getLanguageIsoSuffix(language));
    // The name is given only to the user of a freshly created users file; an existing user keeps
    // the name already stored.
    if (_usersFileJustCreated && _profilesReports) {
        const std::string firstName = CVLocalization::getString("User 1", "");
        _profilesReports->updateUserName(_profilesReports->getCurrentUser(), firstName);
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kLanguageAdoptedKey, true);
    // The flag is flushed at once. If that fails, the failure is only logged, and the next start
    // may adopt the device language again.
    if (!store->flush()) engine::log("\n## CVERROR::TracingModel::adoptDeviceLanguage the user defaults were not written");
    cvSettingsHasBeenUpdated();
}

// The tracing settings must be loaded before the counter is touched. A stored 4 becomes 5 and
// _sessionNumber is 5; without the key nothing is written here and _sessionNumber is 1.
void TracingModel::initSecondPart() {
    initWordLists();
    initTracingSettings();
    // Only a file that already counts starts is counted.
    if (CVHelp::valueMapHasKey(_tracingSettings, "sessionNumber")) {
        setTracingSettingInt("sessionNumber", CVHelp::intFromValueMap(_tracingSettings, "sessionNumber", 1) + 1);
    }
    _sessionNumber = CVHelp::intFromValueMap(_tracingSettings, "sessionNumber", 1);
}

// Drops the model's reference to the old layer and holds one to the new. The new layer belongs to
// no menu until layerPrepareWithMenu adds it. After a failure the pointer is null, and the
// forwards log and return their fallbacks.
void TracingModel::redoTracingLayer() {
    if (_tracingLayer) _tracingLayer->release();
    _tracingLayer = WordTracingLayer::create();
    if (_tracingLayer) {
        _tracingLayer->retain();
    } else {
        engine::log("\n## CVERROR::TracingModel::redoTracingLayer the tracing layer cannot be created");
    }
}

// Both arguments are ignored and the id is read from the users store, so the store must have
// switched to the user before this is called.
void TracingModel::userSelectedAndUserID(const std::string&, int) {
    initTracingSettings();
    const int id = _profilesReports ? _profilesReports->getCurrentUserId() : 0;
    CVSettingsHelper::initSystem(id);
    CVSettingsHelper::doUpdateSettingFileWithUser(id);
    updateModelWithSetting();
    if (_profilesReports) _profilesReports->loadActivitiesForCurrentUser();
    // Listeners are told after the settings and activities are loaded, so what they read from the
    // model belongs to the new user.
    notifyEvent(ModelEvent_UserSelected);
    notifyEvent(ModelEvent_SettingsReloaded);
    selectCurrentUserLanguage();
}

// A fromId of -1 copies the current user's settings and leaves the selection alone; any other
// value copies that user's and then selects the new one. With fromId 3 and newId 5, the files of 3
// are copied to 5 and user 5 is loaded.
void TracingModel::newUserCreated(const std::string& name, int newId, int fromId) {
    const bool select = fromId != -1;
    const int source = select ? fromId : (_profilesReports ? _profilesReports->getCurrentUserId() : 0);
    // A user has two settings files, one for tracing and one for the app. They are copied
    // independently, and a failed copy is logged without stopping the creation.
    if (!duplicateUserFile(CVFileHelper::userPathForFile(getTracingSettingsFileNameForUser(source)),
                           CVFileHelper::userPathForFile(getTracingSettingsFileNameForUser(newId)))) {
        engine::log("Error::TracingModel::newUserCreated when duplicating tracing settings %i to %i", source, newId);
    }
    if (!duplicateUserFile(userSettingsPath(source), userSettingsPath(newId))) {
        engine::log("Error::TracingModel::newUserCreated when duplicating CV tracing settings %i to %i", source, newId);
    }
    if (select) userSelectedAndUserID(name, newId);
}

bool TracingModel::loadUserAtIndex(int index) {
    if (!_profilesReports) {
        engine::log("\n## CVERROR::TracingModel::loadUserAtIndex no users store");
        return false;
    }
    // The list is held locally, so the range check and the name picked below refer to the same
    // users.
    const std::vector<std::string> users = _profilesReports->getUsers();
    if (index < 0 || index >= static_cast<int>(users.size())) {
        engine::log("\n## CVERROR::TracingModel::loadUserAtIndex index %i outside the %i users", index,
                    static_cast<int>(users.size()));
        return false;
    }
    _profilesReports->setCurrentUser(users[static_cast<size_t>(index)]);
    // The selection is saved before userSelectionUpdated, so the users file is written ahead of
    // whatever follows the switch. The true result means the index was valid; it does not report
    // on the save.
    _profilesReports->saveUsersToDisk();
    _profilesReports->userSelectionUpdated();
    return true;
}

bool TracingModel::deleteUser(const std::string& name) {
    if (!_profilesReports) return false;
    // The id is looked up while the user still exists, because the file paths below are built from
    // it and the name is gone from the store after the deletion.
    const std::string id = _profilesReports->getUserId(name);
    // When the store refuses, the method stops here and both settings files stay in place.
    if (!_profilesReports->deleteUser(name)) return false;
    // The store removed the reports; the user's settings go with them.
    const int userId = FromString<int>(id);
    for (const std::string& path : {CVSettingsHelper::userCVSettingsFilePath(static_cast<unsigned>(userId)),
                                    CVFileHelper::userPathForFile(getTracingSettingsFileNameForUser(userId))}) {
        if (CVFileHelper::fileExistAtPath(path)) engine::FileUtils::getInstance()->removeFile(path);
    }
    return true;
}

// Mirrors the live settings into the model's fields without writing any file. A missing key takes
// the default given here: true for the switches, 0 for the colours and 1 for the font style.
void TracingModel::updateModelWithSetting() {
    std::vector<std::string> keys(kReloadKeys.begin(), kReloadKeys.end());
    if (isCursive()) keys.emplace_back("TraceEndOfIJTAfter");

    // One snapshot serves all the reads, so the fields and the warnings below agree with each
    // other.
    const engine::ValueMap live = CVSettingsHelper::currentPlistValues();
    sameScaleForEachLetter = CVHelp::boolFromValueMap(live, "SameScaleForEachLetter", true);
    biggerMargins = CVHelp::boolFromValueMap(live, "BiggerMargins", true);
    soundGame = CVHelp::boolFromValueMap(live, "SoundGame", true);
    soundKeyPointWhenTracing = CVHelp::boolFromValueMap(live, "SoundKeyPointWhenTracing", true);
    soundWhenTracing = CVHelp::boolFromValueMap(live, "SoundWhenTracing", true);
    backgroundMusicOnPages = CVHelp::boolFromValueMap(live, "BackgroundMusicOnPages", true);
    soundWhenTracingModel = CVHelp::boolFromValueMap(live, "SoundWhenTracingModel", true);
    animateDotModel = CVHelp::boolFromValueMap(live, "AnimateDotModel", true);
    handColor = CVHelp::intFromValueMap(live, "HandColor", 0);
    soundLetterNameAndPhonics = CVHelp::boolFromValueMap(live, "SoundLetterNameAndPhonics", true);
    setFontStyle(static_cast<PX_FontStyle>(CVHelp::intFromValueMap(live, "FontStyle", 1)));
    // A missing "LeftHanded" reads as true, as it always has.
    leftHanded = CVHelp::boolFromValueMap(live, "LeftHanded", true);
    // Sent on every reload, even when the value is the same. Fields set further down, such as
    // backgroundColor, still hold their old values while listeners run.
    notifyEvent(ModelEvent_LeftHanded);
    backgroundColor = CVHelp::intFromValueMap(live, "BackgroundColor", 0);
    notifyEvent(ModelEvent_BackgroundColor);

    // This loop only logs, as the defaults are already in place. The list also covers keys that
    // are not mirrored above, such as "GameTimeLimit".
    for (const std::string& key : keys) {
        if (!CVHelp::valueMapHasKey(live, key)) {
            engine::log("Warning: cv settings not found in currentPlistValues: %s ! ! ! ! ! !", key.c_str());
        }
    }
}

// Call this after the live settings change. The reload event comes last, when the fields, the
// user's file and the language have all been brought up to date.
void TracingModel::cvSettingsHasBeenUpdated() {
    updateModelWithSetting();
    copyCVUserSettingsFromBundle();
    selectCurrentUserLanguage();
    notifyEvent(ModelEvent_SettingsReloaded);
}

// The live file is corrected before it is copied, so the user's own file is written after the
// correction. The result reports the copy alone.
bool TracingModel::copyCVUserSettingsFromBundle() {
    CVSettingsHelper::checkAndCorrectExistingUserValues(CVSettingsHelper::currentUserCVSettingsFilePath(), false);
    return doUpdateCurrentUserFileWithSettingFile();
}

bool TracingModel::doUpdateCurrentUserFileWithSettingFile() {
    const int id = _profilesReports ? _profilesReports->getCurrentUserId() : 0;
    const std::string path = userSettingsPath(id);
    if (engine::FileUtils::getInstance()->writeToFile(CVSettingsHelper::currentPlistValues(), path)) return true;
    engine::log("\n## CVERROR::TracingModel::doUpdateCurrentUserFileWithSettingFile cannot write %s", path.c_str());
    return false;
}

// The language is stored as its enum number, so reordering PX_Language would change the meaning of
// files already saved.
bool TracingModel::updateLanguageInCVSettings(PX_Language language) {
    engine::ValueMap live = CVSettingsHelper::currentPlistValues();
    live["Language"] = engine::Value(static_cast<int>(language));
    const std::string path = CVSettingsHelper::currentUserCVSettingsFilePath();
    bool written = engine::FileUtils::getInstance()->writeToFile(live, path);
    if (!written) engine::log("\n## CVERROR::TracingModel::updateLanguageInCVSettings cannot write %s", path.c_str());
    // The user's file is written first in the expression, so it is attempted even when the live
    // file failed. The result is true only if both writes succeeded.
    return doUpdateCurrentUserFileWithSettingFile() && written;
}

// Both conditions must hold: the alert flag is set and this is at least the fifth counted start,
// since 4 still gives false.
bool TracingModel::shouldHaveRateButton() {
    return getBoolInternalTracingSetting("gotRateAlertOneTime") && _sessionNumber > 4;
}

bool TracingModel::shouldHaveNewFeatures() {
    // The first start returns before the marker is written, so the announcement is still available
    // on a later start.
    if (_sessionNumber < 2) return false;
    if (CVHelp::stringFromValueMap(_tracingSettings, "lastVersionNewFeatures", "") == "3.0.0") return false;
    // Asking uses up the answer: the version is recorded before true is returned, so the caller
    // must show the new features then. Session 2 without the marker gives true, and once it is
    // stored later calls give false.
    setTracingSettingString("lastVersionNewFeatures", "3.0.0");
    return true;
}
