/*
 * Builds the strokes of a letter in tracing order from two fonts and a set of tables. A request
 * enters at letter, which splits an accented letter into a plain one and an accent; base then
 * finds the plain letter's recipe, takes the glyph from the font the table names and has
 * applyRecipe reorder its strokes. Accents are drawn by formula and added after the body. The
 * fonts must be loaded first, since a glyph that is not found gives an empty result, which is also
 * the answer for an unknown letter.
 */
#include "tools/letters/LetterShapes.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "tools/letters/Recipe.h"

namespace letters {

namespace {

enum class Font { Script, Sans };

// A glyph in school order: the recipe rebuilds the Hershey strokes (see Recipe.h).
struct Spec {
    Font font;
    const char* recipe;
    const char* leftHanded;  // recipe of the left-handed form, nullptr when it is the same
};

// Recipes number the glyph's strokes from 0: '+' joins parts into one pen stroke, ',' starts a new
// one and '~' reverses. So t, "0+1,2", is a stem of two joined strokes and then the bar, and its
// left-handed "0+1,~2" draws the bar the other way.
const std::map<char, Spec>& specs() {
    static const std::map<char, Spec> table = {
        // Small letters (script font): stems that the font lifts the pen for are drawn through, dots last.
        {'a', {Font::Script, "0", nullptr}}, {'b', {Font::Script, "0", nullptr}},
        {'c', {Font::Script, "0", nullptr}}, {'d', {Font::Script, "0+1", nullptr}},
        {'e', {Font::Script, "0", nullptr}}, {'f', {Font::Script, "0", nullptr}},
        {'g', {Font::Script, "0+1", nullptr}}, {'h', {Font::Script, "0+1", nullptr}},
        {'i', {Font::Script, "1,0d", nullptr}}, {'j', {Font::Script, "1,0d", nullptr}},
        {'k', {Font::Script, "0+1+2", nullptr}}, {'l', {Font::Script, "0", nullptr}},
        {'m', {Font::Script, "0+1+2", nullptr}}, {'n', {Font::Script, "0+1", nullptr}},
        {'o', {Font::Script, "0", nullptr}}, {'p', {Font::Script, "0+1+2", nullptr}},
        {'q', {Font::Script, "0+1", nullptr}}, {'r', {Font::Script, "0", nullptr}},
        {'s', {Font::Script, "0+1", nullptr}}, {'t', {Font::Script, "0+1,2", "0+1,~2"}},
        {'u', {Font::Script, "0+1", nullptr}}, {'v', {Font::Script, "0+1", nullptr}},
        {'w', {Font::Script, "0+1+2", nullptr}}, {'x', {Font::Script, "0,1", nullptr}},
        {'y', {Font::Script, "0+1", nullptr}}, {'z', {Font::Script, "0", nullptr}},
        // Capitals (sans font): top-down, left to right.
        {'A', {Font::Sans, "0,1,2", "0,1,~2"}}, {'B', {Font::Sans, "0,1,2", nullptr}},
        {'C', {Font::Sans, "0", nullptr}}, {'D', {Font::Sans, "0,1", nullptr}},
        {'E', {Font::Sans, "0,1,2,3", "0,~1,~2,~3"}}, {'F', {Font::Sans, "0,1,2", "0,~1,~2"}},
        {'G', {Font::Sans, "0,1", "0,~1"}}, {'H', {Font::Sans, "0,1,2", "0,1,~2"}},
        {'I', {Font::Sans, "0", nullptr}}, {'J', {Font::Sans, "0", nullptr}},
        {'K', {Font::Sans, "0,1,2", nullptr}}, {'L', {Font::Sans, "0+1", nullptr}},
        {'M', {Font::Sans, "0,1+~2+3", nullptr}}, {'N', {Font::Sans, "0,1+~2", nullptr}},
        {'O', {Font::Sans, "0", nullptr}}, {'P', {Font::Sans, "0,1", nullptr}},
        {'Q', {Font::Sans, "0,1", nullptr}}, {'R', {Font::Sans, "0,1,2", nullptr}},
        {'S', {Font::Sans, "0", nullptr}}, {'T', {Font::Sans, "0,1", "0,~1"}},
        {'U', {Font::Sans, "0", nullptr}}, {'V', {Font::Sans, "0+~1", nullptr}},
        {'W', {Font::Sans, "0+~1+2+~3", nullptr}}, {'X', {Font::Sans, "0,1", nullptr}},
        {'Y', {Font::Sans, "0,1", nullptr}}, {'Z', {Font::Sans, "1+0+2", nullptr}},
        // Digits (sans font).
        {'0', {Font::Sans, "0", nullptr}}, {'1', {Font::Sans, "0", nullptr}},
        {'2', {Font::Sans, "0", nullptr}}, {'3', {Font::Sans, "0", nullptr}},
        {'4', {Font::Sans, "0,1", nullptr}}, {'5', {Font::Sans, "0[1:-1],~0[0:1]", "0[1:-1],0[0:1]"}},
        {'6', {Font::Sans, "0", nullptr}}, {'7', {Font::Sans, "1+0", "~1,0"}},
        {'8', {Font::Sans, "0", nullptr}}, {'9', {Font::Sans, "0", nullptr}},
    };
    return table;
}

// Loopless b, r, v, w (sans font, small letters squeezed to the script's x-height).
const std::map<char, const char*>& looplessSpecs() {
    static const std::map<char, const char*> table = {
        {'b', "0,1"}, {'r', "0,1"}, {'v', "0+~1"}, {'w', "0+~1+2+~3"}};
    return table;
}

enum class Accent { None, Acute, Grave, Circumflex, Diaeresis, Cedilla };

// The entry for œ has no base and no accent; letter handles it before either is used, and the
// entry is there for the file form and the list of letters.
struct Composed {
    std::string base;  // the letter the accent goes on
    Accent accent;
    const char* fileForm;
};

// Accented letters: the base glyph plus accent strokes. File forms as the model file names use them.
const std::map<std::string, Composed>& composed() {
    static const std::map<std::string, Composed> table = {
        {"à", {"a", Accent::Grave, "__agrave__"}},        {"â", {"a", Accent::Circumflex, "__acircumflex__"}},
        {"ä", {"a", Accent::Diaeresis, "__adiaeresis__"}}, {"ç", {"c", Accent::Cedilla, "__ccedilla__"}},
        {"é", {"e", Accent::Acute, "__eacute__"}},        {"è", {"e", Accent::Grave, "__egrave__"}},
        {"ê", {"e", Accent::Circumflex, "__ecircumflex__"}}, {"ë", {"e", Accent::Diaeresis, "__ediaeresis__"}},
        {"î", {"i", Accent::Circumflex, "__icircumflex__"}}, {"ï", {"i", Accent::Diaeresis, "__idiaeresis__"}},
        {"ô", {"o", Accent::Circumflex, "__ocircumflex__"}}, {"ö", {"o", Accent::Diaeresis, "__odiaeresis__"}},
        {"ù", {"u", Accent::Grave, "__ugrave__"}},        {"û", {"u", Accent::Circumflex, "__ucircumflex__"}},
        {"ü", {"u", Accent::Diaeresis, "__udiaeresis__"}}, {"œ", {"", Accent::None, "__edanslo__"}},
    };
    return table;
}

// Serves both directions: lowerOf looks up the key, upperOf searches the values.
const std::map<std::string, std::string>& capitalToSmall() {
    static const std::map<std::string, std::string> table = {
        {"À", "à"}, {"Â", "â"}, {"Ä", "ä"}, {"Ç", "ç"}, {"É", "é"}, {"È", "è"}, {"Ê", "ê"}, {"Ë", "ë"},
        {"Î", "î"}, {"Ï", "ï"}, {"Ô", "ô"}, {"Ö", "ö"}, {"Ù", "ù"}, {"Û", "û"}, {"Ü", "ü"}, {"Œ", "œ"}};
    return table;
}

std::string upperOf(const std::string& small) {
    // The cast matters because toupper is undefined for negative char values, which bytes above
    // 127 can be.
    if (small.size() == 1) return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(small[0]))));
    for (const auto& [cap, sm] : capitalToSmall())
        if (sm == small) return cap;
    return small;
}

