// Word letters of the French cursive styles (with and without loops). The
// letters are taken as they stand: the lists name é and è themselves.
#include "letters/FontHelp.h"
#include "letters/WordLetterNames.h"
#include "model/ModelTypes.h"
#include "model/TracingModel.h"
#include "platform/CVHelp.h"

namespace {

// b, o, v and w are missing here, which makes them "outside" for the letter that follows, as are
// accented letters other than é and è.
bool inFrenchList(const std::string& letter) {
    return WordLetterNames::isOneOf(letter, {"a", "c", "d", "e", "é", "è", "f", "g", "h", "i", "j", "k",
                                             "l", "m", "n", "p", "q", "r", "s", "t", "u", "x", "y", "z"});
}

bool inAfterOList(const std::string& letter) {
    return WordLetterNames::isOneOf(letter, {"i", "u", "ù", "j", "s", "f", "k", "h", "b", "l", "e",
                                             "z", "y", "x", "v", "w", "m", "r", "p", "n", "t"});
}

}  // namespace

std::string FontHelp::svgForWordFrenchCursive(const std::vector<std::string>& letters, int index) {
    WordLetterNames word(letters, index);
    const std::string whole = word.wholeLetter();
    if (!whole.empty()) return whole;

    const std::string& l = word.letter();
    const std::string& p = word.previous();
    const std::string& n = word.next();
    // u and i are treated like an e-letter here, so "before-e" in the names below covers all
    // three.
    const bool nextOpens = isLetterE(n) || n == "u" || n == "i";
    const bool previousOutside = !WordLetterNames::isEmptyOrBlank(p) && !inFrenchList(p);
    const bool beforeE = inFrenchList(l) && nextOpens;
    const std::string afterOBase = nextOpens ? "forWords-before-e-after-o-" : "forWords-after-o-";

    bool afterO = false;
    if (beforeE) word.setBase("forWords-before-e-");
    if (isLetterE(l) && previousOutside) word.setSuffix("-apraxic");
    if ((l == "i" || l == "u") && previousOutside) word.setSuffix("-2");
    // The rules run in order and a later base replaces an earlier one. For the u of "oui" the base
    // is first "forWords-before-e-" and the suffix "-2"; here the base becomes
    // "forWords-before-e-after-o-", and the suffix is emptied further down.
    if (p == "o" && inAfterOList(l)) {
        word.setBase(afterOBase);
        afterO = true;
    }
    // Overrides the after-o base, so the v of "ovi" is named for the letter that follows it, not
    // for the o before it.
    if ((l == "v" || l == "b") && WordLetterNames::isOneOf(n, {"i", "r", "u"})) word.setBase("forWords-before-riu-");
    if (WordLetterNames::isOneOf(l, {"i", "r", "u"}) && (p == "v" || p == "b")) {
        word.setBase(afterOBase);
        afterO = true;
    }
    // The after-o base already tells how u and i are entered, so the "-2" set above must not stay
    // in the name. An e-letter keeps its "-apraxic".
    if (afterO && (l == "u" || l == "i")) word.setSuffix("");
    // The start-of-word variant is used only where it was drawn.
    if ((word.first() || WordLetterNames::isSeparator(p)) &&
        WordLetterNames::exists(word.composed(word.base(), "-startWord"))) {
        word.setSuffix("-startWord");
    }
    // Runs after the start rule, so an s that follows an apostrophe and ends the word takes
    // "-endWord".
    if ((l == "q" || l == "s") && WordLetterNames::isEmptyOrBlank(n)) word.setSuffix("-endWord");
    word.isolate();

    const std::string name = word.composed();
    if (WordLetterNames::exists(name)) return name;
    // When the base was changed to an after-o or before-riu one whose file is missing, the
    // before-e name gets a try with the same suffix. Only then is the missing path logged and the
    // bare name returned.
    if (beforeE) {
        const std::string beforeEName = word.composed("forWords-before-e-", word.suffix());
        if (WordLetterNames::exists(beforeEName)) return beforeEName;
    }
    CVHelp::logPath(TracingModel::shared()->addFontSvgPath(name, PX_SvgType_Word));
    return word.bare();
}
