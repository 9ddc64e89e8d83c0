// Tracing settings: the per-user file and its load, the generic getters and
// setters, the fields filled from it, ink palettes, letter sounds, stars and
// the setters of single app settings.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "model/CVSettingsHelper.h"
#include "model/FontStyleTable.h"
#include "model/TracingModel.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesReports.h"

namespace {

// Used both to find the defaults and to name them in the log when they cannot be found.
constexpr const char* kDefaultsResource = "data/tracingSettingsDefault.plist";

// Every key of the tracing settings, in the order of their table.
constexpr std::array<const char*, 33> kTracingKeys = {
    "LockTracingSettings",    "LockMainSettings",      "LockProfiles",          "LockWordLists",
    "ShowParentsSectionArrow", "ProfileRedrawSpeed",   "tracingScale",          "tracingShowCurveExample",
    "tracingUseCurvePoints",  "tracingUserMaxDistance", "tracingType",          "tracingModelDrawingStyle",
    "modelLetterTracingSpeed", "learningMode",         "userTracingMode",       "stopOnEndPoints",
    "lineColors",             "selectedWordList",      "ShowWordListSectionArrow", "gotRateAlertOneTime",
    "sessionNumber",          "handOrPen",             "educateuserrecordaudio", "letterSoundMode",
    "worksheetScale",         "worksheetDashed",       "worksheetArrow",        "worksheetShowStartEnd",
    "worksheetLandscape",     "worksheetA4",           "worksheetOnePerLine",   "worksheetChildLock",
    "lastVersionNewFeatures",
};

// Old letter sizes (1.5, 1.15, 0.8) become 1, 0.75 and 0.5; nothing stays
// above 1, and a size below 0.2 becomes 0.5.
float migratedTracingScale(float scale) {
    // The sizes are compared with a tolerance because a float read back from a file need not equal
    // the literal exactly.
    if (std::fabs(scale - 1.5f) < 0.001f) {
        scale = 1.0f;
    } else if (std::fabs(scale - 1.15f) < 0.001f) {
        scale = 0.75f;
    } else if (std::fabs(scale - 0.8f) < 0.001f) {
        scale = 0.5f;
    }
    // This runs on each load, so a migrated size must come out unchanged the next time: 1.15
    // becomes 0.75, and 0.75 matches no old size and stays. A stored 3 is cut to 1, and 0.1 or a
    // negative size becomes 0.5.
    scale = std::min(scale, 1.0f);
    return scale < 0.2f ? 0.5f : scale;
}

// An empty path counts as a failed write and is not handed to the file utilities.
bool writeSettingsFile(const engine::ValueMap& map, const std::string& path) {
    return !path.empty() && engine::FileUtils::getInstance()->writeToFile(map, path);
}

}  // namespace

// Each user id has its own file, for example "tracingSettings2.plist" for id 2.
// renameSelectionOfOtherUsers builds the same names to reach the files of users who are not
// active.
std::string TracingModel::getTracingSettingsFileNameForUser(int id) {
    return "tracingSettings" + std::to_string(id) + ".plist";
}

