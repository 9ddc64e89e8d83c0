// Placement of the letter, point spacing and the guiding lines behind it.
#include <cmath>

#include "letters/CVScalePos.h"
#include "letters/CVSvgHelp.h"
#include "letters/FontHelp.h"
#include "letters/LetterHelp.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVDrawNode.h"
#include "platform/CVHelp.h"
#include "tracing/TracingLayer.h"
#include "tracing/TracingObject.h"

namespace {

bool sameScaleForEachLetter() { return TracingModel::shared()->sameScaleForEachLetter; }

// The metric of a reference letter, loaded afresh.
LetterMetric metricOfLetter(const std::string& letter, bool screen) {
    TracingObject* object = TracingObject::create();
    object->startWithSVGFile(FontHelp::svgForLetter(letter, 0));
    return object->getLetterMetric(screen);
}

bool inList(const std::string& letter, std::initializer_list<const char*> list) {
    for (const char* entry : list) {
        if (letter == entry) return true;
    }
    return false;
}

}  // namespace

void TracingLayer::initDistance() {
    TracingModel* model = TracingModel::shared();
    CVDevice* device = CVDevice::shared();
    const float s = CVScalePos::shared()->curveScale;
    float d = sameScaleForEachLetter() && !model->isFormMenu() ? 5.0f : (std::fabs(s - 0.5f) < 0.001f ? 7.0f : 10.0f);
    if (s < 0.5f) d = std::max(2.0f * s * 7.0f, 2.0f);
    if (device->getContentScaleFactor() < 1.0f) d /= device->getContentScaleFactor();
    d *= 0.5f;
    if (device->isTablet()) {
        d = std::max(d, 1.0f);
    } else if (device->computeDiagonal() < 4.0f && d < 10.0f) {
        d = 10.0f;
    }
    _distanceBetweenPointsForLine = d;
    _distanceBetweenPointsForUserTracing = d;
}

void TracingLayer::fitLetterAlone() {
    if (!_tracingObject) return;
    const LetterMetric metric = _tracingObject->getLetterMetric(false);
    LetterHelp::updateScaleAndPosition(_letter, metric);
    _tracingObject->setShift(CVScalePos::shared()->shift);
    resetCache();
    CVScalePos::shared()->shift = engine::Vec2::ZERO;
}

void TracingLayer::initPoints() {
    if (!sameScaleForEachLetter() || TracingModel::shared()->isForms()) {
        fitLetterAlone();
    } else {
        computeShiftYForSameScaleLetters();
    }
    initDistance();
    if (_tracingObject) {
        _tracingObject->initPoints();
        _tracingObject->initPointsForUserTracing();
    }
}

void TracingLayer::computeShiftYForSameScaleLetters() {
    if (!_tracingObject) return;
    CVScalePos* placement = CVScalePos::shared();
    const LetterMetric width = metricOfLetter(LetterHelp::getWidthLetterForDefaultFontSize(_letter), false);
    const ScreenConstraints area = LetterHelp::screenConstraints();
    const float h = getMaxLetterHeight(false);
    // Without a letter height (no reference letters) the letter is fitted alone.
    if (h <= 0.0f) {
        fitLetterAlone();
        return;
    }
    const float a = area.freeHeight / h;
    const float b = area.freeWidth / (width.width == 0.0f ? h : std::fabs(width.width));
    placement->baseScale = std::min(a, b);
    placement->modelWidth = width.width;
    placement->modelHeight = width.height;
    placement->updateScaleForVexaForSameScaleLetters(h);
    const LetterMetric top = metricOfLetter(LetterHelp::getTopLetterForDefaultFontSize(_letter), true);
    const LetterMetric bottom = metricOfLetter(LetterHelp::getBottomLetterForDefaultFontSize(_letter), true);
    _tracingObject->setShift(engine::Vec2::ZERO);
    _tracingObject->resetCache();
    const LetterMetric letter = _tracingObject->getLetterMetric(true);
    CVDevice* device = CVDevice::shared();
    const engine::Size visible = device->getWinSize();
    const float band = std::fabs(top.maxY - bottom.minY);
    float y = 0.0f;
    if (a > b) {
        y = visible.height * 0.5f - bottom.minY - band * 0.5f;
    } else {
        y = area.bottom - bottom.minY;
        if (placement->curveScale < 1.0f) y += (area.freeHeight - band) * 0.5f;
    }
    const engine::Vec2 origin = device->getOrigin();
    _tracingObject->setShift(
        engine::Vec2(origin.x + visible.width * 0.5f + letter.width * 0.5f - letter.maxX, origin.y + y));
    resetCache();
}

// --- Guiding lines -----------------------------------------------------------------------

