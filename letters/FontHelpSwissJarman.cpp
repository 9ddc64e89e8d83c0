// Word letters of the Swiss and Jarman cursive styles; their letter tests
// come from the word layout's join questions.
#include "letters/FontHelp.h"
#include "letters/WordLetterNames.h"
#include "letters/WordSvgHelp.h"
#include "platform/CVHelp.h"

std::string FontHelp::svgForWordSwissCursive(const std::vector<std::string>& letters, int index) {
    WordLetterNames word(letters, index);
    // A blank or an apostrophe does not end the run here, a hyphen does.
    const bool endsRun = word.last() || word.next().empty() || word.next() == "-";
    word.fold(&FontHelp::replaceAccentedLetterForSwissCursive);
    const std::string whole = word.singleOrWholeLetter();
    if (!whole.empty()) return whole;

    const std::string& l = word.letter();
    const std::string& p = word.previous();
    const std::string& n = word.next();
    std::string base = "forWords-";
    std::string suffix;
    if (isLetterE(l) && WordSvgHelp::isSwissLetterEndingMiddle(p)) suffix += "-middleStart";
    if (CVHelp::stringEquals(l, "s") && CVHelp::stringEquals(p, "o")) suffix += "-middleStart";
    if (CVHelp::stringEquals(l, "r") && word.first()) suffix += "-longStart";
    const bool beforeS = CVHelp::stringEquals(n, "s");
    if ((isLetterE(n) || beforeS || endsRun) && !(beforeS && CVHelp::stringEquals(l, "o"))) suffix += "-shortEnd";
    if (word.isolated()) {
        base.clear();
        suffix.clear();
    }
    return WordLetterNames::firstExisting({word.composed(base, suffix), word.joined(suffix), word.bare()});
}

std::string FontHelp::svgForWordJarmanCursive(const std::vector<std::string>& letters, int index) {
    WordLetterNames word(letters, index);
    word.fold(&FontHelp::replaceAccentedLetter);
    const std::string whole = word.singleOrWholeLetter();
    if (!whole.empty()) return whole;

    const std::string& l = word.letter();
    const std::string& p = word.previous();
    const std::string& n = word.next();
    std::string base = "forWords-";
    std::string suffix;
    bool start = false;
    if (CVHelp::stringEquals(l, "s") && WordSvgHelp::isJarmanLetterCanConnectForwardBottom(p)) {
        suffix += "-lowconnect";
    }
    if (WordSvgHelp::isJarmanCursiveLetterJoinTopAfterMandatory(p) && WordSvgHelp::isJarmanCursiveLetterCanStartTop(l)) {
        suffix = "-after-rovw";
        if (CVHelp::stringEquals(p, "o")) suffix = "-after-rovw-long";
        if (CVHelp::stringEquals(p, "r") && !isLetterE(l)) suffix = "-after-rovw-short";
    }
    if (CVHelp::stringEquals(l, "r") && isLetterE(n)) suffix += "-before-e";
    if (word.first() || WordLetterNames::isSeparator(p) || CVHelp::isUpper(p) || WordSvgHelp::isJarmanStopLetter(p, l)) {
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
