// Word measurements, the fit of a whole word to the screen, the print
// placement and the per-letter questions on capitals and French punctuation.
#include "letters/WordSvgHelp.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "letters/CVScalePos.h"
#include "letters/CVSvgHelp.h"
#include "letters/FontHelp.h"
#include "letters/LetterLists.h"
#include "letters/LetterHelp.h"
#include "model/ModelTypes.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "tracing/TracingObject.h"

namespace {

bool isFrenchCursiveStyle(int style) { return style == PX_FontStyle_CursiveFR || style == PX_FontStyle_CursiveFRNoLoop; }

// The statistics the fit needs, in model units.
struct WordStats {
    float totalWidth = 0;
    // The extremes start inverted, so the first measured letter replaces both. A bottom still
    // smaller than top tells the caller that nothing was measured.
    float top = 100000;      // smallest min y
    float bottom = -100000;  // largest max y
    float height = 0;
};

// With no objects the figures come ready-made from the word prepared in CVSvgHelp. Otherwise
// widths add up while heights span from the smallest to the largest y: letters 40 and 60 wide,
// reaching from y 10 to 90 and from 30 to 120, give totalWidth 100 and height 110. The gaps
// between letters are not counted; the caller accounts for them.
WordStats statsOf(const WordSvgHelp::Objects& objects) {
    WordStats stats;
    if (objects.empty()) {
        const CVSvgHelp* help = CVSvgHelp::shared();
        stats.totalWidth = help->totalWidth;
        stats.top = help->setMinY;
        stats.bottom = help->setMaxY;
        stats.height = help->setHeight;
        return stats;
    }
    // Objects without strokes (blanks, missing models) take no part, as the
    // prepared word leaves out the letters without a model.
    for (TracingObject* object : objects) {
        if (!object->hasStrokes()) continue;
        const LetterMetric metric = object->getLetterMetric(false);
        stats.top = std::min(stats.top, metric.minY);
        stats.bottom = std::max(stats.bottom, metric.maxY);
        stats.totalWidth += metric.width;
    }
    stats.height = stats.bottom - stats.top;
    return stats;
}

// The fit of a size v x u into a room w x h; a side of no size does not limit
// the fit. NaN when neither side has a size.
float fitScale(float roomWidth, float width, float roomHeight, float height) {
    // The smaller ratio wins, so both sides fit: a word of 300 x 100 in a room of 600 x 400 gets
    // min(2, 4) = 2. Starting from infinity leaves a skipped side without effect, and infinity at
    // the end becomes NaN for the caller to test.
    float scale = std::numeric_limits<float>::infinity();
    if (width > 0 && std::isfinite(width)) scale = std::min(scale, roomWidth / width);
    if (height > 0 && std::isfinite(height)) scale = std::min(scale, roomHeight / height);
    return std::isfinite(scale) ? scale : std::numeric_limits<float>::quiet_NaN();
}

// The width of letter i for the print placement: 0 for a letter without a model.
float printWidthOf(size_t i, const WordSvgHelp::Objects& objects) {
    // The prepared word is read only when there are no objects at all. In it an empty file name
    // marks a letter without a model.
    if (!objects.empty()) {
        TracingObject* object = objects.at(i);
        return object && object->hasStrokes() ? object->getLetterMetric(false).width : 0;
    }
    const CVSvgHelp* help = CVSvgHelp::shared();
    if (i >= help->letterFiles.size() || help->letterFiles[i].empty()) return 0;
    const CVSvg* model = help->svgForIndex(static_cast<int>(i));
    return model ? model->boundsSize.width : 0;
}

// The extra room of French cursive (every letter but the first) or the
// spacing of the other styles, in model units.
float extraRoom(const std::vector<std::string>& letters, const WordScreenConstraints& k) {
    const size_t n = letters.size();
    // Five letters have four gaps. The test on n keeps the unsigned subtraction from wrapping for
    // an empty word.
    if (!TracingModel::shared()->isFrenchCursive()) return k.letterSpacing * static_cast<float>(n > 0 ? n - 1 : 0);
    const float explicitScale = CVScalePos::shared()->explicitScale;
    // An explicit scale enlarges the separation as well: 20 at scale 1.5 becomes 30.
    const float separation = explicitScale > 0 ? k.frenchSeparation * explicitScale : k.frenchSeparation;
    float room = 0;
    for (size_t i = 1; i < n; ++i) {
        // A letter gets either its special room or the plain spacing, not both.
        const float r = WordSvgHelp::getFrenchSpecialLetterSeparation(letters[i], separation);
        room += r > 0 ? r : k.letterSpacing;
    }
    return room;
}

// Walks a pen along the centred row and stores the distance of each letter's centre from the
// screen's centre. On a screen 1000 wide, with left 0, scale 1 and one letter 200 wide, the pen
// starts at 400 and the offset is 400 + 100 - 500 = 0. Widths are scaled but the gap is added as
// it is, just as extra enters the row width unscaled. letterOffsets must already hold an entry for
// each letter.
void placeInPrint(const std::vector<std::string>& letters, const WordSvgHelp::Objects& objects,
                  const WordScreenConstraints& k, float extra, float totalWidth) {
    CVSvgHelp* help = CVSvgHelp::shared();
    const float s = CVScalePos::shared()->getCurveScaleForVexa();
    const float w = CVDevice::shared()->sizeWidth();
    float pen = (w - (extra + totalWidth * s)) / 2 + k.left;
    for (size_t i = 0; i < letters.size(); ++i) {
        const float width = printWidthOf(i, objects);
        const float offset = pen + width * s / 2 - w / 2;
        help->letterOffsets[i] = offset;
        if (TracingObject* object = objects.at(i)) object->setShift({offset, help->wordShiftY});
        pen += width * s + k.letterSpacing;
    }
}

}  // namespace