// Loads the current user's file or starts it from the defaults, migrates the scale, completes the
// file from the defaults and then fills the fields. The word lists have to be loaded before this,
// since filling the fields also picks the current list.
void TracingModel::initTracingSettings() {
    const std::string defaultsPath = CVFileHelper::pathForFileAndInUserDir(kDefaultsResource, false);
    engine::ValueMap defaults;
    if (!defaultsPath.empty() && CVFileHelper::fileExistAtPath(defaultsPath)) {
        defaults = CVFileHelper::defaultFromFlatFilePath(defaultsPath);
    } else {
        engine::log("CVERROR::TracingModel::initTracingSettings: file not found !!!! %s", kDefaultsResource);
    }

    // Without profile reports the settings belong to user 0.
    const int id = _profilesReports ? _profilesReports->getCurrentUserId() : 0;
    _tracingSettingsPath = CVFileHelper::userPathForFile(getTracingSettingsFileNameForUser(id));
    _tracingSettings.clear();
    // Comes before the existence test, so that a file moved away here counts as missing and the
    // defaults are written in its place.
    CVFileHelper::keepUnreadablePlistAside(_tracingSettingsPath);
    if (CVFileHelper::fileExistAtPath(_tracingSettingsPath)) {
        _tracingSettings = CVFileHelper::defaultFromFlatFilePath(_tracingSettingsPath);
    } else {
        // If the defaults were not found either, this is an empty map and the getters answer with
        // their own fallbacks.
        _tracingSettings = defaults;
        if (!writeSettingsFile(_tracingSettings, _tracingSettingsPath)) {
            engine::log("CVERROR::TracingModel::initTracingSettings: can't write file !!! %s",
                        _tracingSettingsPath.c_str());
        }
    }

    // The key is tested first so that a file without a scale is not given the getter's fallback of
    // 1 here; the synchronisation below can still deal with the key.
    if (CVHelp::valueMapHasKey(_tracingSettings, "tracingScale")) {
        const float scale = CVHelp::floatFromValueMap(_tracingSettings, "tracingScale", 1.0f);
        _tracingSettings["tracingScale"] = engine::Value(migratedTracingScale(scale));
    }
    // The next step works on the two files, not on the map, so the migrated scale has to be on
    // disk first. The map is then read again from the file, and a change left in memory alone
    // would be lost.
    saveTracingSettingsOnDisk();

    if (!defaultsPath.empty()) CVFileHelper::valueMapSynchronize(defaultsPath, _tracingSettingsPath, false);
    _tracingSettings = CVFileHelper::defaultFromFlatFilePath(_tracingSettingsPath);
    updateTracingSettingsClassFields();

    // A missing key is reported but does not stop the start: the getters answer true, 1 or an
    // empty string for it.
    for (const char* key : kTracingKeys) {
        if (!CVHelp::valueMapHasKey(_tracingSettings, key)) engine::log("warning: tracing settings not found: %s", key);
    }
}

// A failed write leaves the map as it is, so the new values stay in use for this run and a later
// save tries them again.
bool TracingModel::saveTracingSettingsOnDisk() {
    if (writeSettingsFile(_tracingSettings, _tracingSettingsPath)) return true;
    engine::log("\n## CVERROR::TracingModel::saveTracingSettingsOnDisk cannot write %s", _tracingSettingsPath.c_str());
    return false;
}

// A missing key reads as true, matching the fallback in updateTracingSettingsClassFields. The int
// and float getters use 1 in the same way.
bool TracingModel::getBoolInternalTracingSetting(const std::string& key) {
    return CVHelp::boolFromValueMap(_tracingSettings, key, true);
}

int TracingModel::getIntInternalTracingSetting(const std::string& key) {
    return CVHelp::intFromValueMap(_tracingSettings, key, 1);
}

float TracingModel::getFloatInternalTracingSetting(const std::string& key) {
    return CVHelp::floatFromValueMap(_tracingSettings, key, 1.0f);
}

std::string TracingModel::getStringInternalTracingSetting(const std::string& key) {
    return CVHelp::stringFromValueMap(_tracingSettings, key, "");
}

// All typed setters end here. The map changes before the write, so false means the value is in
// memory but not on disk. Each call writes the whole file. The fields filled by
// updateTracingSettingsClassFields are not refreshed: a caller that needs them has to set them
// too, as setLearningMode does.
bool TracingModel::setTracingSettingValue(const std::string& key, const engine::Value& value) {
    _tracingSettings[key] = value;
    return saveTracingSettingsOnDisk();
}

bool TracingModel::setTracingSettingBool(const std::string& key, bool value) {
    return setTracingSettingValue(key, engine::Value(value));
}

bool TracingModel::setTracingSettingInt(const std::string& key, int value) {
    return setTracingSettingValue(key, engine::Value(value));
}

bool TracingModel::setTracingSettingFloat(const std::string& key, float value) {
    return setTracingSettingValue(key, engine::Value(value));
}

bool TracingModel::setTracingSettingString(const std::string& key, const std::string& value) {
    return setTracingSettingValue(key, engine::Value(value));
}

