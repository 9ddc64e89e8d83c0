#include "tools/letters/ModelSet.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace letters {

namespace {

bool isDigitText(const std::string& l) { return l.size() == 1 && l[0] >= '0' && l[0] <= '9'; }
bool isSign(const std::string& l) { return l == "-" || l == "'"; }
bool isSmall(const std::string& l) { return !isCapital(l) && !isDigitText(l) && !isSign(l); }

// Small letters of the script font; capitals, digits, signs and loopless forms are upright glyphs.
bool fromScriptFont(const std::string& letter, bool loopless) { return isSmall(letter) && !loopless; }

// The glyph's left edge in the band of the small letters (descender and ascender loops left out).
double zoneMinX(const Strokes& s) {
    double m = 1e9;
    for (const Stroke& st : s)
        for (const Pt& p : st)
            if (p.y >= LetterShapes::kXHeightTop - 0.5 && p.y <= LetterShapes::kBaseline + 0.5) m = std::min(m, p.x);
    return m > 1e8 ? bounds(s).minX : m;
}

// The point of the small-letter band's top that a first stroke reaches first, rising from its
// start (over the curl of c, up the right side of a's bowl); 0 when the stroke does not rise.
size_t firstTop(const Stroke& s) {
    size_t top = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i].y > s[top].y + 0.05 || s[i].y < LetterShapes::kXHeightTop - 1.5) break;
        if (s[i].y < s[top].y) top = i;
    }
    return top;
}

// Where a first stroke that went over the top comes down its left side to the join height.
size_t leftSideAtJoin(const Stroke& s, size_t top) {
    size_t i = top;
    while (i + 1 < s.size() && s[i].y < LetterShapes::kJoinY && s[i + 1].y >= s[i].y - 0.05) ++i;
    return i;
}

// Entry stroke of a joined form: from the join height at the left edge to where the letter starts;
// letters that start at their top right (a, c, d, g, o, q) are entered over the top: the entry
// climbs the letter's own left side to the top of its first stroke and runs on along it, back to
// where the letter begins, which then retraces it exactly (an entry curve of its own beside the
// letter would show as an extra loop).
// Where letters are laid box to box the entry starts at the left of the whole glyph (left of
// the descender loop of p), as the previous letter's exit ends at the right of its box. A letter
// that starts at its left edge but above the join height (the loopless v) is entered from below.
Strokes withEntry(Strokes s, bool boxToBox) {
    if (s.empty() || s[0].empty()) return s;
    double left = boxToBox ? std::min(zoneMinX(s), bounds(s).minX) : zoneMinX(s);
    Pt start = s[0].front();
    if (start.x <= left + 0.7 && (!boxToBox || std::fabs(start.y - LetterShapes::kJoinY) < 0.5)) return s;
    Pt from = {std::min(left, start.x) - 1.0, LetterShapes::kJoinY};
    Stroke entry;
    if (start.y < LetterShapes::kJoinY - 0.5) {
        const size_t top = firstTop(s[0]);
        entry = {from};
        for (size_t i = leftSideAtJoin(s[0], top) + 1; i-- > 0;) entry.push_back(s[0][i]);
    } else {
        entry = {from, (from + start) * 0.5, start};
    }
    s[0] = joined(entry, s[0]);
    return s;
}

// A one-stroke letter that leaves at its top right (the loopless v and w) runs on down to the
// join height, where the next letter's entry starts.
Strokes withLowerExit(Strokes s) {
    if (s.size() != 1 || s[0].size() < 2) return s;
    const Pt end = s[0].back();
    if (end.y >= LetterShapes::kJoinY - 0.5 || end.x < bounds(s).maxX - 0.7) return s;
    const Pt to = {end.x + 1.0, LetterShapes::kJoinY};
    s[0] = joined(s[0], {end, (end + to) * 0.5, to});
    return s;
}

