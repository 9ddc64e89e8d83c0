// The letters of a word placed one after the other: box to box in French
// cursive and the Japanese style, joined at per-style anchors in the other
// cursive styles, then the row centred on the screen.
#include <algorithm>
#include <string>
#include <vector>

#include "letters/CVScalePos.h"
#include "letters/CVSvg.h"
#include "letters/CVSvgHelp.h"
#include "letters/LetterLists.h"
#include "letters/TracingFontHelper.h"
#include "letters/WordSvgHelp.h"
#include "model/ModelTypes.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "tracing/TracingObject.h"

namespace {

// What the layout reads of one letter, in model units, from its tracing
// object or from its model in CVSvgHelp.
struct LetterShape {
    bool blank = false;
    bool present = false;  // a model with strokes
    // These stay 0 for a letter without a model, so it does not advance the pen by a width.
    float minX = 0;
    float maxX = 0;
    float width = 0;
    float firstX = 0;
    float lastX = 0;
    int strokes = 0;
    // At most one of these two is set, and neither is owned. The look-ups below read whichever is
    // there.
    TracingObject* object = nullptr;
    const CVSvg* model = nullptr;

    float lastXAt(int k) const {
        if (object) return WordSvgHelp::getTracingLastX(object, k);
        return model ? model->lastXatPathIndex(k) : 0;
    }
    float maxXAt(int k) const {
        if (object) return WordSvgHelp::getTracingMaxX(object, k);
        return model ? model->maxXatPathIndex(k) : 0;
    }
};

// The text alone decides on a blank, before any object or model is looked at, because a blank has
// no strokes but still needs spaceWidth. For other letters the tracing objects come first and the
// prepared word serves only when there are none. A letter without strokes comes back with present
// false.
LetterShape measure(size_t i, const std::string& letter, const WordSvgHelp::Objects& objects,
                    const WordScreenConstraints& k) {
    LetterShape shape;
    if (letter == " ") {
        shape.blank = true;
        shape.width = k.spaceWidth;
        return shape;
    }
    if (!objects.empty()) {
        TracingObject* object = objects.at(i);
        if (!object || !object->hasStrokes()) return shape;
        const LetterMetric metric = object->getLetterMetric(false);
        shape.present = true;
        shape.object = object;
        shape.strokes = static_cast<int>(object->paths().size());
        shape.minX = metric.minX;
        shape.maxX = metric.maxX;
        shape.width = metric.width;
        shape.firstX = metric.firstX;
        shape.lastX = metric.lastX;
        return shape;
    }
    const CVSvgHelp* help = CVSvgHelp::shared();
    if (i >= help->letterFiles.size() || help->letterFiles[i].empty()) return shape;
    const CVSvg* model = help->svgForIndex(static_cast<int>(i));
    if (!model || model->paths.empty()) return shape;
    shape.present = true;
    shape.model = model;
    shape.strokes = static_cast<int>(model->paths.size());
    shape.minX = model->minX;
    shape.maxX = model->maxX;
    shape.width = model->boundsSize.width;
    shape.firstX = model->firstStartX;
    shape.lastX = model->lastEndX;
    return shape;
}

bool isOneByte(const std::string& letter, const char* candidate) { return letter.size() == 1 && letter == candidate; }

using LetterLists::isAmongBytes;

// The shift of a capital's join point in UK cursive, by the capital.
float ukCapitalJoin(const std::string& capital) {
    // The value is added to the right edge of the capital: with maxX 150, a D puts the anchor at
    // 160 and a T at 110, pulling the next letter in. Capitals in none of the lists, such as E and
    // G, join at the edge itself.
    if (isAmongBytes(capital, {"D", "K", "M", "N", "O", "U", "Z", "S"})) return 10;
    if (isAmongBytes(capital, {"A", "B", "C", "H", "I", "L", "Q", "R", "X"})) return 20;
    if (isAmongBytes(capital, {"F", "J", "P"})) return -20;
    if (isAmongBytes(capital, {"V", "W", "Y"})) return -30;
    if (capital == "T") return -40;
    return 0;
}

// The join of a letter (not the first) to the one before it, in a joined style.
class Join {
public:
    // The strings and shapes are kept by reference, so a Join must not outlive them; the layout
    // creates and uses each one within a single statement.
    Join(int style, const std::string& previous, const std::string& letter, const LetterShape& before,
         const LetterShape& current)
        : _style(style), _p(previous), _l(letter), _before(before), _current(current),
          _leftHanded(TracingModel::shared()->getLeftHanded()) {}

