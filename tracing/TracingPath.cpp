/*
 * Turns a stroke's curves into evenly spaced points. buildDistanceCache walks each curve in small
 * parameter steps and keeps a list of spread-out samples, from which initPoints(spacing) picks
 * points for the model, the child's tracing or a measurement. A negative _length means there is no
 * cache, and the next sampling builds one. _screenCoordinates fixes the cache's units at that
 * moment, so resetCache must come before sampling with another shift or in other units.
 */
#include "tracing/TracingPath.h"

#include <algorithm>
#include <cmath>

#include "letters/CVScalePos.h"
#include "letters/CVSvgHelp.h"
#include "model/TracingModel.h"
#include "engine/scene/Node.h"
#include "platform/CVDevice.h"

namespace {

// Clamps to the curve's ends: 25 gives 0.25, -5 gives 0 and 130 gives 1.
float parameterOfPercent(float percent) {
    if (percent < 0) return 0;
    if (percent > 100) return 1;
    return percent / 100;
}

}  // namespace

TracingPath* TracingPath::createWithSVGCurves(const std::vector<CVSvgCurve>& curves, const engine::Vec2& shift) {
    return engine::createWith<TracingPath>(
        [&](TracingPath* path) { return path->initWithSVGCurves(curves, shift); });
}

bool TracingPath::initWithSVGCurves(const std::vector<CVSvgCurve>& curves, const engine::Vec2& shift) {
    _shift = shift;
    _curves = curves;
    _isTablet = CVDevice::shared()->isTablet();
    dropUserNodes();
    _modelNodes.clear();
    _nodesAfterCompletion.clear();
    _points.clear();
    _userTracingPoints.clear();
    _tracedPoints.clear();
    _failPoints.clear();
    _points.reserve(50);
    _userTracingPoints.reserve(50);
    _linePositions.reserve(50);
    _cachePoints.reserve(100);
    return true;
}

// The ink nodes have the layer as parent, so releasing the list alone would leave them on the
// screen.
TracingPath::~TracingPath() { dropUserNodes(); }

void TracingPath::dropUserNodes() {
    for (engine::Node* node : _userNodes) {
        node->stopAllActions();
        node->removeFromParent();
    }
    // Cleared last, since the list's own references keep the nodes alive while they leave their
    // parent.
    _userNodes.clear();
}

void TracingPath::resetCache() {
    // The mark that makes the next sampling rebuild the cache; clearing the lists alone would not.
    _length = -1;
    _cachePoints.clear();
    _curveCaches.clear();
    dropUserNodes();
}

void TracingPath::removeModel() {
    for (engine::Node* node : _modelNodes) node->removeFromParent();
    _modelNodes.clear();
}

// The count is written only by initPointsForUserTracing, so a list whose size changed by another
// way fails the test.
bool TracingPath::userTracingPointsValid() const {
    return !_userTracingPoints.empty() &&
           _userTracingPointsCount == static_cast<int32_t>(_userTracingPoints.size());
}

// --- points of the curves ----------------------------------------------------------------

engine::Vec2 TracingPath::pointOfCurveAtPercent(size_t curve, float percent, bool convert) const {
    if (curve >= _curves.size()) return {-100, -100};
    const engine::Vec2 point = _curves[curve].pointAt(parameterOfPercent(percent));
    if (!convert || !_screenCoordinates) return point;
    return CVSvgHelp::shared()->vexaVersionOfSvg(point, CVScalePos::shared()->getCurveScaleForVexa(),
                                                 _shift + CVDevice::shared()->getOrigin());
}

// Lengths add up every step, while the lists keep only the spread-out samples, so a curve's length
// is finer than its list.
void TracingPath::buildDistanceCache() {
    _length = 0;
    _curveLengths.clear();
    _curveCaches.clear();
    _cachePoints.clear();
    _cacheStep = 0.1f;
    // The conversion of pointOfCurveAtPercent, taken once for the whole cache: the
    // screen point of the canvas centre, and the scale (y upwards on the screen).
    const float scale = CVScalePos::shared()->getCurveScaleForVexa();
    const engine::Vec2 centre = CVSvgHelp::shared()->vexaVersionOfSvg(
        {200, 200}, scale, _shift + CVDevice::shared()->getOrigin());
    const bool screen = _screenCoordinates;
    auto converted = [&](const CVSvgCurve& curve, float percent) {
        const engine::Vec2 point = curve.pointAt(parameterOfPercent(percent));
        if (!screen) return point;
        // Model y grows downwards, hence the minus. At scale 2 the model point (210, 210) lands 20
        // right of and 20 below the centre.
        return engine::Vec2(centre.x + (point.x - 200) * scale, centre.y - (point.y - 200) * scale);
    };
    for (const CVSvgCurve& curve : _curves) {
        std::vector<engine::Vec2> list;
        engine::Vec2 previous = converted(curve, 0);
        engine::Vec2 kept = previous;
        list.push_back(previous);
        float curveLength = 0;
        for (float percent = _cacheStep; percent <= 100; percent += _cacheStep) {
            const engine::Vec2 point = converted(curve, percent);
            curveLength += point.distance(previous);
            previous = point;
            // Measured from the last kept sample, not the previous one, so short steps add up:
            // samples 0.4 apart on a line are kept at 0, 1.2 and 2.4. The final sample is not
            // forced in, so a list may end just short of its curve's end.
            if (point.distanceSquared(kept) >= 1) {
                list.push_back(point);
                kept = point;
            }
        }
        _curveLengths.push_back(curveLength);
        _length += curveLength;
        _cachePoints.insert(_cachePoints.end(), list.begin(), list.end());
        _curveCaches.push_back(std::move(list));
    }
    _cachePointsCount = static_cast<int32_t>(_cachePoints.size());
}