// Joined forms of i, j and t in the styles whose layout joins on stroke 1: the up-stroke to the top
// and the down-stroke with the exit are separate strokes.
Strokes splitAtTop(Strokes s) {
    if (s.empty() || s[0].size() < 3) return s;
    size_t top = extremeIndex(s[0], {0, -1});
    if (top == 0 || top + 1 >= s[0].size()) return s;
    auto [up, down] = splitAt(s[0], top);
    s[0] = down;
    s.insert(s.begin(), up);
    return s;
}

bool splitsAtTop(const std::string& small) { return small == "i" || small == "j" || small == "t" || small == "î" || small == "ï"; }

// Restarts a closed loop (the first stroke of o) at its top right, keeping its direction and its exit.
void restartLoopTopRight(Stroke& s) {
    if (s.size() < 6) return;
    size_t far = extremeIndex(s, {0, 1});  // bottom of the loop
    size_t close = far;
    double best = 1e18;
    for (size_t i = far + 1; i < s.size(); ++i) {
        double d = distance(s[i], s[0]);
        if (d < best) {
            best = d;
            close = i;
        }
    }
    if (close <= far) return;
    Stroke loop(s.begin(), s.begin() + static_cast<long>(close) + 1);
    Box b = bounds(loop);
    double rx = std::max(b.width() / 2, 1.0), ry = std::max(b.height() / 2, 1.0);
    size_t j = 0;
    double bestV = -1e18;
    for (size_t i = 0; i < close; ++i) {
        double v = (loop[i].x - b.center().x) / rx * 1.3 - (loop[i].y - b.center().y) / ry;
        if (v > bestV) {
            bestV = v;
            j = i;
        }
    }
    if (j == 0) return;
    Stroke out(loop.begin() + static_cast<long>(j), loop.end());
    out.insert(out.end(), loop.begin() + 1, loop.begin() + static_cast<long>(j) + 1);
    Pt shift = loop[j] - s[close];
    for (size_t i = close + 1; i < s.size(); ++i) out.push_back(s[i] + shift);
    s = out;
}

std::string withLeftHanded(const std::string& name) { return name.substr(0, name.size() - 4) + "-leftHanded.svg"; }

}  // namespace

Strokes ModelSet::toCanvas(const Strokes& fontStrokes, bool fromScript) const {
    // The script font leans about 0.3 already; the style's slant replaces it.
    double shear = fromScript ? style_.slant - 0.30 : style_.slant;
    double s = style_.xHeight / (LetterShapes::kBaseline - LetterShapes::kXHeightTop);
    Affine m;
    m.a = s;
    m.b = -shear * s;
    m.tx = shear * s * LetterShapes::kBaseline;
    m.d = s;
    m.ty = style_.baseline - s * LetterShapes::kBaseline;
    Strokes out = transformed(fontStrokes, m);
    Box b = bounds(out);
    return b.empty() ? out : translated(out, {200 - b.center().x, 0});
}

Strokes ModelSet::single(const std::string& letter, bool leftHanded, bool loopless) const {
    Strokes font = shapes_.letter(letter, leftHanded, loopless);
    if (font.empty()) return {};
    Strokes c = toCanvas(font, fromScriptFont(letter, loopless));
    if (LetterShapes::startsWithLoop(letter)) restartLoopTopRight(c[0]);
    return c;
}

Strokes ModelSet::joinedForm(const std::string& letter, bool startOfWord, bool leftHanded, bool loopless) const {
    Strokes font = shapes_.letter(letter, leftHanded, loopless);
    if (font.empty()) return {};
    const bool boxToBox = style_.join == JoinKind::BoxToBox;
    if (isSmall(letter) && !startOfWord) font = withEntry(font, boxToBox);
    if (boxToBox && loopless) font = withLowerExit(font);
    if (style_.join == JoinKind::FirstOnLast && splitsAtTop(letter)) font = splitAtTop(font);
    Strokes c = toCanvas(font, fromScriptFont(letter, loopless));
    if (startOfWord && LetterShapes::startsWithLoop(letter)) restartLoopTopRight(c[0]);
    return c;
}

