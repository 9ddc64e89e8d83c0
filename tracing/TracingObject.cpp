/*
 * Loads a letter's model file as a list of strokes, passes shift, cache and sampling calls on to
 * them, and merges their extents into one measurement. Loading creates the strokes but samples
 * nothing: initPoints and initPointsForUserTracing fill the point lists afterwards, and
 * arePathsConnected needs the latter. Each stroke's distance cache has the shift baked in, so a
 * new shift takes effect through setShift, then resetCache, then fresh sampling.
 */
#include "tracing/TracingObject.h"

#include <algorithm>
#include <cmath>

#include "letters/CVSvgHelp.h"
#include "letters/FontHelp.h"
#include "model/ModelTypes.h"
#include "tracing/StrokeRules.h"

TracingObject* TracingObject::create() {
    return engine::createWith<TracingObject>([](TracingObject* object) { return object->initObject(); });
}

bool TracingObject::initObject() {
    _paths.reserve(10);
    return true;
}

// The old strokes go before the lookup, so a path without a model leaves the object empty rather
// than with its former letter.
void TracingObject::startWithSVGFile(const std::string& path) {
    if (!_paths.empty()) removeAll();
    CVSvgHelp* help = CVSvgHelp::shared();
    help->addLetterToWordAsFilename(path);
    const CVSvg* model = help->svgForFile(path);
    if (!model) return;
    for (const std::vector<CVSvgCurve>& curves : model->paths) {
        TracingPath* stroke = TracingPath::createWithSVGCurves(curves, _shift);
        if (stroke) addPath(stroke);
    }
}

void TracingObject::removeAll() {
    if (_paths.empty()) return;
    removeAllUserLines();
    for (TracingPath* path : _paths) {
        path->removeModel();
        path->removeAllUserNodes();
        path->hideEnd();
        path->hideStart();
    }
    _paths.clear();
}

// This also drops the child's ink on every stroke, while points already sampled stay until the
// next sampling.
void TracingObject::resetCache() {
    for (TracingPath* path : _paths) path->resetCache();
}

void TracingObject::setShift(const engine::Vec2& shift) {
    _shift = shift;
    for (TracingPath* path : _paths) path->setShift(_shift);
}

void TracingObject::initPoints() {
    for (TracingPath* path : _paths) path->initPoints();
}

void TracingObject::initPointsForUserTracing() {
    for (TracingPath* path : _paths) path->initPointsForUserTracing();
}

// Without strokes the seeds come back, with minX (100000) above maxX (-100000). Strokes spanning x
// 10 to 40 and 30 to 90 give 10 to 90.
StrokeExtent TracingObject::getMinMax() {
    StrokeExtent extent{100000, -100000, 100000, -100000, 0, 0};
    for (TracingPath* path : _paths) {
        const StrokeExtent stroke = path->getMinMax(true);
        extent.minX = std::min(extent.minX, stroke.minX);
        extent.maxX = std::max(extent.maxX, stroke.maxX);
        extent.minY = std::min(extent.minY, stroke.minY);
        extent.maxY = std::max(extent.maxY, stroke.maxY);
    }
    return extent;
}

// Measuring builds any missing stroke cache in the units asked for, and that cache stays. Call
// resetCache before using the same strokes in the other units.
LetterMetric TracingObject::getLetterMetric(bool screen) {
    LetterMetric metric;
    if (_paths.empty()) return metric;
    metric.minX = metric.minY = 100000;
    metric.maxX = metric.maxY = -100000;
    for (size_t i = 0; i < _paths.size(); ++i) {
        const StrokeExtent stroke = _paths.at(i)->getMinMax(screen);
        metric.minX = std::min(metric.minX, stroke.minX);
        metric.maxX = std::max(metric.maxX, stroke.maxX);
        metric.minY = std::min(metric.minY, stroke.minY);
        metric.maxY = std::max(metric.maxY, stroke.maxY);
        // The order of strokes decides these two, not their position: firstX is where tracing
        // begins and lastX where it ends. A single stroke supplies both.
        if (i == 0) metric.firstX = stroke.firstX;
        if (i + 1 == _paths.size()) metric.lastX = stroke.lastX;
    }
    metric.width = LetterMetric::extent(std::fabs(metric.maxX - metric.minX));
    metric.height = LetterMetric::extent(std::fabs(metric.maxY - metric.minY));
    return metric;
}

// The separate object keeps caches built in model units away from the strokes being traced.
LetterMetric TracingObject::metricOfLetter(const std::string& letter, bool screen) {
    TracingObject* object = create();
    object->startWithSVGFile(FontHelp::svgForLetter(letter, PX_SvgType_Letter));
    return object->getLetterMetric(screen);
}

void TracingObject::addPath(TracingPath* path) {
    if (path) _paths.pushBack(path);
}

void TracingObject::erasePath(TracingPath* path) { _paths.eraseObject(path); }

// The test has a direction: swapping the arguments compares other ends. With a limit of 20, a gap
// of 10 connects and a gap of exactly 20 does not.
bool TracingObject::arePathsConnected(const TracingPath* first, const TracingPath* second) const {
    if (!first || !second || first->userTracingPoints().empty() || second->userTracingPoints().empty()) return false;
    const float distance = first->userTracingPoints().back().distance(second->userTracingPoints().front());
    return distance < StrokeRules::maxDistanceForNotConnectedPath();
}