    // The offset of the letter in model units.
    float offset() {
        // A blank makes its gap by its own width, so no join is computed on either side of it.
        if (_l == " " || _p == " ") return 0;
        // A letter without a model takes no room and breaks the join on both sides.
        if (!_current.present || !_before.present) return 0;
        // A digit stands 50 units after the previous letter, whatever that letter is; the anchors
        // are not consulted.
        if (CVHelp::isDigit(_l)) return 50;
        // The anchor has to come first, because referenceOnLetter takes it by reference and may
        // replace it.
        float anchor = anchorOnPrevious();
        float reference = referenceOnLetter(anchor);
        // e is how far the letter moves back over the previous one. With maxX 100, anchor 90,
        // firstX 12 and reference 10, e is 10 + 2 = 12 and the offset -12. A reference of minX
        // thus lands the letter's first point on the anchor, and a reference of firstX lands its
        // left edge there. A capital ignores both and starts 70 units further right.
        const float e = CVHelp::isUpper(_l) ? -70 : (_before.maxX - anchor) + (_current.firstX - reference);
        return -e + punctuationShift();
    }

private:
    int count() const { return _before.strokes; }
    float prevMax() const { return _before.maxX; }

    float anchorOnPrevious() const;
    float referenceOnLetter(float& anchor) const;
    float punctuationShift() const;
    void capitalAnchors(float& anchor) const;
    void ukAnchor(float& anchor) const;
    void hwtAnchor(float& anchor) const;

