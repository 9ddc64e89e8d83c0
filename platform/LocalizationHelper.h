#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/PXLanguage.h"

// Language suffixes of localised files, the language of the string tables and
// the fixed letter sets of the app.
class LocalizationHelper {
public:
    // The app language and the kind of the current handwriting style come from
    // the app model, which installs these sources; without them the language is
    // English and the style cursive. An empty function restores the default.
    static void setLanguageSource(std::function<PX_Language()> source);
    static void setCursiveSource(std::function<bool()> source);
    static PX_Language currentLanguage();
    static bool isCursiveStyle();

    // String tables.
    static bool isLanguageSupported(const std::string& isoCode);
    static void setLanguage(const std::string& isoCode);

    // Suffixes ("FR" for French, else "EN", unless stated).
    static std::string getLanguageSuffixForCursive();
    static std::string getLanguageSuffix();
    static std::string getLanguageForMarketing();
    static std::string getLanguageForForParents();
    static std::string getLanguageSuffixForTracing();
    static std::string getLanguageSuffixForTracingSpecified(const PX_Language& language);
    static std::string getImageSuffix();
    static std::string getLangSuffixForDefaultLetterSound();

    // Localised file names.
    static std::string localizePNG(const std::string& name);
    static std::string christmasPNG(const std::string& name);
    static std::string localizeHTML(const std::string& name);
    static std::string getForParentsUrl(bool local);

    static bool isLatinVersion();
    static std::string getAppId();
    static std::string getAppId(bool ignored);

    // Letter sets, one UTF-8 letter per element.
    static std::vector<std::string> getLatinAlphabet();
    static std::vector<std::string> getJapaneseAlphabet();
    static std::vector<std::string> getLetterListForAudio();
    static std::vector<std::string> getProblematicLetters();
    static std::vector<std::string> getAuthorizedLetters();
};
