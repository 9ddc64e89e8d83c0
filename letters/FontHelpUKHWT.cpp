// Word letters of the UK and HWT cursive styles: joins marked by suffixes
// only, the base of the composed name stays "forWords-".
#include "letters/FontHelp.h"
#include "letters/WordLetterNames.h"
#include "letters/WordSvgHelp.h"
#include "platform/CVHelp.h"

std::string FontHelp::svgForWordUKCursive(const std::vector<std::string>& letters, int index) {
    WordLetterNames word(letters, index);
    word.fold(&FontHelp::replaceAccentedLetter);
    const std::string whole = word.singleOrWholeLetter();
    if (!whole.empty()) return whole;

    std::string base = "forWords-";
    std::string suffix;
    bool end = false;
    if (WordLetterNames::isOneOf(word.previous(), {"o", "r", "v", "w"})) suffix = "-after-rovw";
    if (word.last() || WordLetterNames::isSeparator(word.next())) {
        suffix += "-endWord";
        end = true;
    }
    if (word.isolated()) {
        base.clear();
        suffix.clear();
    }
    std::vector<std::string> names = {word.composed(base, suffix), word.joined(suffix)};
    if (end) names.push_back(word.joined("-endWord"));
    names.push_back(word.bare());
    return WordLetterNames::firstExisting(names);
}

std::string FontHelp::svgForWordHWTCursive(const std::vector<std::string>& letters, int index) {
    WordLetterNames word(letters, index);
    word.fold(&FontHelp::replaceAccentedLetter);
    const std::string whole = word.singleOrWholeLetter();
    if (!whole.empty()) return whole;

    const std::string& p = word.previous();
    const std::string& n = word.next();
    std::string base = "forWords-";
    std::string suffix;
    bool start = false;
    if (WordLetterNames::isBOVW(word.letter())) {
        if (WordLetterNames::isOneOf(n, {"a", "c", "d", "g", "o", "q"})) suffix += "-before-acdg";
        if (isLetterE(n) || n == "s") suffix += "-before-es";
        if (WordLetterNames::isOneOf(n, {"i", "j", "r"})) suffix += "-before-ijr";
    }
    if (WordLetterNames::isBOVW(p)) suffix += "-after-bovw";
    const bool capitalApart = CVHelp::isUpper(p) && !WordSvgHelp::isUpperCaseConnectingHWTLetter(p);
    if (word.first() || WordLetterNames::isSeparator(p) || capitalApart) {
        suffix += "-startWord";
        start = true;
    }
    if (word.isolated()) {
        base.clear();
        suffix.clear();
    }
    std::vector<std::string> names = {word.composed(base, suffix), word.joined(suffix)};
    if (start) names.push_back(word.joined("-startWord"));
    names.push_back(word.bare());
    return WordLetterNames::firstExisting(names);
}
