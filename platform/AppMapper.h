#pragma once

#include <functional>
#include <string>
#include <vector>

// The answers and hooks that differ between editions of the app (this one:
// cursive). Static functions without state of their own: what is not a
// constant comes from the app model (TracingModel) or the language helpers.
class AppMapper {
public:
    // Constant answers (AppMapperConstants.cpp).
    static std::string appTitle();
    static std::string bundleAppId();
    static std::string appShortType();
    static std::string appExtension();
    static std::string getBackgroundBase();
    static std::string getSplashBase();
    static std::string getMarketingBackground();
    static std::string getMarketingShortPic();
    static std::string localPolicyUrl();
    static std::string pngFileForSettingKey(const std::string& title);
    static std::string getZipExportMime();
    static std::string getZipExportFileName();
    static std::string getTxtExportFileName();
    static bool preserveCaseForAudio();

    // Answers from the model and the language helpers (AppMapperModel.cpp).
    static std::string getSampleHtml();
    static std::string localForParentUrl();
    static std::string localizeHTML(const std::string& name);
    static std::string getAppIsoLanguage();
    // "ComplexParentalGate" of the live settings (true when missing).
    static bool isHardParentCheck();

    // Sound and recording answers (AppMapperAudio.cpp).
    static std::string getLangSuffixForAudio();
    static std::string getDescriptionSuffixForAudio();
    // The model's background-music flag. Tests may put another source in its
    // place; an empty function goes back to the model.
    static bool isBackgroundMusic();
    static void setBackgroundMusicSource(std::function<bool()> source);
    // The model's record-permission answer; recording is allowed while it is 1.
    static bool isOkToRecord();
    static void setOkToRecord(int value);

    // Pause and resume (AppMapperHooks.cpp). The first resume (the splash's)
    // posts "BOOTSTRAP"; later ones refresh the screen's import alert and
    // resume the music. Each tells the Java side, sets the app ready and runs
    // an import that arrived meanwhile. A pause stops the sound and clears
    // the ready flag.
    static void appResume(bool firstStart);
    static void appPause();

    // Users, through the model's users-and-reports store (AppMapperHooks.cpp).
    static std::vector<std::string> getUsers();
    // False (logged) for an index outside getUsers().
    static bool loadUser(int index);
    static bool isRootUser(const std::string& name);
    static void deleteReports(const std::string& name);
    static void deleteUser(const std::string& name);
    // The name made unique and cleaned of the characters XML attributes
    // cannot hold; an empty result adds nothing. The new user becomes current
    // whatever the flag says.
    static void addUserAndIsCurrentUser(const std::string& name, bool makeCurrent);
    static void updateUserName(const std::string& oldName, const std::string& newName);
    // True when the name holds something besides blanks and " ' & < >.
    static bool hasNameLetter(const std::string& name);

    // The live settings file was written: the model reloads it.
    static void onCVSettingsChange();
    // Word-list exports and the import picker; the texts are not used.
    static void doExportZipAction(const std::string& text);
    static void doExportTxtAction(const std::string& text);
    static void doExportMailAction(const std::string& text);
    static void doImportAction();
    static bool hasRateButton();

    // What the native entry points hand over (AppMapperNative.cpp).
    // The import goes to the model ("IMPORT_READY" follows whatever it did).
    static void appDidImport(const std::string& path, const std::string& type);
    // Tests may put another handler in the model's place; an empty one goes back to the model.
    static void setImportHandler(std::function<bool(const std::string& path, const std::string& type)> handler);
    static void updateLoadingIndicator(const std::string& text);  // nothing in this edition
    static void spellCheckerDid(const std::string& word, bool ok);  // nothing in this edition
};
