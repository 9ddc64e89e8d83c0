// Word letters of the UK and HWT cursive styles: joins marked by suffixes
// only, the base of the composed name stays "forWords-".
#include "letters/FontHelp.h"
#include "letters/WordLetterNames.h"
#include "letters/WordSvgHelp.h"
#include "platform/CVHelp.h"

std::string FontHelp::svgForWordUKCursive(const std::vector<std::string>& letters, int index) {
    WordLetterNames word(letters, index, &FontHelp::replaceAccentedLetter);
    // Capitals, digits and single letters leave here, so the suffix rules below see only letters
    // that may join.
    const std::string whole = word.singleOrWholeLetter();
    if (!whole.empty()) return whole;

    // Set before markEnd, which appends: the last n of "on" gets "-after-rovw-endWord". If no file
    // has that suffix, firstJoinedCandidate tries "-endWord" alone.
    if (WordLetterNames::isOneOf(word.previous(), {"o", "r", "v", "w"})) word.setSuffix("-after-rovw");
    if (word.last() || WordLetterNames::isSeparator(word.next())) word.markEnd();
    return word.firstJoinedCandidate();
}

std::string FontHelp::svgForWordHWTCursive(const std::vector<std::string>& letters, int index) {
    WordLetterNames word(letters, index, &FontHelp::replaceAccentedLetter);
    const std::string whole = word.singleOrWholeLetter();
    if (!whole.empty()) return whole;

    const std::string& p = word.previous();
    const std::string& n = word.next();
    if (WordLetterNames::isBOVW(word.letter())) {
        // The three lists of next letters share no letter, so at most one "-before-" suffix is
        // added.
        if (WordLetterNames::isOneOf(n, {"a", "c", "d", "g", "o", "q"})) word.appendSuffix("-before-acdg");
        if (isLetterE(n) || n == "s") word.appendSuffix("-before-es");
        if (WordLetterNames::isOneOf(n, {"i", "j", "r"})) word.appendSuffix("-before-ijr");
    }
    // Follows the "-before-" part because the name is built in that order: the v in "ove" gives
    // "-before-es-after-bovw".
    if (WordLetterNames::isBOVW(p)) word.appendSuffix("-after-bovw");
    // After a capital that does not connect, the letter takes the start mark as if it opened the
    // word.
    const bool capitalApart = CVHelp::isUpper(p) && !WordSvgHelp::isUpperCaseConnectingHWTLetter(p);
    if (word.first() || WordLetterNames::isSeparator(p) || capitalApart) word.markStart();
    return word.firstJoinedCandidate();
}