    int _style;
    const std::string& _p;
    const std::string& _l;
    const LetterShape& _before;
    const LetterShape& _current;
    bool _leftHanded;
};

// Starts from the last point of the previous letter and lets each later rule override the earlier
// ones, so the order of the blocks matters: the style blocks at the end have the last word over
// the shared rules.
float Join::anchorOnPrevious() const {
    float anchor = _before.lastX;
    const bool dnOrZb = _style == PX_FontStyle_CursiveDN || _style == PX_FontStyle_CursiveZB;
    if (dnOrZb) {
        if (_p == "F" && _leftHanded) anchor = _before.maxXAt(count() - 1);
        if (isAmongBytes(_p, {"i", "j", "t"})) anchor = _before.lastXAt(1);
    }
    if (_style == PX_FontStyle_CursiveDN && isAmongBytes(_p, {"é", "è", "ê", "ë", "ù", "à", "ô", "â", "î"})) {
        // Counted from the end of the stroke list: é with two strokes gives stroke 0, and so does
        // ë with three.
        anchor = _before.maxXAt(_p == "ë" ? count() - 3 : count() - 2);
    }
    if (_style == PX_FontStyle_CursiveZB && _p == "I") anchor = 0.9f * _before.maxXAt(0);
    // Accented letters take more than one byte in UTF-8 and skip these rules. The size test also
    // guarantees that _p[0] exists.
    if (_p.size() == 1) capitalAnchors(anchor);
    if (CVHelp::isDigit(_p)) anchor = prevMax() + 20;
    if (_style == PX_FontStyle_CursiveUK) ukAnchor(anchor);
    if (_style == PX_FontStyle_CursiveHWT) hwtAnchor(anchor);
    if (_style == PX_FontStyle_CursiveJarman) {
        if (_p == "t" || _p == "i") anchor = _before.lastXAt(count() - 2);
        // An unjoined pair is measured from the right edge instead of the stroke's end. Together
        // with the 30 units of referenceOnLetter this leaves a gap of 35, or 20 after an f.
        if (WordSvgHelp::isJarmanStopLetter(_p, _l)) anchor = _p == "f" ? prevMax() - 10 : prevMax() + 5;
    }
    if (_style == PX_FontStyle_CursiveSwiss) {
        const int k = WordSvgHelp::getSwissCursivePathToConnectIndex(_p);
        if (k >= 0) anchor = _before.lastXAt(k);
        const float d = WordSvgHelp::getSwissCursiveLetterSpaceAfterAndLetterAfter(_p, _l);
        // The correction counts only for pairs that do not connect. It is added to the join
        // stroke's end when the letter has one, otherwise to the right edge.
        if (!WordSvgHelp::isSwissCursiveLetterConnectAfterAndNextLetter(_p, _l) && d != 0) {
            anchor = (k >= 0 ? anchor : prevMax()) + d;
        }
    }
    return anchor;
}

// The rules on a previous letter of one byte that every joined style shares.
void Join::capitalAnchors(float& anchor) const {
    const bool dn = _style == PX_FontStyle_CursiveDN;
    const bool zb = _style == PX_FontStyle_CursiveZB;
    const char p = _p[0];
    // The factors scale an x coordinate of the model, not a width: with maxX 200 a B gives 180 in
    // ZB and 210 in DN.
    if ((p == 'B' || p == 'S') && zb) anchor = 0.9f * prevMax();
    if (p == 'B' && dn) anchor = 1.05f * prevMax();
    if (p == 'S' && dn) anchor = 0.95f * prevMax();
    if (p == 'P') anchor = 0.95f * prevMax();
    // A factor of 1 leaves the anchor of the remaining styles as it was.
    if (p == 'O' || p == 'D') anchor *= zb ? 0.8f : (dn ? 0.85f : 1.0f);
    if (p == 'T' || p == 'G') anchor = _before.maxXAt(0) * (zb ? 0.9f : (dn ? 0.95f : 1.0f));
    if (p == 'L' && zb) anchor *= 0.7f;
    if (p == 'V') anchor *= zb ? 0.65f : (dn ? 0.75f : 1.0f);
    if (p == 'W') anchor *= zb ? 0.7f : (dn ? 0.8f : 1.0f);
    if (p == 'X' || (p == 'x' && _style != PX_FontStyle_CursiveSwiss)) anchor = _before.lastXAt(0);
    if (p == '\'' && dn) anchor = _before.firstX;
    if (p == '-') anchor = 1.075f * (_leftHanded ? prevMax() : anchor);
}

void Join::ukAnchor(float& anchor) const {
    // Discards what the shared rules chose and starts again from the end of the last stroke.
    if (!_p.empty() && _p != " ") anchor = _before.lastXAt(count() - 1);
    if (_p == "x") anchor = prevMax();
    if (isAmongBytes(_p, {"i", "j", "t"})) anchor = _before.lastXAt(1);
    if (_p == "'") anchor = _before.firstX + 40;
    if (_p == "-") anchor = (_leftHanded ? prevMax() : anchor) + 30;
    if (CVHelp::isDigit(_p)) anchor = prevMax();
    // Applies only before a lower-case letter.
    if (CVHelp::isUpper(_p) && CVHelp::isLower(_l)) anchor = prevMax() + ukCapitalJoin(_p);
}

void Join::hwtAnchor(float& anchor) const {
    // As in UK cursive, the shared rules are replaced here, so their factors for capitals have no
    // effect in HWT.
    anchor = _before.lastXAt(count() - 1);
    if (_p == "x") anchor = prevMax();
    if (isAmongBytes(_p, {"i", "j", "t"})) anchor = _before.lastXAt(1);
    if (_p == "'") anchor = prevMax() + 60;
    if (_p == "-") anchor = (_leftHanded ? prevMax() : anchor) + 60;
    if (CVHelp::isDigit(_p) || CVHelp::isUpper(_p)) {
        anchor = WordSvgHelp::isUpperCaseConnectingHWTLetter(_p) ? _before.lastX : prevMax();
    }
    if (CVHelp::isUpper(_p) && !WordSvgHelp::isACapitalThatConnect(_p) && !WordSvgHelp::isACapitalThatConnectAfter(_p)) {
        anchor += 20;
    }
}

// The x on the letter brought to the anchor; some rules move the anchor too.
float Join::referenceOnLetter(float& anchor) const {
    // By default the first point meets the anchor. The rules below mostly switch to firstX, which
    // sets the left edge there instead, so that a round letter starting inside its box does not
    // reach back over the previous one.
    float reference = _current.minX;
    const float first = _current.firstX;
    const bool opensRound = isAmongBytes(_l, {"a", "c", "d", "g", "o", "q"});
    if (_style == PX_FontStyle_CursiveSwiss) {
        reference = WordSvgHelp::isSwissCursiveLetterConnectAfterAndNextLetter(_p, _l) ? _current.minX : first;
    }
    if (_style == PX_FontStyle_CursiveJarman &&
        (WordSvgHelp::isJarmanStopLetter(_p, _l) || WordSvgHelp::isJarmanLetterNotConnectWithPreviousLetter(_l, _p))) {
        reference = first + 30;
    }
    if (_style == PX_FontStyle_CursiveZB && opensRound && CVHelp::isUpper(_p) &&
        !WordSvgHelp::isUpperCaseConnectingZBLetter(_p)) {
        reference = first;
    }
    if (_style == PX_FontStyle_CursiveHWT && opensRound) {
        const bool capitalApart = CVHelp::isUpper(_p) && !WordSvgHelp::isUpperCaseConnectingHWTLetter(_p);
        if (capitalApart) {
            // The left edge ends up 35 units past the anchor, which hwtAnchor has already moved 20
            // beyond the capital's right edge, or 0 for an I.
            reference = first + 35;
        } else if (_p == " " || _p == "'" || _p == "-") {
            reference = first;
        }
    }
    if (_style == PX_FontStyle_CursiveZB) {
        if (_p == "'") reference = first;
        if (_p == "-") reference = first + 30;
        if (_l == "'") {
            // The previous letter's exit no longer matters here: the apostrophe's left edge stands
            // 100 units past its right edge.
            anchor = prevMax();
            reference = first + 100;
        }
    }
    if (_l == "-") {
        if (_style == PX_FontStyle_CursiveZB) {
            anchor = prevMax();
            reference = first + 70;
        } else if (_style == PX_FontStyle_CursiveUK) {
            anchor = prevMax();
            reference = _leftHanded ? first : _current.minX;
        } else if (_style == PX_FontStyle_CursiveDN) {
            anchor = prevMax();
            // These 30 units add to the 50 of punctuationShift, so a DN hyphen starts 80 units
            // after the previous letter.
            reference = first + 30;
        }
    }
    return reference;
}

float Join::punctuationShift() const {
    const bool hyphen = isOneByte(_l, "-");
    const bool apostrophe = isOneByte(_l, "'");
    // Added after the anchors are settled. ZB, Jarman and Swiss get 0 because their punctuation
    // gaps are already in the anchor or the reference.
    switch (_style) {
        case PX_FontStyle_CursiveDN: return hyphen ? 50.0f : (apostrophe ? 110.0f : 0.0f);
        case PX_FontStyle_CursiveUK: return hyphen ? 30.0f : (apostrophe ? 80.0f : 0.0f);
        case PX_FontStyle_CursiveHWT: return hyphen ? 60.0f : (apostrophe ? 70.0f : 0.0f);
        default: return 0;
    }
}

bool isBoxToBoxStyle(int style) {
    return style == PX_FontStyle_CursiveFR || style == PX_FontStyle_CursiveFRNoLoop || style == PX_FontStyle_JP;
}

bool isFrenchStyle(int style) { return style == PX_FontStyle_CursiveFR || style == PX_FontStyle_CursiveFRNoLoop; }

// The extra room after a letter, in model units.
float roomAfter(int style, const std::string& letter, const WordScreenConstraints& k) {
    // French cursive adds this room behind the letter, so a capital pushes its successor 20 units
    // away at the cursive setting.
    if (isFrenchStyle(style)) return WordSvgHelp::getFrenchSpecialLetterSeparation(letter, k.frenchSeparation);
    if (letter == " " && (style == PX_FontStyle_CursiveDN || style == PX_FontStyle_CursiveZB)) return 20;
    return 0;
}

}  // namespace

