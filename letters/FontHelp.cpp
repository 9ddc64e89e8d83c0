// Model files of single letters, digits and shapes; accent folding and the
// letter tests the word rules share.
#include "letters/FontHelp.h"

#include "letters/LetterLists.h"

#include "engine/base/Log.h"
#include "model/ModelTypes.h"
#include "model/TracingModel.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"

namespace {

// Only the pointer is kept, so the object passed to setFiles must outlive every lookup made while
// it is set.
const FontHelpFiles* gFiles = nullptr;

using LetterLists::isAmong;
using LetterLists::isAmongBytes;

// The folded letter, in capitals when the letter was one.
std::string caseOf(bool upper, const char* small, const char* capital) { return upper ? capital : small; }

}  // namespace

// Resolves the path with the same call and flag that CVSvgManager uses before it reads, so the
// existence test and the later read look at the same file.
bool FontHelpFiles::exists(const std::string& resourcePath) const {
    return CVFileHelper::fileExistAtPath(CVFileHelper::pathForFileAndInUserDir(resourcePath, false));
}

void FontHelp::setFiles(const FontHelpFiles* files) { gFiles = files; }

bool FontHelp::modelFileExists(const std::string& resourcePath) {
    static const FontHelpFiles searchPaths;
    // The choice is made on each call, so setFiles takes effect at the next lookup; the default
    // object is built once, on first use.
    return (gFiles ? gFiles : &searchPaths)->exists(resourcePath);
}

// --- single letters ------------------------------------------------------------------

std::string FontHelp::svgForLetterInTheory(const std::string& letter, int svgType) {
    const TracingModel* model = TracingModel::shared();
    const std::string prefix = model->getFontStylePrefix(letter);
    // The test gets the letter with its case, before any lowering below, because the lists tell
    // "T" from "t".
    const std::string lh = model->getLeftHanded() && isLetterSpecificToLeftHanded(letter) ? "-leftHanded" : "";
    std::string name;
    // Form files carry neither the style prefix nor the left-handed mark, and the letter keeps its
    // case in the name.
    if (svgType == PX_SvgType_Form) {
        name = "!FORM!-" + letter + ".svg";
    } else if (CVHelp::isUpper(letter)) {
        // File names hold the small letter, so a capital is told apart by "-maj". With the prefix
        // "p", "A" gives "p-a-maj.svg", and "p-a-maj-leftHanded.svg" for a left-handed writer in
        // the UK style, whose list has "A".
        name = prefix + "-" + CVHelp::toLower(letter) + "-maj" + lh + ".svg";
    } else {
        name = prefix + "-" + letter + lh + ".svg";
    }
    return model->addFontSvgPath(name, static_cast<PX_SvgType>(svgType));
}

std::string FontHelp::placeholder() {
    const TracingModel* model = TracingModel::shared();
    return model->addFontSvgPath(model->getFontStylePrefix() + "--.svg", PX_SvgType_Letter);
}

// Tries the letter as it stands, then its folded form: "é" looks for the é file, then for the e
// file, then settles for the placeholder. A left-handed name is not retried without its mark, so a
// letter listed in isLetterSpecificToLeftHanded ends at the placeholder when its left-handed file
// is missing, unless folding changes it.
std::string FontHelp::svgForLetter(const std::string& letter, int svgType) {
    const std::string path = svgForLetterInTheory(letter, svgType);
    if (modelFileExists(path)) return path;
    // Folding is idempotent, so one folded try ends the chain.
    const std::string folded = replaceAccentedLetter(letter);
    if (folded != letter) {
        const std::string foldedPath = svgForLetterInTheory(folded, svgType);
        if (modelFileExists(foldedPath)) return foldedPath;
    }
    return placeholder();
}

std::string FontHelp::svgForWord(const std::vector<std::string>& letters, int index) {
    if (index < 0 || index >= static_cast<int>(letters.size())) {
        engine::log("\n## CVERROR::FontHelp::svgForWord index %i outside a word of %zu letters", index,
                    letters.size());
        return "";
    }
    const std::string& letter = letters[static_cast<size_t>(index)];
    // A space is only reported; it still goes through the normal lookup below.
    if (letter == " ") engine::log("CVError::FontHelp::svgForWord letter is a space !!!");
    if (TracingModel::shared()->isCursive()) return svgForWordCursive(letters, index);
    return svgForLetter(letter, PX_SvgType_Letter);
}

// --- accent folding --------------------------------------------------------------------

std::string FontHelp::replaceAccentedLetter(const std::string& letter) {
    if (letter.empty() || letter == " ") return letter;
    // The case is read before lowering because the tests below compare with small letters; caseOf
    // then puts it back, so "É" is matched as "é" and comes out as "E". Letters that match no test
    // come back unchanged, and so do plain vowels, which their own test maps to themselves.
    const bool upper = CVHelp::isUpper(letter);
    const std::string lower = CVHelp::toLower(letter);
    if (isLetterA(lower)) return caseOf(upper, "a", "A");
    if (isLetterE(lower)) return caseOf(upper, "e", "E");
    if (isLetterI(lower)) return caseOf(upper, "i", "I");
    if (isLetterO(lower)) return caseOf(upper, "o", "O");
    if (isLetterU(lower)) return caseOf(upper, "u", "U");
    if (CVHelp::stringEquals(lower, "ç")) return caseOf(upper, "c", "C");
    if (CVHelp::stringEquals(lower, "ñ")) return caseOf(upper, "n", "N");
    // Both cases of this letter fold to the small "s", unlike the Swiss folding, which gives "S"
    // for a capital.
    if (CVHelp::stringEquals(lower, "ß")) return "s";
    return letter;
}