// Copies the map into typed fields, so it must run again whenever the map is replaced as a whole.
// The fallbacks equal those of the generic getters.
void TracingModel::updateTracingSettingsClassFields() {
    const engine::ValueMap& s = _tracingSettings;
    _modelTracingScale = CVHelp::floatFromValueMap(s, "tracingScale", 1.0f);
    _modelUserMaxDistance = CVHelp::floatFromValueMap(s, "tracingUserMaxDistance", 1.0f);
    _modelTracingType = CVHelp::intFromValueMap(s, "tracingType", 1);
    _modelShowCurveExample = CVHelp::boolFromValueMap(s, "tracingShowCurveExample", true);
    _modelUserTracingMode = CVHelp::intFromValueMap(s, "userTracingMode", 1);
    _modelStopOnEndPoints = CVHelp::boolFromValueMap(s, "stopOnEndPoints", true);
    _modelUseCurvePoints = CVHelp::boolFromValueMap(s, "tracingUseCurvePoints", true);
    // The stored number is cast without a range check; the sound functions below treat a mode they
    // do not test for as the letter name.
    _letterSoundMode = static_cast<PX_LetterSoundMode>(CVHelp::intFromValueMap(s, "letterSoundMode", 1));
    _tracingModelDrawingStyle = CVHelp::intFromValueMap(s, "tracingModelDrawingStyle", 1);
    _modelLetterTracingSpeed = CVHelp::floatFromValueMap(s, "modelLetterTracingSpeed", 1.0f);
    _learningMode = CVHelp::intFromValueMap(s, "learningMode", 1);
    updateLineColors(CVHelp::intFromValueMap(s, "lineColors", 1));
    // Reads "selectedWordList" and searches _wordLists. With no lists loaded it would create the
    // "Empty" list and make that the current one.
    updateCurrentWordListFromSettings();
}

// --- Single app settings ------------------------------------------------------

void TracingModel::setFontStyle(PX_FontStyle style) {
    const std::vector<int> available = getAvailableFontCodes();
    // A style outside getAvailableFontCodes is replaced, not refused: 12 is not offered, so
    // fontStyle becomes 3. Listeners are told in either case, and they have to read fontStyle to
    // learn which style was taken.
    const bool offered = std::find(available.begin(), available.end(), static_cast<int>(style)) != available.end();
    fontStyle = offered ? style : available.front();
    notifyEvent(ModelEvent_FontStyle);
}

// Writes the style that setFontStyle left in memory; setFontStyle itself saves nothing.
bool TracingModel::updateFontStyleInSettings() {
    // Starts from the values as they are now and replaces one key, so the other settings in the
    // file are kept.
    engine::ValueMap live = CVSettingsHelper::currentPlistValues();
    live["FontStyle"] = engine::Value(fontStyle);
    const std::string path = CVSettingsHelper::currentUserCVSettingsFilePath();
    const bool written = writeSettingsFile(live, path);
    if (!written) engine::log("\n## CVERROR::TracingModel::updateFontStyleInSettings cannot write %s", path.c_str());
    // The update of the user's file stands on the left of the && so that it runs even when the
    // write above failed. The result is true when both steps worked.
    return doUpdateCurrentUserFileWithSettingFile() && written;
}

void TracingModel::setLeftHanded(bool left) {
    leftHanded = left;
    notifyEvent(ModelEvent_LeftHanded);
}

void TracingModel::setBackgroundColor(PX_BackgroundColors color) {
    backgroundColor = color;
    notifyEvent(ModelEvent_BackgroundColor);
}

// --- Typed settings -------------------------------------------------------------

void TracingModel::setLearningMode(int mode) {
    // Choosing the mode already in use costs no file write and sends no event.
    if (mode == _learningMode) return;
    _learningMode = mode;
    setTracingSettingInt("learningMode", mode);
    notifyEvent(ModelEvent_LearningMode);
}

void TracingModel::setTracingModelDrawingStyle(int style) {
    _tracingModelDrawingStyle = style;
    setTracingSettingInt("tracingModelDrawingStyle", style);
}

void TracingModel::setModelLetterTracingSpeed(float speed) {
    // The field is set before the event, so a listener that reads it gets the new speed; the
    // settings map and the file follow afterwards.
    _modelLetterTracingSpeed = speed;
    notifyEvent(ModelEvent_TracingSpeed);
    setTracingSettingFloat("modelLetterTracingSpeed", speed);
}

void TracingModel::setLetterSoundMode(PX_LetterSoundMode mode) {
    _letterSoundMode = mode;
    setTracingSettingInt("letterSoundMode", mode);
}