// --- measurements ------------------------------------------------------------------------------

int WordSvgHelp::getSpaceCountInWord(const std::vector<std::string>& letters) {
    return static_cast<int>(std::count_if(letters.begin(), letters.end(),
                                          [](const std::string& letter) { return CVHelp::stringEquals(letter, " "); }));
}

// Joins the boxes of the letters into one; the shift moves x only, never y. When nothing has
// strokes the result keeps its inverted extremes, minX 100000 and maxX -100000, and no width or
// height is computed.
LetterMetric WordSvgHelp::getWordMinMax(const Objects& objects, bool withShift) {
    LetterMetric word;
    word.minX = word.minY = 100000;
    word.maxX = word.maxY = -100000;
    bool any = false;
    for (TracingObject* object : objects) {
        if (!object->hasStrokes()) continue;
        any = true;
        const LetterMetric metric = object->getLetterMetric(false);
        const float dx = withShift ? object->getShift().x : 0;
        word.minX = std::min(word.minX, metric.minX + dx);
        word.maxX = std::max(word.maxX, metric.maxX + dx);
        word.minY = std::min(word.minY, metric.minY);
        word.maxY = std::max(word.maxY, metric.maxY);
    }
    word.firstX = word.lastX = 0;
    if (!any) return word;
    word.width = LetterMetric::extent(word.maxX - word.minX);
    word.height = LetterMetric::extent(word.maxY - word.minY);
    return word;
}

float WordSvgHelp::getTracingLastX(TracingObject* object, int strokeIndex) {
    // The index is checked before the cast to size_t, which would turn a negative one into a huge
    // value. The join rules can therefore pass a computed index such as count() - 2 for a letter
    // of one stroke and get 0.
    if (!object || strokeIndex < 0 || strokeIndex >= static_cast<int>(object->paths().size())) return 0;
    return object->paths().at(static_cast<size_t>(strokeIndex))->getMinMax(false).lastX;
}

float WordSvgHelp::getTracingMaxX(TracingObject* object, int strokeIndex) {
    if (!object || strokeIndex < 0 || strokeIndex >= static_cast<int>(object->paths().size())) return 0;
    return object->paths().at(static_cast<size_t>(strokeIndex))->getMinMax(false).maxX;
}

// --- fit ------------------------------------------------------------------------------------------

