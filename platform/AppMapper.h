#pragma once

#include <functional>
#include <string>

// The answers that differ between editions of the app (this one: cursive).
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

    // Sound and recording answers (AppMapperAudio.cpp).
    static std::string getLangSuffixForAudio();
    static std::string getDescriptionSuffixForAudio();
    // The background-music setting; the app model installs its flag (true until then).
    static bool isBackgroundMusic();
    static void setBackgroundMusicSource(std::function<bool()> source);
    // The last answer to the record-audio permission; recording is allowed while it is 1.
    static bool isOkToRecord();
    static void setOkToRecord(int value);

    // What the native entry points hand over (AppMapperNative.cpp).
    // The import goes to the handler the app model installs; "IMPORT_READY" follows.
    static void appDidImport(const std::string& path, const std::string& type);
    static void setImportHandler(std::function<bool(const std::string& path, const std::string& type)> handler);
    static std::string getAppIsoLanguage();
    static void updateLoadingIndicator(const std::string& text);  // nothing in this edition
    static void spellCheckerDid(const std::string& word, bool ok);  // nothing in this edition
};