// The x where an accent sits: the middle of the glyph's points near its top (font units).
double accentCenterX(const Strokes& body, double top) {
    // Each point weighs the same, so points at x 1, 2 and 6 near the top give 3. For a small
    // letter, with top at 0, points down to y = 2.5 count.
    double sum = 0;
    int n = 0;
    for (const Stroke& s : body)
        for (const Pt& p : s)
            if (p.y <= top + 2.5) {
                sum += p.x;
                ++n;
            }
    // With no point near the top the middle of the whole glyph is used, which also avoids dividing
    // by zero.
    return n ? sum / n : bounds(body).center().x;
}

// Smaller y is higher. A small letter (top 0) gets its accent between y -6 and -2.5, a capital
// (top -12) between -18 and -14.5; the cedilla hangs from the bottom instead, from 9 down to 13.
Strokes accentStrokes(Accent a, double cx, double top, double bottom) {
    double y1 = top - 2.5;  // lower end of the accent
    double y0 = top - 6.0;  // upper end
    switch (a) {
        case Accent::Acute: return {line({cx + 1.6, y0}, {cx - 0.6, y1})};
        case Accent::Grave: return {line({cx - 1.6, y0}, {cx + 0.6, y1})};
        case Accent::Circumflex: return {polyline({{cx - 2.2, y1}, {cx, y0 + 0.5}, {cx + 2.2, y1}})};
        case Accent::Diaeresis: {
            // Only the middle of this stroke matters, as dotTick draws around it: with top 0 it
            // runs from -5 to -2.5, so both dots are centred at y = -3.75.
            Stroke d = {{cx, y0 + 1}, {cx, y1}};
            return {dotTick(translated({d}, {-1.8, 0})[0], 1.4), dotTick(translated({d}, {1.8, 0})[0], 1.4)};
        }
        case Accent::Cedilla:
            return {polyline({{cx, bottom}, {cx + 0.3, bottom + 1.6}, {cx + 1.6, bottom + 2.6},
                              {cx + 0.8, bottom + 4.0}, {cx - 1.4, bottom + 4.0}})};
        case Accent::None: break;
    }
    return {};
}