WordScreenConstraints WordSvgHelp::screenConstraints(const std::vector<std::string>& letters) {
    const TracingModel* model = TracingModel::shared();
    const size_t n = letters.size();
    WordScreenConstraints k;
    // Only the base part is assigned here, the room and margins that single letters use too; the
    // three spacing fields follow below.
    static_cast<ScreenConstraints&>(k) = LetterHelp::screenConstraints();
    const bool newLayout = model->useNewFontLayoutAlgo();
    float e = 50;
    if (n <= 5 || newLayout) e = 70;
    // A tablet gives 70 for up to five letters or the new layout, and 50 beyond. Other devices
    // give 40 in the new layout, else 30 up to five letters and 20 beyond.
    if (!CVDevice::shared()->isTablet()) e = newLayout ? 40.0f : (n > 5 ? 20.0f : 30.0f);
    // Two letters without an explicit scale stand closer: 30 becomes 12. The measuring pass sets
    // explicitScale to 1, so this rule is off during it.
    if (n == 2 && CVScalePos::shared()->explicitScale < 0) e /= 2.5f;
    k.spaceWidth = k.letterSpacing = k.frenchSeparation = e;
    // Cursive replaces all three values: joined letters need no gap of their own, while blanks and
    // French punctuation keep their room.
    if (model->isCursive()) {
        k.spaceWidth = 100;
        k.letterSpacing = 0;
        k.frenchSeparation = 20;
    }
    return k;
}

// The order is fixed: statistics, scale, vertical shift, then the letters, because both ways of
// placing them read the scale and wordShiftY stored before. The early returns leave baseScale and
// wordShiftY as the last fitted word set them.
void WordSvgHelp::updateScaleAndPosition(const std::string& word, const Objects& objects) {
    const std::vector<std::string> letters = CVHelp::lettersOfWord(word);
    if (letters.empty()) {
        engine::log("\n## CVERROR::WordSvgHelp::updateScaleAndPosition empty word");
        return;
    }
    const TracingModel* model = TracingModel::shared();
    CVScalePos* placement = CVScalePos::shared();
    CVSvgHelp* help = CVSvgHelp::shared();
    const WordScreenConstraints k = screenConstraints(letters);
    // The list only grows, so entries past the end of this word can remain from a longer one.
    if (help->letterOffsets.size() < letters.size()) help->letterOffsets.resize(letters.size(), 0);

    WordStats stats = statsOf(objects);
    if (stats.bottom < stats.top) {
        engine::log("\n## CVERROR::WordSvgHelp::updateScaleAndPosition no letter of %s has a model", word.c_str());
        return;
    }
    const int blanks = getSpaceCountInWord(letters);
    stats.totalWidth += k.spaceWidth * static_cast<float>(blanks);

    float v = stats.totalWidth;
    float u = stats.height;
    float extra = 0;
    if (model->useNewFontLayoutAlgo() && placement->explicitScale < 0) {
        // Measuring pass: the letters laid out with their joins at scale 1.
        placement->explicitScale = 1;
        // The offsets and shifts of this pass are provisional; the placement at the end overwrites
        // them with the final scale.
        updateLettersPositionV2(word, objects);
        // A negative value means that no explicit scale is set; the next call relies on it to
        // measure again.
        placement->explicitScale = -1;
        v = u = 0;
        if (!objects.empty()) {
            const LetterMetric laidOut = getWordMinMax(objects, true);
            v = laidOut.width;
            u = laidOut.height;
        }
        // With spaceWidth at 100, each blank widens the measured row by a further 30 units.
        if (model->isCursive() && !model->isFrenchCursive()) v += k.spaceWidth * static_cast<float>(blanks) * 0.3f;
    } else {
        // The gaps are not part of v on this path, so they are taken off the free width below. The
        // measured row already contains them, and extra stays 0 there.
        extra = extraRoom(letters, k);
    }

    const float fit = fitScale(k.freeWidth - extra, v, k.freeHeight, u);
    if (std::isnan(fit)) {
        engine::log("\n## CVERROR::WordSvgHelp::updateScaleAndPosition word %s has no size", word.c_str());
        return;
    }
    placement->baseScale = fit;
    placement->updateScaleForVexaForSameScaleLetters(stats.height);
    // The word's own fit is the upper limit: when the scale in force is larger, sameScale is
    // lowered to it.
    if (placement->getCurveScaleForVexa() > placement->baseScale) placement->sameScale = placement->baseScale;
    placement->modelWidth = v;
    placement->modelHeight = stats.height;

    const float s = placement->getCurveScaleForVexa();
    const float yTop = help->vexaVersionOfSvg({0, stats.top}, s, engine::Vec2::ZERO).y;
    // yTop is where the word's upper edge falls without a shift. The shift brings it below the top
    // margin by half of the unused height: a word scaled to 300 in a free height of 500 gets 100
    // above it.
    help->wordShiftY = CVDevice::shared()->sizeHeight() - k.top - yTop - (k.freeHeight - s * stats.height) / 2;
    help->setWantedHeight(s * stats.height);

    if (model->useNewFontLayoutAlgo() || model->isCursive()) {
        updateLettersPositionV2(word, objects);
    } else {
        placeInPrint(letters, objects, k, extra, stats.totalWidth);
    }
}

