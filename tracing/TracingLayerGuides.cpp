// Placement of the letter, point spacing, and the guiding lines behind it
// (the geometry comes from LetterPlacement and GuidingLines).
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVDrawNode.h"
#include "tracing/GuidingLines.h"
#include "tracing/LetterPlacement.h"
#include "tracing/TracingLayer.h"
#include "tracing/TracingObject.h"

// Placement, spacing and points are set up in a fixed order: initPoints places the letter, drops
// the cache, calls initDistance and only then builds the two point sets. The guiding lines are
// separate nodes redrawn from scratch for the current letter, using the same tracing object's
// shift so that they match its placement.
void TracingLayer::initDistance() {
    const float spacing = LetterPlacement::pointSpacing();
    _distanceBetweenPointsForLine = spacing;
    _distanceBetweenPointsForUserTracing = spacing;
}

void TracingLayer::initPoints() {
    if (_tracingObject) {
        LetterPlacement::placeLetter(_tracingObject, _letter);
        // Placement has just changed, so values cached for the old one must not be reused.
        resetCache();
    }
    initDistance();
    if (_tracingObject) {
        _tracingObject->initPoints();
        _tracingObject->initPointsForUserTracing();
    }
}

void TracingLayer::computeShiftYForSameScaleLetters() {
    if (!_tracingObject) return;
    // When no shared scale can be applied, the letter is fitted by itself. The cache is reset in
    // either case.
    if (!LetterPlacement::computeShiftYForSameScaleLetters(_tracingObject, _letter)) {
        LetterPlacement::fitAlone(_tracingObject, _letter);
    }
    resetCache();
}

std::array<float, 4> TracingLayer::getGuidingLinesData() { return GuidingLines::getGuidingLinesData(); }

bool TracingLayer::needTopGuidingLine(const std::string& letter) { return GuidingLines::needTopGuidingLine(letter); }

bool TracingLayer::needBottomGuidingLine(const std::string& letter) {
    return GuidingLines::needBottomGuidingLine(letter);
}

bool TracingLayer::needTopGuidingLine() { return needTopGuidingLine(getCurrentLetter()); }
bool TracingLayer::needBottomGuidingLine() { return needBottomGuidingLine(getCurrentLetter()); }

float TracingLayer::getMaxLetterHeight(bool screen) { return GuidingLines::getMaxLetterHeight(_letter, screen); }

void TracingLayer::showGuidingLine() {
    if (!_tracingObject || _tracingObject->paths().empty()) return;
    // Removing both old nodes keeps a repeated call from stacking lines. The member pointers are
    // replaced straight afterwards.
    removeChildByTag(kTagGuidingLines);
    removeChildByTag(kTagGuidingShapes);
    _guidingLinesNode = CVDrawNode::create();
    _guidingShapesNode = CVDrawNode::create();
    addChild(_guidingLinesNode, 0, kTagGuidingLines);
    addChild(_guidingShapesNode, 0, kTagGuidingShapes);
    CVDevice* device = CVDevice::shared();
    const GuidingLines::Plan plan =
        GuidingLines::livePlan(needTopGuidingLine(), needBottomGuidingLine(), _tracingObject->getShift());
    // The lines span the whole window width, starting from the device origin, which need not be
    // zero.
    const float x0 = device->getOrigin().x;
    GuidingLines::draw(plan, x0, x0 + device->getWinSize().width, _guidingLinesNode, _guidingShapesNode);
}

engine::Color4F TracingLayer::getLineColor() {
    const std::vector<engine::Color4F> colours = TracingModel::shared()->getLineColors();
    // The turn advances on every call, even when the list is empty. With three colours, successive
    // calls from turn 0 return entries 0, 1, 2 and 0 again.
    const int turn = _lineColorTurn++;
    if (colours.empty()) return engine::Color4F::WHITE;
    return colours[static_cast<size_t>(turn) % colours.size()];
}