// Lays the row out from pen position 0 in screen units, then shifts it as a whole to the centre.
// The scale and wordShiftY must be set beforehand, since this method only reads them.
void WordSvgHelp::updateLettersPositionV2(const std::string& word, const Objects& objects) {
    const std::vector<std::string> letters = CVHelp::lettersOfWord(word);
    const size_t n = letters.size();
    if (n == 0) return;
    const WordScreenConstraints k = screenConstraints(letters);
    const int style = TracingModel::shared()->getFontStyle();
    const CVScalePos* placement = CVScalePos::shared();
    CVSvgHelp* help = CVSvgHelp::shared();
    if (help->letterOffsets.size() < n) help->letterOffsets.resize(n, 0);

    float pen = 0;
    LetterShape before;
    for (size_t i = 0; i < n; ++i) {
        const std::string& letter = letters[i];
        const std::string previous = i > 0 ? letters[i - 1] : "";
        const std::string next = i + 1 < n ? letters[i + 1] : "";
        const LetterShape current = measure(i, letter, objects, k);
        const float s = placement->getCurveScaleForVexa();
        const float scaledWidth = current.width * s;
        // The screen x of the letter's left edge before any shift. Subtracting it from the pen
        // below puts that edge, not the model's origin, at the pen.
        const float xStart =
            current.present ? help->vexaVersionOfSvg({current.minX, 0}, s, engine::Vec2::ZERO).x : 0;

        float g = 0;
        if (i == 0 || isBoxToBoxStyle(style)) {
            const bool nudged = isFrenchStyle(style) && !previous.empty() && previous != " ";
            g = -(scaledWidth * (nudged ? getCursiveDecalXFactorForLetter(letter, previous, next) : 0));
            if (i > 0) {
                const int separation = TracingFontHelper::shared()->getSeparation(letter, previous, style);
                // A stored separation replaces the nudge rather than adding to it. Without the
                // test kUnknown itself would throw the letter 10000 units to the left.
                if (separation != TracingFontHelper::kUnknown) g = static_cast<float>(separation) * s;
            }
        } else {
            g = Join(style, previous, letter, before, current).offset() * s;
        }

        help->letterOffsets[i] = pen - xStart + g;
        // The join offset goes into the pen as well, so the letters that follow move along with
        // this one and the final pen equals the length of the row.
        pen += scaledWidth + g + roomAfter(style, letter, k) * s;
        if (i + 1 < n) {
            float spacing = k.letterSpacing * s;
            // From three letters on, the scaled gap is capped at 100; a two-letter word keeps its
            // full gap.
            if (n > 2) spacing = std::min(spacing, 100.0f);
            pen += spacing;
        }
        before = current;
    }

    // The centring needs the finished length, hence the second loop: a row of 600 on a screen of
    // 1000 moves right by 200.
    const float shift = (CVDevice::shared()->sizeWidth() - pen) / 2;
    for (size_t i = 0; i < n; ++i) {
        help->letterOffsets[i] += shift;
        if (TracingObject* object = objects.at(i)) object->setShift({help->letterOffsets[i], help->wordShiftY});
    }
}
