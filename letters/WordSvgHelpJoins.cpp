// The join questions of the Jarman and Swiss cursive styles, asked by the
// letter positions, the cursive file choice and the word tracing.
#include "letters/FontHelp.h"
#include "letters/LetterLists.h"
#include "letters/WordSvgHelp.h"
#include "platform/CVHelp.h"

namespace {

using LetterLists::isAmong;

// The Swiss rules below fold their letters through this first, so their lists have to hold the
// forms that FontHelp returns.
std::string swissFolded(const std::string& letter) { return FontHelp::replaceAccentedLetterForSwissCursive(letter); }

}  // namespace

// --- Jarman cursive ---------------------------------------------------------------------------

bool WordSvgHelp::isJarmanLetterNeverConnectBeforeAndAfter(const std::string& letter) {
    return CVHelp::isUpper(letter) || CVHelp::isDigit(letter) || isAmong(letter, {"'", "-"});
}

bool WordSvgHelp::isJarmanLetterCanConnectForwardBottom(const std::string& letter) {
    return isAmong(letter, {"a", "c", "d", "e", "h", "i", "k", "l", "m", "n", "q", "t", "u", "y"});
}

// An f never joins the letter before it. An s joins only after a letter of the bottom list: a then
// s joins, r then s does not.
bool WordSvgHelp::isJarmanLetterNotConnectWithPreviousLetter(const std::string& letter, const std::string& previous) {
    if (CVHelp::stringEquals(letter, "f")) return true;
    if (CVHelp::stringEquals(letter, "s")) return !isJarmanLetterCanConnectForwardBottom(previous);
    return false;
}

// The letter after one of these must be able to start at the top, which isJarmanStopLetter checks:
// o then n joins, o then l stops.
bool WordSvgHelp::isJarmanCursiveLetterJoinTopAfterMandatory(const std::string& letter) {
    return isAmong(letter, {"f", "r", "v", "w", "o"});
}

bool WordSvgHelp::isJarmanCursiveLetterCanStartTop(const std::string& letter) {
    return isAmong(letter, {"a", "d", "g", "o", "v", "w", "r", "i", "n", "m", "u", "x", "y", "z", "q", "j", "p", "e"});
}

// True when the pair is not joined; one matching rule is enough. A letter of the list in the
// middle stops the join whatever follows, so b then n stops although n can start at the top.
bool WordSvgHelp::isJarmanStopLetter(const std::string& previous, const std::string& letter) {
    if (isJarmanLetterNeverConnectBeforeAndAfter(previous) || isJarmanLetterNeverConnectBeforeAndAfter(letter)) {
        return true;
    }
    if (isAmong(previous, {"b", "g", "j", "p", "q", "s", "y", "x"})) return true;
    if (isJarmanLetterNotConnectWithPreviousLetter(letter, previous)) return true;
    return isJarmanCursiveLetterJoinTopAfterMandatory(previous) && !isJarmanCursiveLetterCanStartTop(letter);
}

// --- Swiss cursive -----------------------------------------------------------------------------

int WordSvgHelp::getSwissCursivePathToConnectIndex(const std::string& letter) {
    // The index counts strokes from 0 and relies on the stroke order of the letter models: i joins
    // at the end of stroke 1, ü at the end of stroke 2.
    const std::string l = swissFolded(letter);
    if (isAmong(l, {"ç", "é", "è", "ê", "ë"})) return 0;
    if (isAmong(l, {"à", "â", "i", "ï", "î", "t", "ô", "j", "H"})) return 1;
    if (isAmong(l, {"ü", "û", "ù"})) return 2;
    return -1;
}

bool WordSvgHelp::isSwissCursiveLetterConnectAfterAndNextLetter(const std::string& previous, const std::string& letter) {
    const std::string p = swissFolded(previous);
    const std::string l = swissFolded(letter);
    if (CVHelp::isUpper(p) || CVHelp::isDigit(p) || CVHelp::isDigit(l)) return false;
    if (isAmong(p, {"'", "-"}) || isAmong(l, {"'", "-"})) return false;
    if (CVHelp::stringEquals(p, "s") && (FontHelp::isLetterE(l) || CVHelp::stringEquals(l, "s"))) return false;
    // For n then a the answer is false while the space correction is 0, so the layout keeps its
    // anchor and only measures the a from firstX instead of minX.
    return !isAmong(l, {"a", "à", "â", "c", "ç", "d", "g", "o", "ô", "q"});
}

float WordSvgHelp::getSwissCursiveLetterSpaceAfterAndLetterAfter(const std::string& previous,
                                                                 const std::string& letter) {
    const std::string p = swissFolded(previous);
    const std::string l = swissFolded(letter);
    // The first matching rule wins: a capital before an apostrophe gives 30, not 40. Positive
    // values widen the gap and negative ones close it; for s then e the layout puts the left edge
    // of the e 14 units inside the right edge of the s.
    if (CVHelp::stringEquals(p, "s") && FontHelp::isLetterE(l)) return -14;
    if (CVHelp::stringEquals(p, "s") && CVHelp::stringEquals(l, "s")) return -13;
    if (CVHelp::isUpper(p) || CVHelp::isDigit(p)) return 30;
    if (CVHelp::stringEquals(p, "'")) return 20;
    if (CVHelp::stringEquals(l, "'")) return 40;
    if (CVHelp::stringEquals(p, "-") || CVHelp::stringEquals(l, "-")) return 60;
    return 0;
}

bool WordSvgHelp::isSwissLetterEndingMiddle(const std::string& letter) {
    return isAmong(swissFolded(letter), {"b", "f", "o", "v", "w"});
}
