// Word letters of the Swiss and Jarman cursive styles; their letter tests
// come from the word layout's join questions.
#include "letters/FontHelp.h"
#include "letters/WordLetterNames.h"
#include "letters/WordSvgHelp.h"
#include "platform/CVHelp.h"

std::string FontHelp::svgForWordSwissCursive(const std::vector<std::string>& letters, int index) {
    // A blank or an apostrophe does not end the run here, a hyphen does.
    const size_t i = static_cast<size_t>(index);
    const bool endsRun = i + 1 >= letters.size() || letters[i + 1].empty() || letters[i + 1] == "-";
    WordLetterNames word(letters, index, &FontHelp::replaceAccentedLetterForSwissCursive);
    const std::string whole = word.singleOrWholeLetter();
    if (!whole.empty()) return whole;

    const std::string& l = word.letter();
    const std::string& p = word.previous();
    const bool beforeS = CVHelp::stringEquals(word.next(), "s");
    // Suffixes add up in the order of these tests, and that order is part of the file name: an s
    // that ends the run after o gives "-middleStart-shortEnd", a first r before e gives
    // "-longStart-shortEnd".
    if (isLetterE(l) && WordSvgHelp::isSwissLetterEndingMiddle(p)) word.appendSuffix("-middleStart");
    if (CVHelp::stringEquals(l, "s") && CVHelp::stringEquals(p, "o")) word.appendSuffix("-middleStart");
    if (CVHelp::stringEquals(l, "r") && word.first()) word.appendSuffix("-longStart");
    // An s as next letter shortens the end, except after o: in "os" the o keeps its normal end and
    // the s takes "-middleStart" instead.
    if ((isLetterE(word.next()) || beforeS || endsRun) && !(beforeS && CVHelp::stringEquals(l, "o"))) {
        word.appendSuffix("-shortEnd");
    }
    return word.firstJoinedCandidate();
}

std::string FontHelp::svgForWordJarmanCursive(const std::vector<std::string>& letters, int index) {
    WordLetterNames word(letters, index, &FontHelp::replaceAccentedLetter);
    const std::string whole = word.singleOrWholeLetter();
    if (!whole.empty()) return whole;

    const std::string& l = word.letter();
    const std::string& p = word.previous();
    if (CVHelp::stringEquals(l, "s") && WordSvgHelp::isJarmanLetterCanConnectForwardBottom(p)) {
        word.appendSuffix("-lowconnect");
    }
    // setSuffix replaces what stands, so a "-lowconnect" added above is lost when this join
    // applies. The plain suffix is the default; after o it becomes the long form, and after r the
    // short one, unless the letter is an e-letter, which keeps the default.
    if (WordSvgHelp::isJarmanCursiveLetterJoinTopAfterMandatory(p) && WordSvgHelp::isJarmanCursiveLetterCanStartTop(l)) {
        word.setSuffix("-after-rovw");
        if (CVHelp::stringEquals(p, "o")) word.setSuffix("-after-rovw-long");
        if (CVHelp::stringEquals(p, "r") && !isLetterE(l)) word.setSuffix("-after-rovw-short");
    }
    // Appends, so that both neighbours show in the name: an r between o and e can become
    // "-after-rovw-long-before-e".
    if (CVHelp::stringEquals(l, "r") && isLetterE(word.next())) word.appendSuffix("-before-e");
    // A stop letter before this one breaks the join just as a separator or capital does. The start
    // mark comes last, after the join suffixes, and gives firstJoinedCandidate a simpler name to
    // try.
    if (word.first() || WordLetterNames::isSeparator(p) || CVHelp::isUpper(p) || WordSvgHelp::isJarmanStopLetter(p, l)) {
        word.markStart();
    }
    return word.firstJoinedCandidate();
}