// The listed letters return before the general folding can reach them; others still fold, such as
// "ñ" to "n".
std::string FontHelp::replaceAccentedLetterForDNCursive(const std::string& letter) {
    if (isAmong(letter, {"é", "è", "ê", "ë", "à", "â", "ô", "ù", "î"})) return letter;
    return replaceAccentedLetter(letter);
}

std::string FontHelp::replaceAccentedLetterForSwissCursive(const std::string& letter) {
    if (letter.empty() || letter == " ") return letter;
    // The trimmed copy serves the tests only: when none matches, the letter is returned as it
    // came, blanks included.
    const std::string trimmed = CVHelp::trim(letter);
    const bool upper = CVHelp::isUpper(trimmed);
    const std::string lower = CVHelp::toLower(trimmed);
    // Only capitals fold here. A small "é" matches none of the tests below and keeps its accent,
    // so the caller looks for an é model.
    if (upper && isLetterE(lower)) return "E";
    if (isAmong(lower, {"á", "ä", "æ", "å"})) return caseOf(upper, "a", "A");
    if (isAmong(lower, {"í"})) return caseOf(upper, "i", "I");
    if (isAmong(lower, {"ö", "ø", "œ", "ó"})) return caseOf(upper, "o", "O");
    if (isAmong(lower, {"ß"})) return caseOf(upper, "s", "S");
    // The small letter stays "ç" while the capital loses its cedilla.
    if (isAmong(lower, {"ç"})) return caseOf(upper, "ç", "C");
    if (isAmong(lower, {"ñ"})) return caseOf(upper, "n", "N");
    return letter;
}

// --- letter tests -----------------------------------------------------------------------

bool FontHelp::isLetterSpecificToLeftHanded(const std::string& letter) {
    // These two count in every style, so they are tested before the switch. Case matters: "t"
    // passes here whatever the style, "T" only in the DN, ZB and UK lists.
    if (isAmongBytes(letter, {"t", "-"})) return true;
    switch (TracingModel::shared()->getFontStyle()) {
        case PX_FontStyle_CursiveFR:
        case PX_FontStyle_CursiveFRNoLoop: return isAmongBytes(letter, {"7", "5"});
        case PX_FontStyle_CursiveDN:
        case PX_FontStyle_CursiveZB: return isAmongBytes(letter, {"F", "T"});
        case PX_FontStyle_CursiveUK: return isAmongBytes(letter, {"A", "E", "G", "T", "F"});
        case PX_FontStyle_CursiveHWT: return isAmongBytes(letter, {"F"});
        case PX_FontStyle_CursiveJarman: return isAmongBytes(letter, {"A", "t", "E", "F", "H", "5"});
        case PX_FontStyle_CursiveSwiss: return isAmongBytes(letter, {"7", "5", "F"});
        default: return false;
    }
}

// The plain vowel is in each of these lists, so the word builders can ask isLetterE about "e" and
// "é" alike. Ligatures count as well: "æ" as an a, "œ" as an o, which is why folding turns each
// into a single letter.
bool FontHelp::isLetterA(const std::string& letter) { return isAmong(letter, {"a", "á", "ä", "à", "â", "å", "æ"}); }
bool FontHelp::isLetterE(const std::string& letter) { return isAmong(letter, {"e", "é", "è", "ë", "ê"}); }
bool FontHelp::isLetterI(const std::string& letter) { return isAmong(letter, {"i", "í", "ï", "î"}); }
bool FontHelp::isLetterO(const std::string& letter) { return isAmong(letter, {"o", "ó", "ö", "ø", "œ"}); }
bool FontHelp::isLetterU(const std::string& letter) { return isAmong(letter, {"u", "ú", "ù", "ü", "û"}); }

// --- menu factors -----------------------------------------------------------------------

float FontHelp::strokeCoefForSvgMenu() {
    const TracingModel* model = TracingModel::shared();
    float coef = 1.0f;
    // At most one menu factor applies, the Android menu taking precedence; the style factor then
    // multiplies it. An Android menu in CursiveFR gives 0.7 * 1.4 = 0.98, a number menu in
    // CursiveUK 0.8 * 0.8 = 0.64.
    if (model->isAndroidMenu()) {
        coef = 0.7f;
    } else if (model->isNumberMenu() || model->isLowerLetterMenu()) {
        coef = 0.8f;
    }
    const int style = model->getFontStyle();
    if (style == PX_FontStyle_CursiveFR || style == PX_FontStyle_CursiveFRNoLoop) return coef * 1.4f;
    if (style == PX_FontStyle_CursiveUK || style == PX_FontStyle_CursiveJarman) return coef * 0.8f;
    return coef;
}

float FontHelp::scaleForMenu(int) {
    switch (TracingModel::shared()->getFontStyle()) {
        case PX_FontStyle_CursiveDN: return 0.95f;
        case PX_FontStyle_CursiveZB: return 0.9f;
        case PX_FontStyle_CursiveUK:
        case PX_FontStyle_CursiveJarman: return 0.85f;
        default: return 1.0f;
    }
}
