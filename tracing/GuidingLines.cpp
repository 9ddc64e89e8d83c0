/*
 * Turns the reference letters of the current font style into horizontal levels in model units,
 * then into lines on the screen. livePlan gathers the settings and levels, plan maps each level
 * through the current curve scale and the letter's shift, and draw puts the outcome on the given
 * nodes. The scale is read from the shared CVScalePos, so a letter has to be placed before its
 * plan is made, and a plan keeps the positions it was made with.
 */
#include "tracing/GuidingLines.h"

#include <algorithm>
#include <cmath>

#include "letters/CVScalePos.h"
#include "letters/CVSvgHelp.h"
#include "letters/LetterHelp.h"
#include "model/ModelTypes.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVDrawNode.h"
#include "platform/CVHelp.h"
#include "tracing/TracingObject.h"

namespace {

bool isIn(const std::string& letter, std::initializer_list<const char*> letters) {
    return std::any_of(letters.begin(), letters.end(), [&](const char* item) { return letter == item; });
}

}  // namespace

std::array<float, 4> GuidingLines::getGuidingLinesData() {
    const Levels measured = levels();
    return {measured.top, measured.xHeight, measured.baseline, measured.bottom};
}

GuidingLines::Levels GuidingLines::levels() {
    Levels result;
    if (TracingModel::shared()->getFontStyle() == PX_FontStyle_JP) return result;
    // The lookups are given "a" whatever letter is being traced, so the levels do not change from
    // one letter to the next within a style.
    const std::string a = "a";
    const LetterMetric top = TracingObject::metricOfLetter(LetterHelp::getTopLetterForGuidelines(a), false);
    const LetterMetric bottom = TracingObject::metricOfLetter(LetterHelp::getBottomLetterForGuidelines(a), false);
    const LetterMetric xHeight = TracingObject::metricOfLetter(LetterHelp::getMediumYLetterForGuidelines(a), false);
    const LetterMetric baseline = TracingObject::metricOfLetter(LetterHelp::getMediumY0LetterForGuidelines(a), false);
    // y runs downwards here, so a letter's upper edge is its minY and its lower edge its maxY.
    result.top = top.minY;
    result.xHeight = xHeight.minY;
    result.baseline = baseline.maxY;
    result.bottom = bottom.maxY;
    return result;
}

bool GuidingLines::needTopGuidingLine(const std::string& letter) {
    if (letter.empty()) return false;
    if (CVHelp::isUpper(letter) || CVHelp::isDigit(letter)) return true;
    return isIn(letter, {"b", "d", "f", "h", "k", "l", "t"});
}

bool GuidingLines::needBottomGuidingLine(const std::string& letter) {
    if (letter.empty()) return false;
    if (CVHelp::isDigit(letter)) return true;
    if (isIn(letter, {"g", "j", "p", "q", "y"})) return true;
    const TracingModel* model = TracingModel::shared();
    // Which letters reach the bottom line also depends on the style: "f" does in the cursive
    // styles tested here, but "J" is not added for CursiveUK.
    if (model->isFrenchCursive() && isIn(letter, {"f", "z", "J", "G", "Q", "Y"})) return true;
    const int style = model->getFontStyle();
    if ((model->isDNorZBCursive() || style == PX_FontStyle_CursiveHWT) && isIn(letter, {"f", "z", "J", "Y", "Z"})) {
        return true;
    }
    return style == PX_FontStyle_CursiveUK && letter == "f";
}

float GuidingLines::getMaxLetterHeight(const std::string& letter, bool screen) {
    // computeShiftYForSameScaleLetters takes a height of 0 as a sign that no shared scale can be
    // computed.
    if (letter.empty()) return 0;
    const LetterMetric bottom = TracingObject::metricOfLetter(LetterHelp::getBottomLetterForDefaultFontSize(letter), screen);
    const LetterMetric top = TracingObject::metricOfLetter(LetterHelp::getTopLetterForDefaultFontSize(letter), screen);
    return std::fabs(top.minY - bottom.maxY);
}

float GuidingLines::screenY(float level, const engine::Vec2& letterShift) {
    return CVSvgHelp::shared()
        ->vexaVersionOfSvg({0, level}, CVScalePos::shared()->getCurveScaleForVexa(),
                           letterShift + CVDevice::shared()->getOrigin())
        .y;
}

GuidingLines::Plan GuidingLines::plan(const Levels& levels, const engine::Vec2& letterShift, bool topLine,
                                      bool bottomLine, bool ruled, bool tablet) {
    const float top = screenY(levels.top, letterShift);
    const float xHeight = screenY(levels.xHeight, letterShift);
    const float baseline = screenY(levels.baseline, letterShift);
    const float bottom = screenY(levels.bottom, letterShift);
    Plan result;
    result.lines.push_back({xHeight, 1, 0.6f});
    result.lines.push_back({baseline, tablet ? 2.0f : 1.0f, 0.85f});
    if (topLine) {
        result.lines.push_back({top, 1, 0.6f});
        // Halfway between the two lines: with the x-height line at 300 and the top line at 400 it
        // lies at 350. A ruled line is added only together with its outer line.
        if (ruled) result.lines.push_back({xHeight + (top - xHeight) * 0.5f, 1, 0.6f});
    }
    if (bottomLine) {
        result.lines.push_back({bottom, 1, 0.6f});
        if (ruled) result.lines.push_back({bottom + (baseline - bottom) * 0.5f, 1, 0.6f});
    }
    result.bandTop = xHeight;
    result.bandBottom = baseline;
    return result;
}

GuidingLines::Plan GuidingLines::livePlan(bool needTopLine, bool needBottomLine, const engine::Vec2& letterShift) {
    TracingModel* model = TracingModel::shared();
    // This is the setting itself, not LetterPlacement::usesSharedScale, so both outer lines are
    // also planned on the form menus, where the letter is fitted alone.
    const bool allLines = model->sameScaleForEachLetter;
    const bool ruled = model->getHeavyProcessBoolCVSetting("AddSeyesGuidelines", true);
    return plan(levels(), letterShift, allLines || needTopLine, allLines || needBottomLine, ruled,
                CVDevice::shared()->isTablet());
}

void GuidingLines::draw(const Plan& plan, float x0, float x1, CVDrawNode* lines, CVDrawNode* band) {
    // Either node may be null, and then just its part of the plan is left out.
    if (lines) {
        for (const Line& line : plan.lines) {
            lines->drawSegment({x0, line.y}, {x1, line.y}, line.radius, engine::Color4F(1, 1, 1, line.alpha));
        }
    }
    if (band) {
        const engine::Vec2 corners[] = {
            {x0, plan.bandTop}, {x1, plan.bandTop}, {x1, plan.bandBottom}, {x0, plan.bandBottom}};
        band->drawPolygon(corners, 4, engine::Color4F(1, 1, 1, Plan::kBandAlpha), 0, engine::Color4F(0, 0, 0, 0));
    }
}

engine::Color4F LineColorTurn::next(const std::vector<engine::Color4F>& colours) {
    // The turn starts at 1 and restart sets it to 0. With three colours a new object therefore
    // gives indexes 1, 2, 0, while after restart it gives 0, 1, 2. A request with an empty list
    // still uses up a turn and gets white.
    const int turn = _turn++;
    if (colours.empty()) return engine::Color4F(1, 1, 1, 1);
    return colours[static_cast<size_t>(turn) % colours.size()];
}