// Must accept what the 'd' of a recipe draws: a tick of size 1.2 is about 1.3 long, under the
// limit of 2. A larger tick would leave the dot under the accent of î.
bool isDotStroke(const Stroke& s) { return s.size() == 2 && length(s) < 2.0; }

}  // namespace

bool LetterShapes::load(const std::string& fontDir) {
    // The second font is not read when the first one fails.
    return script_.load(fontDir + "/scripts.jhf") && sans_.load(fontDir + "/futural.jhf");
}

std::vector<std::string> LetterShapes::smallLetters() {
    std::vector<std::string> out;
    for (char c = 'a'; c <= 'z'; ++c) out.push_back(std::string(1, c));
    // The map is keyed by the letter's bytes, so the accented letters follow z in byte order, œ
    // among them.
    for (const auto& [letter, comp] : composed()) out.push_back(letter);
    return out;
}

std::vector<std::string> LetterShapes::capitals() {
    std::vector<std::string> out;
    for (char c = 'A'; c <= 'Z'; ++c) out.push_back(std::string(1, c));
    for (const auto& [cap, small] : capitalToSmall()) out.push_back(cap);
    return out;
}

std::vector<std::string> LetterShapes::digits() {
    std::vector<std::string> out;
    for (char c = '0'; c <= '9'; ++c) out.push_back(std::string(1, c));
    return out;
}

bool LetterShapes::hasLeftHandedForm(const std::string& letter) {
    // The hyphen has no table entry, because base draws and reverses it itself.
    if (letter == "-") return true;
    if (letter.size() != 1) return false;
    auto it = specs().find(letter[0]);
    return it != specs().end() && it->second.leftHanded != nullptr;
}

bool LetterShapes::hasLooplessForm(const std::string& letter) {
    return letter.size() == 1 && looplessSpecs().count(letter[0]) > 0;
}

bool LetterShapes::startsWithLoop(const std::string& letter) { return letter == "o" || letter == "ô" || letter == "ö"; }

