#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "letters/CVSvgCurve.h"

// The extent of a stroke or a letter: min x, max x, min y, max y, x of the
// first point, x of the last point.
struct StrokeExtent {
    float minX = 10000;
    float maxX = -10000;
    float minY = 10000;
    float maxY = -10000;
    float firstX = 0;
    float lastX = 0;
};

// One stroke of a letter: its cubic curves (model units) and the point lists
// sampled from them in screen coordinates: a distance cache (steps of 0.1 %
// of the curve parameter, samples at least 1 unit apart) and evenly spaced
// model points and points for the child's tracing.
class TracingPath : public engine::Ref {
public:
    static TracingPath* createWithSVGCurves(const std::vector<CVSvgCurve>& curves, const engine::Vec2& shift);
    virtual bool initWithSVGCurves(const std::vector<CVSvgCurve>& curves, const engine::Vec2& shift);
    ~TracingPath() override = default;

    // Stores the shift only: callers reset the cache afterwards.
    void setShift(const engine::Vec2& shift) { _shift = shift; }
    const engine::Vec2& getShift() const { return _shift; }
    // Drops the distance cache.
    void resetCache();

    // The model points, at the model or line spacing of the tracing layer;
    // refused (count -1) while the stroke holds lift points.
    void initPoints();
    // Evenly spaced points at that spacing (below 0.5: 10; x 0.4 on phones).
    std::vector<engine::Vec2> initPoints(float spacing);
    void initPointsForUserTracing();

    // The extent over the points sampled at the user-tracing spacing, in model
    // units (false) or screen units (true). The flag acts only when the cache
    // is built during the call: an existing cache answers in its own units.
    StrokeExtent getMinMax(bool screen);

    // The point of curve i at a percentage of its parameter, converted to the
    // screen when asked (and while screen coordinates are on).
    engine::Vec2 pointOfCurveAtPercent(size_t curve, float percent, bool convert) const;
    // The point at a percentage of curve i's cached list: (-100, -100) past the
    // last curve, (0, 0) for an empty list.
    engine::Vec2 getPointAtDistancePercent(size_t curve, float percent) const;

    std::vector<engine::Vec2> getPointsForUserTracing() const { return _userTracingPoints; }
    std::vector<engine::Vec2> getPointsForModelTracing() const { return _points; }
    size_t pointsCount() const { return _points.size(); }
    float length() const { return _length; }
    const std::vector<CVSvgCurve>& getCurves() const { return _curves; }
    const std::vector<engine::Vec2>& getCachePoints() const { return _cachePoints; }
    const std::vector<float>& getCurveLengths() const { return _curveLengths; }
    int32_t getPointsCountOfLastSampling() const { return _pointsCount; }

    // (x - shift.x, visible height - y - shift.y): the orientation of stored points.
    static engine::Vec2 setupPointFromVexaToCG(const engine::Vec2& point, const engine::Vec2& shift);
    // atan2(x, y) in degrees.
    static float vec2ToDegree(const engine::Vec2& vector);

protected:
    void buildDistanceCache();

    std::vector<std::vector<engine::Vec2>> _curveCaches;
    std::vector<engine::Vec2> _cachePoints;
    std::vector<CVSvgCurve> _curves;
    std::vector<engine::Vec2> _points;
    std::vector<engine::Vec2> _userTracingPoints;
    std::vector<engine::Vec2> _tracedPoints;
    std::vector<int32_t> _failPoints;
    std::vector<float> _curveLengths;
    bool _screenCoordinates = true;
    bool _isTablet = false;
    int32_t _currentIndex = -1;
    float _cacheStep = 1;
    float _length = -1;
    int32_t _pointsCount = 0;
    int32_t _cachePointsCount = 0;
    int32_t _userTracingPointsCount = 0;
    engine::Vec2 _shift;
};