std::array<float, 4> TracingLayer::getGuidingLinesData() {
    if (TracingModel::shared()->getFontStyle() == 9) return {0.0f, 0.0f, 0.0f, 400.0f};
    const LetterMetric top = metricOfLetter(LetterHelp::getTopLetterForGuidelines("a"), false);
    const LetterMetric bottom = metricOfLetter(LetterHelp::getBottomLetterForGuidelines("a"), false);
    const LetterMetric xHeight = metricOfLetter(LetterHelp::getMediumYLetterForGuidelines("a"), false);
    const LetterMetric base = metricOfLetter(LetterHelp::getMediumY0LetterForGuidelines("a"), false);
    return {top.minY, xHeight.minY, base.maxY, bottom.maxY};
}

bool TracingLayer::needTopGuidingLine(const std::string& letter) {
    if (letter.empty()) return false;
    if (CVHelp::isUpper(letter) || CVHelp::isDigit(letter)) return true;
    return inList(letter, {"b", "d", "f", "h", "k", "l", "t"});
}

bool TracingLayer::needBottomGuidingLine(const std::string& letter) {
    if (letter.empty()) return false;
    if (CVHelp::isDigit(letter)) return true;
    if (inList(letter, {"g", "j", "p", "q", "y"})) return true;
    TracingModel* model = TracingModel::shared();
    const int style = model->getFontStyle();
    if (model->isFrenchCursive() && inList(letter, {"f", "z", "J", "G", "Q", "Y"})) return true;
    if ((model->isDNorZBCursive() || style == 11) && inList(letter, {"f", "z", "J", "Y", "Z"})) return true;
    return style == 10 && letter == "f";
}

bool TracingLayer::needTopGuidingLine() { return needTopGuidingLine(getCurrentLetter()); }
bool TracingLayer::needBottomGuidingLine() { return needBottomGuidingLine(getCurrentLetter()); }

float TracingLayer::getMaxLetterHeight(bool screen) {
    if (_letter.empty()) return 0.0f;
    const LetterMetric bottom = metricOfLetter(LetterHelp::getBottomLetterForDefaultFontSize(_letter), screen);
    const LetterMetric top = metricOfLetter(LetterHelp::getTopLetterForDefaultFontSize(_letter), screen);
    return std::fabs(top.minY - bottom.maxY);
}

void TracingLayer::showGuidingLine() {
    if (!_tracingObject || _tracingObject->paths().empty()) return;
    removeChildByTag(kTagGuidingLines);
    removeChildByTag(kTagGuidingShapes);
    _guidingLinesNode = CVDrawNode::create();
    _guidingShapesNode = CVDrawNode::create();
    addChild(_guidingLinesNode, 0, kTagGuidingLines);
    addChild(_guidingShapesNode, 0, kTagGuidingShapes);

    CVDevice* device = CVDevice::shared();
    const engine::Vec2 offset = _tracingObject->getShift() + device->getOrigin();
    const float scale = CVScalePos::shared()->getCurveScaleForVexa();
    const std::array<float, 4> levels = getGuidingLinesData();
    const auto screenY = [&](float level) { return CVSvgHelp::shared()->vexaVersionOfSvg(engine::Vec2(0, level), scale, offset).y; };
    const float top = screenY(levels[0]);
    const float xHeight = screenY(levels[1]);
    const float base = screenY(levels[2]);
    const float bottom = screenY(levels[3]);
    const float x0 = device->getOrigin().x;
    const float x1 = x0 + device->getWinSize().width;
    const auto line = [&](float y, float radius, float alpha) {
        _guidingLinesNode->drawSegment(engine::Vec2(x0, y), engine::Vec2(x1, y), radius, engine::Color4F(1, 1, 1, alpha));
    };
    line(xHeight, 1.0f, 0.6f);
    line(base, device->isTablet() ? 2.0f : 1.0f, 0.85f);
    const bool ruled = TracingModel::shared()->getHeavyProcessBoolCVSetting("AddSeyesGuidelines", true);
    const bool same = sameScaleForEachLetter();
    if (same || needTopGuidingLine()) {
        line(top, 1.0f, 0.6f);
        if (ruled) line(xHeight + (top - xHeight) * 0.5f, 1.0f, 0.6f);
    }
    if (same || needBottomGuidingLine()) {
        line(bottom, 1.0f, 0.6f);
        if (ruled) line(bottom + (base - bottom) * 0.5f, 1.0f, 0.6f);
    }
    const engine::Vec2 band[] = {{x0, xHeight}, {x1, xHeight}, {x1, base}, {x0, base}};
    _guidingShapesNode->drawPolygon(band, 4, engine::Color4F(1, 1, 1, 0.1f), 0.0f, engine::Color4F(0, 0, 0, 0));
}

engine::Color4F TracingLayer::getLineColor() {
    const std::vector<engine::Color4F> colours = TracingModel::shared()->getLineColors();
    const int turn = _lineColorTurn++;
    if (colours.empty()) return engine::Color4F::WHITE;
    return colours[static_cast<size_t>(turn) % colours.size()];
}