// Builds the text from two localized words, so "both" needs no translation of its own: with the
// English words it reads "Letter Name + Phonic". A mode that is neither of the two tested gives
// the letter name.
std::string TracingModel::getLetterSoundModeName(PX_LetterSoundMode mode) {
    const std::string phonic = CVLocalization::getString("Phonic", "");
    const std::string name = CVLocalization::getString("Letter Name", "");
    if (mode == PX_LetterSoundMode_NameAndPhonic) return name + " + " + phonic;
    if (mode == PX_LetterSoundMode_Phonic) return phonic;
    return name;
}

// The combined mode has no suffix, so its sound goes by the bare file name; a mode not tested here
// gets "-name", in step with getLetterSoundModeName.
std::string TracingModel::getCurrentLetterSoundModeFileExtension() const {
    if (_letterSoundMode == PX_LetterSoundMode_NameAndPhonic) return "";
    if (_letterSoundMode == PX_LetterSoundMode_Phonic) return "-phonic";
    return "-name";
}

// Digits, and all letters in Italian, have no separate name and phonic sounds here, so they get no
// suffix whatever the mode. The result is a suffix and not a full path.
std::string TracingModel::getDefaultLetterSoundPathWithCurrentMode(const std::string& letter) {
    if (CVHelp::isDigit(letter)) return "";
    if (getLanguage() == PX_Language_Italian) return "";
    return getCurrentLetterSoundModeFileExtension();
}

// --- Ink colours ------------------------------------------------------------------

std::vector<engine::Color4F> TracingModel::paletteForIndex(int index) {
    // Built once, on the first call. The position is the stored "lineColors" value minus one, so
    // reordering or inserting rows would change the ink of users who have already chosen. The
    // first nine rows hold one colour, the last three hold three.
    static const std::array<std::vector<const char*>, 12> kPalettes = {{
        {"5b53a3"},
        {"d31f3b"},
        {"f5ed24"},
        {"dc2ab4"},
        {"41af00"},
        {"ff830b"},
        {"0657f4"},
        {"c06300"},
        {"202020"},
        {"5b53a3", "d31f3b", "f5ed24"},
        {"ffa33c", "b023a8", "0747ba"},
        {"22ad68", "f13db5", "f9c73a"},
    }};
    // Indexes count from 1: 10 gives slot 9, the first palette with three colours. Values such as
    // 0, -2 or 13 give slot 0. The range is tested before the cast because a negative int would
    // turn into a huge size_t.
    const size_t slot = index >= 1 && index <= 12 ? static_cast<size_t>(index - 1) : 0;
    std::vector<engine::Color4F> colors;
    for (const char* hex : kPalettes[slot]) colors.push_back(CVHelp::color4FWithHexString(hex));
    return colors;
}

void TracingModel::setLineColorIndex(int index) {
    // The index is stored as given, even out of range; paletteForIndex does the limiting each time
    // it is read.
    setTracingSettingInt("lineColors", index);
    updateLineColors(index);
}

void TracingModel::updateLineColors(int index) { _lineColors = paletteForIndex(index); }

// --- Stars ----------------------------------------------------------------------

namespace {

// The best star count of the records, 5 ending the search at once.
template <class Accept>
int bestStars(const engine::Vector<ActivityResult*>& records, Accept accept) {
    // Starting from 0 means that no records, or none accepted, count as no stars. Results of 2, 4
    // and 3 give 4, and a 5 returns at once without reading the remaining records.
    int best = 0;
    for (ActivityResult* record : records) {
        if (!accept(record)) continue;
        for (aResult* step : record->results) {
            const int stars = FromString<int>(step->result);
            if (stars == 5) return 5;
            best = std::max(best, stars);
        }
    }
    return best;
}

}  // namespace

// Counts the letter's records whose details equal the style text exactly, so stars earned in one
// handwriting style do not show in another.
int TracingModel::getNumbersOfStars(const std::string& letter, const std::string& style) {
    if (!_profilesReports) return 0;
    return bestStars(_profilesReports->getActivityResults("TracingStars", letter),
                     [&](ActivityResult* record) { return record->getDetails() == style; });
}

int TracingModel::getNumbersOfStarsForTimestamp(const std::string& letter, int64_t date) {
    if (!_profilesReports) return 0;
    // Compares the dates for equality, not as a range: the caller must pass the very date stored
    // in the record.
    return bestStars(_profilesReports->getActivityResults("TracingStars", letter),
                     [&](ActivityResult* record) { return record->date == date; });
}
