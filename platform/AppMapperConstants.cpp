/*
 * Supplies the edition's constant names, paths and file types. The app title and the export file
 * names pass through the localization tables, so their text can change with the language, while
 * the other answers are built from literals alone.
 */
#include <array>
#include <utility>

#include "engine/base/Log.h"
#include "platform/AppMapper.h"
#include "platform/CVLocalization.h"

std::string AppMapper::appTitle() { return CVLocalization::getString("Rozezer Pomaline", ""); }

std::string AppMapper::bundleAppId() { return "org.vexa.cursive"; }

std::string AppMapper::appShortType() { return "cur"; }

std::string AppMapper::appExtension() { return "xml"; }

std::string AppMapper::getBackgroundBase() { return "ui/mainMenuBackground.png"; }

std::string AppMapper::getSplashBase() { return "ui/brioly-splashscreen.png"; }

std::string AppMapper::getMarketingBackground() { return "ui/marketing-bg.png"; }

std::string AppMapper::getMarketingShortPic() { return "otherapp"; }

// The language part is fixed: the result is "html/policy-en.html" whatever the app language.
std::string AppMapper::localPolicyUrl() { return std::string("html/policy") + "-en.html"; }

// Exact, case-sensitive match: "NSW (Australia)" gives "NSW", and a title without a pair comes
// back unchanged.
std::string AppMapper::pngFileForSettingKey(const std::string& title) {
    static const std::array<std::pair<const char*, const char*>, 4> pictures = {{
        {"NSW (Australia)", "NSW"},
        {"Victoria Print (Australia)", "Victoria"},
        {"German-speaking Switzerland", "swissgerman"},
        {"Victoria Precursive (Australia)", "Victoria2"},
    }};
    for (const auto& [styleTitle, picture] : pictures) {
        if (title == styleTitle) return picture;
    }
    return title;
}

std::string AppMapper::getZipExportMime() { return "application/octet-stream"; }

// Only the base name is translated; the extension stays "pmlists" in every language.
std::string AppMapper::getZipExportFileName() {
    return engine::format("%s.%s", CVLocalization::getString("Word Lists", "").c_str(), "pmlists");
}

std::string AppMapper::getTxtExportFileName() {
    return engine::format("%s.txt", CVLocalization::getString("Word Lists", "").c_str());
}

// False makes CVAudioRecordHelper lower-case a word before it builds the sound file names.
bool AppMapper::preserveCaseForAudio() { return false; }