engine::Vec2 TracingPath::getPointAtDistancePercent(size_t curve, float percent) const {
    if (curve >= _curveCaches.size()) return {-100, -100};
    const std::vector<engine::Vec2>& list = _curveCaches[curve];
    if (list.empty()) return {0, 0};
    // Written as a negation so that NaN also answers the first point.
    if (!(percent > 0)) return list.front();
    if (percent >= 100) return list.back();
    // The percentage runs over list positions, which follow distance closely because the samples
    // lie about evenly apart. In a list of 11 points, 25 gives position 2.5, halfway between
    // entries 2 and 3.
    const float x = percent * static_cast<float>(list.size() - 1) / 100;
    const float below = std::floor(x);
    const size_t low = static_cast<size_t>(below);
    const size_t high = std::min(static_cast<size_t>(std::ceil(x)), list.size() - 1);
    if (low == high) return list[low];
    return list[low].lerp(list[high], x - below);
}

// --- sampling ------------------------------------------------------------------------------

std::vector<engine::Vec2> TracingPath::initPoints(float spacing) {
    if (!(spacing >= 0.5f)) spacing = 10;  // NaN too
    // Applied after the minimum, so a phone may sample below 0.5: a spacing of 20 becomes 8, and
    // 0.5 becomes 0.2.
    if (!_isTablet) spacing *= 0.4f;
    if (_length < 0) buildDistanceCache();
    std::vector<engine::Vec2> points;
    points.reserve(50);
    const int total = static_cast<int>(_length / spacing) + 1;
    // Steps are shared out by curve length. With length 95 and spacing 10, total is 10, and curves
    // of 38 and 57 get 4 and 6 steps, which makes 5 + 7 = 12 points. The joint appears twice, as
    // the end of one curve and the start of the next.
    for (size_t i = 0; i < _curveCaches.size(); ++i) {
        // A stroke of no length (all its samples on one spot) gives each curve its two ends. The
        // small margin keeps a share that is a whole number in exact arithmetic from rounding down.
        int k = _length > 0 ? static_cast<int>(_curveLengths[i] * static_cast<float>(total) / _length + 1e-4f) : 2;
        // Even a very short curve yields three points: start, middle and end.
        k = std::max(k, 2);
        const float step = 100.0f / static_cast<float>(k);
        float percent = 0;
        for (int j = 0; j <= k; ++j) {
            points.push_back(getPointAtDistancePercent(i, percent));
            percent += step;
        }
    }
    _pointsCount = static_cast<int32_t>(points.size());
    return points;
}

// With lifts recorded, the existing model points stay untouched and only the count changes.
void TracingPath::initPoints() {
    if (!_failPoints.empty()) {
        _pointsCount = -1;
        return;
    }
    TracingModel* model = TracingModel::shared();
    const float spacing =
        model->useLinesForModel() ? model->getDistanceBetweenPointsForLine() : model->getDistanceBetweenPoints();
    _points = initPoints(spacing);
}

// Every sampling overwrites _pointsCount, so it is put back to keep describing the model points.
void TracingPath::initPointsForUserTracing() {
    const int32_t modelCount = _pointsCount;
    _userTracingPoints = initPoints(TracingModel::shared()->getDistanceBetweenPointsForUserTracing());
    _userTracingPointsCount = static_cast<int32_t>(_userTracingPoints.size());
    _pointsCount = modelCount;
}

// The cache built here outlives the call. After a measurement in model units, resetCache is needed
// before sampling screen points, although the flag itself is switched back.
StrokeExtent TracingPath::getMinMax(bool screen) {
    const int32_t modelCount = _pointsCount;
    _screenCoordinates = screen;
    const std::vector<engine::Vec2> points =
        initPoints(TracingModel::shared()->getDistanceBetweenPointsForUserTracing());
    _screenCoordinates = true;
    _pointsCount = modelCount;

    StrokeExtent extent;
    // A stroke without curves answers the inverted defaults, with minX above maxX.
    if (points.empty()) return extent;
    for (const engine::Vec2& point : points) {
        if (point.x < extent.minX) extent.minX = point.x;
        if (point.x > extent.maxX) extent.maxX = point.x;
        if (point.y < extent.minY) extent.minY = point.y;
        if (point.y > extent.maxY) extent.maxY = point.y;
    }
    extent.firstX = points.front().x;
    extent.lastX = points.back().x;
    return extent;
}

// --- conversions -----------------------------------------------------------------------------

engine::Vec2 TracingPath::setupPointFromVexaToCG(const engine::Vec2& point, const engine::Vec2& shift) {
    // Flips y as well as shifting: with height 800 and shift (20, 10), the point (120, 300)
    // becomes (100, 490).
    return {point.x - shift.x, CVDevice::shared()->sizeHeight() - point.y - shift.y};
}

float TracingPath::vec2ToDegree(const engine::Vec2& vector) {
    // With x as the first argument the angle starts at the y axis and grows towards positive x:
    // (0, 1) gives 0 and (1, 0) gives 90.
    return static_cast<float>(std::atan2(vector.x, vector.y) * 180.0 / M_PI);
}
