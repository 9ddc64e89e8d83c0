/*
 * Chooses reference letters by script, case and font style, and fits one letter model into the
 * free part of the screen. The guideline getters for top and bottom forward to the default-size
 * getters, so a change there moves both. Placement runs from the margins to a base scale and then
 * to a shift, and the results are left in the shared CVScalePos. Font style, cursive mode and
 * margins are read from the shared TracingModel at each call.
 */
#include "letters/LetterHelp.h"

#include <algorithm>

#include "letters/CVScalePos.h"
#include "letters/CVSvgHelp.h"
#include "model/ModelTypes.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"

namespace {

constexpr const char* kKana = "あ";

bool isJapanese() { return TracingModel::shared()->getFontStyle() == PX_FontStyle_JP; }

}  // namespace

// --- reference letters -------------------------------------------------------------------

std::string LetterHelp::getTopLetterForDefaultFontSize(const std::string& letter) {
    if (isJapanese()) return kKana;
    return CVHelp::isUpper(letter) ? "H" : "h";
}

std::string LetterHelp::getTopLetterForGuidelines(const std::string& letter) {
    return getTopLetterForDefaultFontSize(letter);
}

std::string LetterHelp::getBottomLetterForDefaultFontSize(const std::string& letter) {
    if (isJapanese()) return kKana;
    const TracingModel* model = TracingModel::shared();
    std::string bottom = "g";
    if (CVHelp::isUpper(letter)) {
        // The order of these tests decides the result, as later ones overwrite earlier ones: a
        // cursive Swiss German capital ends as "J", not "G".
        bottom = "Q";
        if (model->getFontStyle() == PX_FontStyle_SwissGerman) bottom = "G";
        if (model->isCursive()) bottom = "J";
    }
    if (CVHelp::isLower(letter) && model->getFontStyle() == PX_FontStyle_UK) bottom = "f";
    return bottom;
}

std::string LetterHelp::getBottomLetterForGuidelines(const std::string& letter) {
    return getBottomLetterForDefaultFontSize(letter);
}

std::string LetterHelp::getMediumYLetterForGuidelines(const std::string&) { return "p"; }

std::string LetterHelp::getMediumY0LetterForGuidelines(const std::string&) { return "a"; }

std::string LetterHelp::getWidthLetterForDefaultFontSize(const std::string& letter) {
    if (isJapanese()) return kKana;
    if (!CVHelp::isUpper(letter)) return "m";
    return TracingModel::shared()->getFontStyle() == PX_FontStyle_DN ? "W" : "M";
}

// --- screen and placement ------------------------------------------------------------------

ScreenConstraints LetterHelp::screenConstraints() {
    CVDevice* device = CVDevice::shared();
    const float p = device->getPadding();
    float f = 1.3f * device->basicButtonScaledHeight(true);
    // The first matching case wins, so a nearly square screen keeps 1.95 even in portrait. The
    // button-based factor stays only when no case matches.
    if (device->isNearSquareSize()) {
        f = 1.95f;
    } else if (device->isPortraitLayout()) {
        f = 1.82f;
    } else if (TracingModel::shared()->biggerMargins) {
        f = 1.69f;
    }
    ScreenConstraints k;
    // With padding 10 in portrait, f is 1.82: top is 54.6, bottom 36.4, left and right 26 each.
    k.top = 3 * f * p;
    k.bottom = 2 * f * p;
    k.left = 2 * 1.3f * p;
    k.right = k.left;
    k.freeHeight = device->sizeHeight() - k.top - k.bottom;
    k.freeWidth = device->sizeWidth() - k.left - k.right;
    return k;
}

float LetterHelp::customizeMaxScaleifNeeded(const std::string& letter, float scale) {
    // size() counts bytes, so a letter encoded in several UTF-8 bytes keeps its scale.
    if (TracingModel::shared()->getFontStyle() != PX_FontStyle_CursiveZB || letter.size() != 1) return scale;
    if (letter == "O") return scale * 0.8f;
    if (letter == "I" || letter == "T" || letter == "W" || letter == "o" || letter == "y" || letter == "z") {
        return scale * 0.9f;
    }
    return scale;
}

void LetterHelp::updateScaleAndPosition(const std::string& letter, const LetterMetric& metric) {
    CVScalePos* placement = CVScalePos::shared();
    const CVSvgHelp* help = CVSvgHelp::shared();
    placement->shift = engine::Vec2::ZERO;
    const ScreenConstraints k = screenConstraints();
    // Extents below 1 count as 5, as the metric reports them, so the fit stays finite.
    const float width = LetterMetric::extent(metric.width);
    const float height = LetterMetric::extent(metric.height);
    // The smaller ratio wins, so the letter fits in both directions before any style reduction.
    placement->baseScale = customizeMaxScaleifNeeded(letter, std::min(k.freeWidth / width, k.freeHeight / height));

    const float s = placement->getCurveScaleForVexa();
    const float screenHeight = CVDevice::shared()->sizeHeight();
    const float screenWidth = CVDevice::shared()->sizeWidth();
    const float yTop = help->vexaVersionOfSvg({0, metric.minY}, s, engine::Vec2::ZERO).y;
    const float yBottom = help->vexaVersionOfSvg({0, metric.maxY}, s, engine::Vec2::ZERO).y;
    const float h = yTop - yBottom;
    // Screen y grows upwards here. With height 1000, top 100, free height 700 and h 500, the top
    // edge lands at 800 and the bottom at 300, 100 inside each margin.
    const float shiftY = screenHeight - k.top - yTop - (k.freeHeight - h) / 2;
    const float xLeft = help->vexaVersionOfSvg({metric.minX, 0}, s, {0, shiftY}).x;
    const float shiftX = screenWidth / 2 - width * s / 2 - xLeft;

    placement->shift = {shiftX, shiftY};
    placement->modelWidth = width;
    placement->modelHeight = height;
}
