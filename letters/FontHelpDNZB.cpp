// Word letters of the DN and ZB cursive styles: a letter before an e-letter,
// a letter after b, o, v or w, and the small letters after a capital.
#include "letters/FontHelp.h"
#include "letters/WordLetterNames.h"
#include "letters/WordSvgHelp.h"
#include "model/TracingModel.h"
#include "platform/CVHelp.h"

namespace {

// b, o, v and w are left out on purpose of the rules below: before an e-letter they take the
// before-e base, and an e-letter after them is marked "-apraxic".
bool inDNList(const std::string& letter) {
    return WordLetterNames::isOneOf(letter, {"à", "a", "c", "d", "e", "é", "è", "ë", "ê", "f", "g", "h", "i", "j",
                                             "k", "l", "m", "n", "p", "q", "r", "s", "t", "u", "x", "y", "z"});
}

std::string prefix() { return TracingModel::shared()->getFontStylePrefix(); }

}  // namespace

std::string FontHelp::svgForWordDNCursive(const std::vector<std::string>& letters, int index) {
    WordLetterNames word(letters, index, &FontHelp::replaceAccentedLetterForDNCursive);
    const std::string whole = word.wholeLetter();
    if (!whole.empty()) return whole;

    const std::string& l = word.letter();
    const std::string& p = word.previous();
    const std::string& n = word.next();
    if (!inDNList(l) && isLetterE(n)) word.setBase("forWords-before-e-");
    if (isLetterE(n) && WordLetterNames::isOneOf(l, {"g", "j", "k", "s", "y"})) word.setBase("forWords-before-e-");
    // An e-letter after a capital is settled here and skips the rules below. After a connecting
    // capital the accent is dropped, so "é" takes the e model; after another capital the name
    // keeps the letter and uses the start-of-word form.
    if (isLetterE(l) && CVHelp::isUpper(p)) {
        if (WordSvgHelp::isACapitalThatConnect(p)) return "forWords-" + prefix() + "-e-after-uppercase.svg";
        return "forWords-" + prefix() + "-" + l + "-startWord.svg";
    }
    // A blank or missing neighbour counts as low, so the first letter of a word is not marked
    // "-apraxic".
    const bool previousLow = inDNList(p) || WordLetterNames::isEmptyOrBlank(p);
    if (isLetterE(l) && !previousLow) word.setSuffix("-apraxic");
    // Comes after the before-e rules, so its base wins when both apply: for the o of "boe" the
    // before-e base is set first and then replaced. A plain "e" keeps the default base and relies
    // on its "-apraxic" suffix.
    if (WordLetterNames::isBOVW(p) && l != "e") word.setBase("forWords-after-bovw-");
    // Replaces a suffix set above: an e after an apostrophe is first "-apraxic", then
    // "-startWord".
    if (word.first() || WordLetterNames::isSeparator(p)) word.setSuffix("-startWord");
    word.isolate();
    return WordLetterNames::firstExisting({word.composed(), word.bare()});
}

std::string FontHelp::svgForWordZBCursive(const std::vector<std::string>& letters, int index) {
    WordLetterNames word(letters, index, &FontHelp::replaceAccentedLetter);
    const std::string& l = word.letter();
    const std::string& p = word.previous();
    const std::string& n = word.next();
    if (word.single()) return word.singleLetter();
    if (CVHelp::isUpper(l)) {
        // A capital with nothing to join on its right, at the end or before another capital, keeps
        // the plain model.
        if (WordLetterNames::isEmptyOrBlank(n) || CVHelp::isUpper(n)) return word.plainCapital();
        if (l == "H" && isLetterE(n)) return "forWords-before-e-" + prefix() + "-h-maj.svg";
        return "forWords-" + prefix() + "-" + CVHelp::toLower(l) + "-maj.svg";
    }
    if (CVHelp::isDigit(l)) return word.plainLetter();

    if (WordLetterNames::isBOVW(l) && isLetterE(n)) word.setBase("forWords-before-e-");
    if (WordLetterNames::isOneOf(l, {"g", "j", "y", "z"}) && isLetterE(n)) word.setBase("forWords-before-e-");
    // Has to precede the marks below, which append to the suffix: a last letter after o ends up
    // with "-after-bovw-endWord".
    if (WordLetterNames::isBOVW(p) || p == "H") word.setSuffix("-after-bovw");
    // A capital that does not connect leaves the next letter to begin as if it opened the word.
    const bool capitalApart = CVHelp::isUpper(p) && !WordSvgHelp::isUpperCaseConnectingZBLetter(p);
    if (word.first() || WordLetterNames::isSeparator(p) || capitalApart) word.markStart();
    if (word.last() || WordLetterNames::isSeparator(n)) word.markEnd();
    // Such a letter with nothing after it joins on neither side, so the plain model replaces the
    // marks just set.
    if (capitalApart && WordLetterNames::isEmptyOrBlank(n)) return word.plainLetter();
    if (isLetterE(l) && p == "H") {
        // The e of "Hel" gives "-e-after-H.svg"; as the last letter it gives
        // "-e-after-H-endWord.svg", provided H counts as a connecting capital, since otherwise the
        // return above came first.
        const std::string after = WordLetterNames::isEmptyOrBlank(n) ? "-after-H-endWord.svg" : "-after-H.svg";
        return "forWords-" + prefix() + "-" + l + after;
    }
    return word.firstJoinedCandidate();
}