bool ModelSet::leftHandedIn(const std::string& letter) const {
    return LetterShapes::hasLeftHandedForm(letter) &&
           std::find(style_.leftHandedLetters.begin(), style_.leftHandedLetters.end(), letter) !=
               style_.leftHandedLetters.end();
}

void ModelSet::addLetterFiles(std::vector<ModelFile>& out, const std::string& letter) const {
    const std::string& p = style_.prefix;
    std::string name = isCapital(letter) ? p + "-" + fileFormOf(lowerOf(letter)) + "-maj.svg"
                                         : p + "-" + fileFormOf(letter) + ".svg";
    out.push_back({name, single(letter)});
    if (leftHandedIn(letter)) out.push_back({withLeftHanded(name), single(letter, true)});
    if (!style_.looplessPrefix.empty() && LetterShapes::hasLooplessForm(letter))
        out.push_back({style_.looplessPrefix + "-" + letter + ".svg", single(letter, false, true)});
}

void ModelSet::addWordFiles(std::vector<ModelFile>& out, const std::string& letter) const {
    auto forms = [&](const std::string& prefix, bool loopless) {
        std::string bare = "forWords-" + prefix + "-" + fileFormOf(letter) + ".svg";
        std::string start = "forWords-" + prefix + "-" + fileFormOf(letter) + "-startWord.svg";
        bool lh = !loopless && leftHandedIn(letter);
        out.push_back({bare, joinedForm(letter, false, false, loopless)});
        if (lh) out.push_back({withLeftHanded(bare), joinedForm(letter, false, true)});
        if (style_.startWordForms && isSmall(letter)) {
            out.push_back({start, joinedForm(letter, true, false, loopless)});
            if (lh) out.push_back({withLeftHanded(start), joinedForm(letter, true, true)});
        }
    };
    forms(style_.prefix, false);
    if (!style_.looplessPrefix.empty() && LetterShapes::hasLooplessForm(letter)) forms(style_.looplessPrefix, true);
}

void ModelSet::addWholeNameFiles(std::vector<ModelFile>& out) const {
    const std::string& p = style_.prefix;
    if (style_.zbWholeNames) {
        // A capital followed by a small letter, and the e after H.
        for (const std::string& cap : LetterShapes::capitals()) {
            std::string name = "forWords-" + p + "-" + fileFormOf(lowerOf(cap)) + "-maj.svg";
            out.push_back({name, single(cap)});
            if (leftHandedIn(cap)) out.push_back({withLeftHanded(name), single(cap, true)});
        }
        out.push_back({"forWords-before-e-" + p + "-h-maj.svg", single("H")});
        out.push_back({"forWords-" + p + "-e-after-H.svg", joinedForm("e", false)});
        out.push_back({"forWords-" + p + "-e-after-H-endWord.svg", joinedForm("e", false)});
    }
    if (style_.dnWholeNames) out.push_back({"forWords-" + p + "-e-after-uppercase.svg", joinedForm("e", false)});
}

std::vector<ModelFile> ModelSet::build() const {
    std::vector<ModelFile> out;
    std::vector<std::string> all = LetterShapes::smallLetters();
    for (const std::string& c : LetterShapes::capitals()) all.push_back(c);
    for (const std::string& d : LetterShapes::digits()) all.push_back(d);
    all.push_back("-");  // its file "<prefix>--.svg" is also the style's placeholder
    all.push_back("'");
    for (const std::string& l : all) addLetterFiles(out, l);
    for (const std::string& l : LetterShapes::smallLetters()) addWordFiles(out, l);
    addWordFiles(out, "-");
    addWordFiles(out, "'");
    addWholeNameFiles(out);
    // Drop empty models and keep one file per name.
    std::set<std::string> seen;
    std::vector<ModelFile> unique;
    for (ModelFile& f : out)
        if (!f.strokes.empty() && seen.insert(f.name).second) unique.push_back(std::move(f));
    return unique;
}

}  // namespace letters