// --- capitals -------------------------------------------------------------------------------------

bool WordSvgHelp::isUpperCaseConnectingHWTLetter(const std::string& letter) {
    return LetterLists::isAmong(letter, {"A", "C", "E", "J", "K", "L", "M", "N", "Q", "R", "U", "Y", "Z"});
}

// Differs from the HWT list by having H and lacking L and Q.
bool WordSvgHelp::isUpperCaseConnectingZBLetter(const std::string& letter) {
    return LetterLists::isAmong(letter, {"A", "C", "E", "H", "J", "K", "M", "N", "R", "U", "Y", "Z"});
}

const std::vector<std::string>& WordSvgHelp::getDNCapitalThatConnect() {
    static const std::vector<std::string> capitals = {"A", "C", "E", "I", "J", "K", "L", "M",
                                                      "N", "Q", "R", "U", "X", "Y", "Z"};
    return capitals;
}

bool WordSvgHelp::isACapitalThatConnect(const std::string& letter) {
    if (letter.empty() || !CVHelp::isUpper(letter)) return false;
    // Each of these styles has its own list of joining capitals; in the other styles the answer is
    // false.
    switch (TracingModel::shared()->getFontStyle()) {
        case PX_FontStyle_CursiveDN: {
            const std::vector<std::string>& capitals = getDNCapitalThatConnect();
            return std::find(capitals.begin(), capitals.end(), letter) != capitals.end();
        }
        case PX_FontStyle_CursiveZB: return isUpperCaseConnectingZBLetter(letter);
        case PX_FontStyle_CursiveHWT: return isUpperCaseConnectingHWTLetter(letter);
        default: return false;
    }
}

bool WordSvgHelp::isACapitalThatConnectAfter(const std::string& letter) {
    // The HWT list of joining capitals lacks I, but hwtAnchor uses this answer to spare it the
    // extra gap of the other unjoined capitals.
    return TracingModel::shared()->getFontStyle() == PX_FontStyle_CursiveHWT && CVHelp::stringEquals(letter, "I");
}

// --- French cursive --------------------------------------------------------------------------------

float WordSvgHelp::getFrenchSpecialLetterSeparation(const std::string& letter, float separation) {
    // With the cursive separation of 20, a digit gives 40 and a capital 20. A result of 0 means no
    // special room, and extraRoom then falls back to the plain spacing.
    if (CVHelp::isDigit(letter)) return 2 * separation;
    if (CVHelp::isUpper(letter)) return separation;
    if (letter == "-") return TracingModel::shared()->isFrenchCursive() ? 2 * separation : 0;
    if (letter == "'") return 2 * separation;
    return 0;
}

// The layout multiplies the factor by the scaled width and negates it, so a positive value pulls
// the letter left and a negative one pushes it right. A j 100 wide moves 36 to the left, or 42
// before an e, and an apostrophe 10 wide moves 20 to the right. A b directly after an o is not
// moved.
float WordSvgHelp::getCursiveDecalXFactorForLetter(const std::string& letter, const std::string& previous,
                                                   const std::string& next) {
    if (!isFrenchCursiveStyle(TracingModel::shared()->getFontStyle())) return 0;
    if (CVHelp::stringEquals(letter, "î")) return 0.14f;
    if (letter == "b") return previous == "o" ? 0 : 0.07f;
    if (letter == "h") return 0.01f;
    if (letter == "j") return FontHelp::isLetterE(next) ? 0.42f : 0.36f;
    if (letter == "-") return -0.4f;
    if (letter == "'") return -2;
    return 0;
}