// Gives a letter without accent handling. The two signs are drawn by hand and need no font; every
// failure returns an empty result, so callers test for that.
Strokes LetterShapes::base(const std::string& letter, bool leftHanded, bool loopless) const {
    if (letter == "-") {
        // The bar lies at 4.5, halfway between the top of the small letters (0) and the baseline
        // (9).
        Stroke bar = line({-4, 4.5}, {4, 4.5});
        return {leftHanded ? reversed(bar) : bar};
    }
    if (letter == "'") return {polyline({{0.6, -12}, {0.3, -10}, {-0.6, -8}})};
    if (letter.size() != 1) return {};
    char c = letter[0];
    Strokes out;
    if (loopless) {
        auto it = looplessSpecs().find(c);
        const HersheyGlyph* g = sans_.glyph(c);
        // The table is checked before its recipe is used. A loopless request for a letter outside
        // it gives nothing rather than the ordinary form.
        if (it == looplessSpecs().end() || !g || !applyRecipe(g->strokes, it->second, out)) return {};
        // The sans font's small letters span y -5..9; bring them to the script's 0..9, a bit narrower.
        for (Stroke& s : out)
            for (Pt& p : s) {
                p.x *= 0.8;
                // Two scales that meet at y = -5, so stems stay unbroken: -5 becomes 0, 2 becomes
                // 4.5 and 9 stays 9, while above it -12 stays -12.
                if (p.y > -5) p.y = (p.y + 5) * 9.0 / 14.0;
                else p.y = -12 + (p.y + 12) * 12.0 / 7.0;
            }
        return out;
    }
    auto it = specs().find(c);
    if (it == specs().end()) return {};
    const Spec& spec = it->second;
    const HersheyGlyph* g = (spec.font == Font::Script ? script_ : sans_).glyph(c);
    // A left-handed request for a letter without such a recipe falls back to the normal one.
    const char* recipe = leftHanded && spec.leftHanded ? spec.leftHanded : spec.recipe;
    if (!g || !applyRecipe(g->strokes, recipe, out)) return {};
    return out;
}

// Capitals are looked up by their small letter, so one table serves both cases. The loopless flag
// has no effect on accented letters, whose body is built in the normal form.
Strokes LetterShapes::letter(const std::string& letter, bool leftHanded, bool loopless) const {
    bool capital = isCapital(letter);
    std::string small = lowerOf(letter);
    auto comp = composed().find(small);
    // Passes the letter as given, not the lowered one, so that A still finds its own entry.
    if (comp == composed().end()) return base(letter, leftHanded, loopless);

    if (small == "œ") {
        // o then e, the e drawn on from where the o ends.
        std::string o = capital ? "O" : "o", e = capital ? "E" : "e";
        Strokes first = base(o, false, false), second = base(e, false, false);
        if (first.empty() || second.empty()) return {};
        // Places the left edge of e slightly inside the right edge of o: with o ending at 5 and e
        // starting at -4, the shift is 5 + 4 - 1 = 8 and e begins at 4. Capitals overlap by 0.5.
        double shift = bounds(first).maxX - bounds(second).minX - (capital ? 0.5 : 1.0);
        Strokes out = first;
        for (const Stroke& s : translated(second, {shift, 0})) out.push_back(s);
        return out;
    }
    // For "É" the entry of é names e, which becomes E and so comes from the sans font.
    std::string baseLetter = capital ? upperOf(comp->second.base) : comp->second.base;
    Strokes body = base(baseLetter, leftHanded, false);
    if (body.empty()) return {};
    // The dot of i gives way to the accent.
    if (baseLetter == "i") body.erase(std::remove_if(body.begin(), body.end(), isDotStroke), body.end());
    double top = capital ? -12 : kXHeightTop;
    double cx = accentCenterX(body, top);
    // Added last, so the accent is traced after the body.
    for (const Stroke& s : accentStrokes(comp->second.accent, cx, top, kBaseline)) body.push_back(s);
    return body;
}

// The table holds small letters only, so a capital comes back unchanged; callers lower it first.
std::string fileFormOf(const std::string& smallLetter) {
    auto it = composed().find(smallLetter);
    return it == composed().end() ? smallLetter : it->second.fileForm;
}

std::string lowerOf(const std::string& letter) {
    if (letter.size() == 1) return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0]))));
    auto it = capitalToSmall().find(letter);
    return it == capitalToSmall().end() ? letter : it->second;
}

// Whatever lowerOf changes is a capital, so digits, signs and é are not.
bool isCapital(const std::string& letter) { return lowerOf(letter) != letter; }

}  // namespace letters
