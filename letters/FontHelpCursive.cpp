// Cursive word letters: the dispatch to the style builders, the left-handed
// variant, the placeholder fallback and the rules the builders share.
#include "letters/FontHelp.h"
#include "letters/LetterLists.h"
#include "letters/WordLetterNames.h"
#include "model/ModelTypes.h"
#include "model/TracingModel.h"
#include "platform/CVHelp.h"

namespace {

using Builder = std::string (*)(const std::vector<std::string>&, int);

// Styles without a case of their own, CursiveFR and CursiveFRNoLoop among them, take the French
// builder.
Builder builderForStyle(int style) {
    switch (style) {
        case PX_FontStyle_CursiveDN: return &FontHelp::svgForWordDNCursive;
        case PX_FontStyle_CursiveZB: return &FontHelp::svgForWordZBCursive;
        case PX_FontStyle_CursiveUK: return &FontHelp::svgForWordUKCursive;
        case PX_FontStyle_CursiveHWT: return &FontHelp::svgForWordHWTCursive;
        case PX_FontStyle_CursiveJarman: return &FontHelp::svgForWordJarmanCursive;
        case PX_FontStyle_CursiveSwiss: return &FontHelp::svgForWordSwissCursive;
        default: return &FontHelp::svgForWordFrenchCursive;
    }
}

std::string wordPath(const std::string& name) { return TracingModel::shared()->addFontSvgPath(name, PX_SvgType_Word); }

}  // namespace

std::string FontHelp::svgForWordCursive(const std::vector<std::string>& letters, int index) {
    // The builders and the WordLetterNames constructor index the word without a test, so the index
    // has to be checked before any of them runs.
    if (index < 0 || index >= static_cast<int>(letters.size())) return "";
    const TracingModel* model = TracingModel::shared();
    std::string name = builderForStyle(model->getFontStyle())(letters, index);
    const std::string& letter = letters[static_cast<size_t>(index)];
    // The test sees the letter as typed, not the folded one the builder used. The mark goes before
    // the extension, so "-t-endWord.svg" becomes "-t-endWord-leftHanded.svg"; when that file is
    // missing the builder's name stays.
    if (model->getLeftHanded() && isLetterSpecificToLeftHanded(letter)) {
        const std::string candidate = CVHelp::replace(name, ".svg", "-leftHanded.svg");
        if (modelFileExists(wordPath(candidate))) name = candidate;
    }
    const std::string path = wordPath(name);
    return modelFileExists(path) ? path : placeholder();
}

// --- the shared rules ------------------------------------------------------------------------

WordLetterNames::WordLetterNames(const std::vector<std::string>& letters, int index, Fold folding) {
    const size_t i = static_cast<size_t>(index);
    _letter = letters[i];
    _previous = i > 0 ? letters[i - 1] : "";
    _next = i + 1 < letters.size() ? letters[i + 1] : "";
    _first = i == 0;
    _last = i + 1 == letters.size();
    if (!folding) return;
    _letter = folding(_letter);
    _previous = folding(_previous);
    _next = folding(_next);
}

// The flag is kept beside the suffix because firstJoinedCandidate uses it to try the start mark
// alone when the full suffix has no file.
void WordLetterNames::markStart() {
    _suffix += "-startWord";
    _start = true;
}

void WordLetterNames::markEnd() {
    _suffix += "-endWord";
    _end = true;
}

// With base and suffix empty, composing a name leaves just "<prefix>-a.svg", the model of a letter
// that joins nothing.
void WordLetterNames::isolate() {
    if (!isolated()) return;
    _base.clear();
    _suffix.clear();
}

// Goes from the most specific name to the plainest. With the suffix "-after-rovw-endWord" it tries
// the composed name, the joined name with that suffix, the joined name with "-endWord" alone, then
// bare(). A letter marked at both ends falls back on its start mark only.
std::string WordLetterNames::firstJoinedCandidate() {
    isolate();
    std::vector<std::string> names = {composed(), joined(_suffix)};
    if (_start) {
        names.push_back(joined("-startWord"));
    } else if (_end) {
        names.push_back(joined("-endWord"));
    }
    names.push_back(bare());
    return firstExisting(names);
}

bool WordLetterNames::isSeparator(const std::string& letter) { return letter == " " || letter == "'" || letter == "-"; }

bool WordLetterNames::isEmptyOrBlank(const std::string& letter) { return letter.empty() || letter == " "; }

bool WordLetterNames::isOneOf(const std::string& letter, std::initializer_list<const char*> letters) {
    return LetterLists::isAmong(letter, letters);
}

// Only spaces and the edges of the word isolate a letter, not an apostrophe or hyphen. In "a b"
// both letters are isolated; in "l'a" neither is.
bool WordLetterNames::isolated() const {
    return (_first && isEmptyOrBlank(_next)) || (_previous == " " && _next == " ") || (_last && _previous == " ");
}

std::string WordLetterNames::plainCapital() const {
    return TracingModel::shared()->getFontStylePrefix() + "-" + CVHelp::toLower(_letter) + "-maj.svg";
}

std::string WordLetterNames::plainLetter() const {
    return TracingModel::shared()->getFontStylePrefix() + "-" + _letter + ".svg";
}

// An empty result tells the builder that the letter is neither capital nor digit and that the
// joining rules must go on.
std::string WordLetterNames::wholeLetter() const {
    if (CVHelp::isUpper(_letter)) return plainCapital();
    if (CVHelp::isDigit(_letter)) return plainLetter();
    return "";
}

std::string WordLetterNames::singleLetter() const {
    if (!single()) return "";
    return CVHelp::isUpper(_letter) ? plainCapital() : plainLetter();
}

std::string WordLetterNames::singleOrWholeLetter() const { return single() ? singleLetter() : wholeLetter(); }

std::string WordLetterNames::composed(const std::string& base, const std::string& suffix) const {
    return base + TracingModel::shared()->getFontStylePrefix(_letter) + "-" + CVHelp::toLower(_letter) + suffix +
           ".svg";
}

bool WordLetterNames::exists(const std::string& name) { return FontHelp::modelFileExists(wordPath(name)); }

// The last name is returned untested, as the fallback. If its file is missing too,
// svgForWordCursive notices and uses the placeholder.
std::string WordLetterNames::firstExisting(const std::vector<std::string>& names) {
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        if (exists(names[i])) return names[i];
    }
    return names.empty() ? "" : names.back();
}
