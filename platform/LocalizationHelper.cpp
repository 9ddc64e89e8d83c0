/*
 * Turns the current language into suffixes for files and parents' pages, and hands out the letter
 * sets. Language and handwriting style come from two installable functions that are asked again on
 * each call, so nothing here caches an answer. The suffix methods start from currentLanguage, and
 * the file name methods add the result to a base name. setLanguage only passes a code to
 * CVLocalization; it does not touch the language source.
 */
#include "platform/LocalizationHelper.h"

#include "platform/AppHelper.h"
#include "platform/AppMapper.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"

namespace {

// A static inside a function is built on first use, so a source can be installed even while other
// globals are still being initialised. The reference returned lets the setter replace it.
std::function<PX_Language()>& languageSource() {
    static std::function<PX_Language()> source;
    return source;
}

std::function<bool()>& cursiveSource() {
    static std::function<bool()> source;
    return source;
}

// Web folder of the online parents' pages.
constexpr const char* kOnlineForParentsBase = "https://www.vexa.org/pomaline/";

std::vector<std::string> lettersOf(const std::string& text) { return CVHelp::lettersOfWord(text); }

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

constexpr const char* kSmall = "abcdefghijklmnopqrstuvwxyz";
constexpr const char* kCapital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* kDigits = "0123456789";
// An accented letter takes two bytes in UTF-8, so these strings can't be indexed by char and go
// through lettersOf. The small and capital lists run in the same order.
constexpr const char* kFrenchSmall = "àâçéèêëïîôùüû";
constexpr const char* kFrenchCapital = "ÀÂÇÉÈÊËÏÎÔÙÜÛ";

}  // namespace

void LocalizationHelper::setLanguageSource(std::function<PX_Language()> source) { languageSource() = std::move(source); }

void LocalizationHelper::setCursiveSource(std::function<bool()> source) { cursiveSource() = std::move(source); }

PX_Language LocalizationHelper::currentLanguage() {
    // The test comes first because calling an empty std::function throws.
    return languageSource() ? languageSource()() : PX_Language_English;
}

bool LocalizationHelper::isCursiveStyle() { return cursiveSource() ? cursiveSource()() : true; }

bool LocalizationHelper::isLanguageSupported(const std::string& isoCode) { return isoCode == "fr" || isoCode == "en"; }

void LocalizationHelper::setLanguage(const std::string& isoCode) { CVLocalization::shared()->loadLanguage(isoCode); }

std::string LocalizationHelper::getLanguageSuffixForCursive() {
    return currentLanguage() == PX_Language_French ? "FR" : "EN";
}

std::string LocalizationHelper::getLanguageSuffix() { return getLanguageSuffixForCursive(); }

std::string LocalizationHelper::getLanguageForMarketing() { return getLanguageSuffixForCursive(); }

std::string LocalizationHelper::getLanguageForForParents() { return getLanguageSuffixForCursive(); }

std::string LocalizationHelper::getLanguageSuffixForTracing() {
    return getLanguageSuffixForTracingSpecified(currentLanguage());
}

std::string LocalizationHelper::getLanguageSuffixForTracingSpecified(const PX_Language& language) {
    // There is no default label, so compilers can warn when a new language has no case. A stored
    // int outside the enum reaches the return below and reads as "EN". The suffixes are not all
    // ISO codes: Swedish gives "SE", where ISO has "sv".
    switch (language) {
        case PX_Language_French: return "FR";
        case PX_Language_English: return "EN";
        case PX_Language_German: return "DE";
        case PX_Language_Spanish: return "ES";
        case PX_Language_English2: return "EN";
        case PX_Language_Italian: return "IT";
        case PX_Language_Swedish: return "SE";
        case PX_Language_Japanese: return "JA";
    }
    return "EN";
}

std::string LocalizationHelper::getImageSuffix() {
    const PX_Language language = currentLanguage();
    // English pictures carry the bare name. A language whose ISO code is unsupported also gets the
    // bare name, not the "EN" that getLanguageSuffixForCursive would give.
    if (language == PX_Language_English) return "";
    return isLanguageSupported(AppHelper::getLanguageIsoSuffix(language)) ? getLanguageSuffixForCursive() : "";
}

std::string LocalizationHelper::getLangSuffixForDefaultLetterSound() {
    // Only PX_Language_English gives an empty suffix: French gives "-FR", and German, say, gives
    // "-EN".
    return currentLanguage() == PX_Language_English ? "" : "-" + getLanguageSuffixForCursive();
}

std::string LocalizationHelper::localizePNG(const std::string& name) {
    const std::string suffix = getImageSuffix();
    // With suffix "FR", "title" becomes "title-FR.png"; with none it stays "title.png", without a
    // stray hyphen.
    return suffix.empty() ? name + ".png" : name + "-" + suffix + ".png";
}

std::string LocalizationHelper::christmasPNG(const std::string& name) { return name + ".png"; }

std::string LocalizationHelper::localizeHTML(const std::string& name) {
    // Callers pass the English name: "guide-EN.html" becomes "guide-FR.html" in French, and for
    // other languages the same text is put back.
    return CVHelp::replace(name, "EN.html", getLanguageSuffixForCursive() + ".html");
}

std::string LocalizationHelper::getForParentsUrl(bool local) {
    // For a short type "abc" in French, the local page is "html/abc-forparents-local-FR.html"; the
    // online one swaps the folder for the web base and "local" for "online".
    return std::string(local ? "html/" : kOnlineForParentsBase) + AppMapper::appShortType() + "-forparents" +
           (local ? "-local" : "-online") + "-" + getLanguageForForParents() + ".html";
}

bool LocalizationHelper::isLatinVersion() { return true; }

std::string LocalizationHelper::getAppId() { return AppMapper::bundleAppId(); }

std::string LocalizationHelper::getAppId(bool) { return AppMapper::bundleAppId(); }

std::vector<std::string> LocalizationHelper::getLatinAlphabet() { return lettersOf(kSmall); }

std::vector<std::string> LocalizationHelper::getJapaneseAlphabet() {
    // The basic hiragana, without voiced or small kana.
    return lettersOf("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん");
}

std::vector<std::string> LocalizationHelper::getLetterListForAudio() { return lettersOf(std::string(kSmall) + kDigits); }

std::vector<std::string> LocalizationHelper::getProblematicLetters() { return lettersOf(kFrenchCapital); }

std::vector<std::string> LocalizationHelper::getAuthorizedLetters() {
    std::vector<std::string> letters = lettersOf(std::string(" ") + kSmall + kCapital + "'-" + kDigits);
    // Cursive adds only the French accented letters to the ASCII base; other styles get the wider
    // set below.
    if (isCursiveStyle()) {
        append(letters, lettersOf(std::string(kFrenchSmall) + kFrenchCapital));
        return letters;
    }
    append(letters, lettersOf("áäàâæåßçéèêëíïîñóöôøœúùüû"));
    append(letters, lettersOf("ÁÄÀÂÆÅ"));
    // Stands where the capital of ß falls in the order of the small letters. It is pushed whole
    // because lettersOf would split it, so this one element holds two letters.
    letters.push_back("SS");
    append(letters, lettersOf("ÇÉÈÊËÍÏÎÑÓÖÔØŒÚÙÜÛ"));
    return letters;
}
