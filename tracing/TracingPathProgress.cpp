// The progress search of a stroke: which point the progress moves to as the
// finger goes along, and how near the finger came to each point (a point
// counts as passed only once the finger came within the hit radius of it).
#include <algorithm>
#include <cmath>
#include <limits>

#include "tracing/StrokeRules.h"
#include "tracing/TracingPath.h"

namespace {

int32_t count(const std::vector<engine::Vec2>& points) { return static_cast<int32_t>(points.size()); }

}  // namespace

float TracingPath::distanceToSegment(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b) {
    const engine::Vec2 ab = b - a;
    const float lengthSquared = ab.dot(ab);
    if (lengthSquared <= 0) return p.distance(a);
    const float t = std::clamp((p - a).dot(ab) / lengthSquared, 0.0f, 1.0f);
    return p.distance(a + ab * t);
}

// --- how near the finger came -------------------------------------------------------------

// The finger's way since the last move is a straight segment (after a lift
// only the new position counts).
void TracingPath::noteFinger(const engine::Vec2& point, const StrokeRules& rules) {
    const size_t n = _userTracingPoints.size();
    if (_fingerNearest.size() != n) {
        _fingerNearest.assign(n, std::numeric_limits<float>::max());
        _endNearest = std::numeric_limits<float>::max();
        _hasLastFinger = false;
    }
    const engine::Vec2 from = _hasLastFinger ? _lastFinger : point;
    if (n == 0) return;
    bool allBefore = true;  // every point before the last passed
    for (size_t i = 0; i < n; ++i) {
        _fingerNearest[i] = std::min(_fingerNearest[i], distanceToSegment(_userTracingPoints[i], from, point));
        if (i + 1 < n) allBefore = allBefore && _fingerNearest[i] < rules.radius();
    }
    // The end counts as reached only once the way to it was passed (a closed
    // stroke ends where it starts).
    if (allBefore) _endNearest = std::min(_endNearest, distanceToSegment(_userTracingPoints.back(), from, point));
    _previousFinger = _lastFinger;
    _hasPreviousFinger = _hasLastFinger;
    _lastFinger = point;
    _hasLastFinger = true;
}

void TracingPath::forgetFinger() {
    _fingerNearest.clear();
    _endNearest = std::numeric_limits<float>::max();
    _hasLastFinger = false;
    _hasPreviousFinger = false;
}

bool TracingPath::isPointPassed(int32_t index, const StrokeRules& rules) const {
    return index >= 0 && static_cast<size_t>(index) < _fingerNearest.size() &&
           _fingerNearest[static_cast<size_t>(index)] < rules.radius();
}

// The farthest index up to `to` that the progress reaches from `from` over passed points only.
int32_t TracingPath::passedUpTo(int32_t from, int32_t to, const StrokeRules& rules) const {
    int32_t reached = from;
    while (reached < to && isPointPassed(reached + 1, rules)) ++reached;
    return reached;
}

// Every point after the progress was passed and the finger came within the end
// tolerance of the last point: the stroke's end is reached though the progress,
// following the point nearest a finger beside the line, stays a little behind.
bool TracingPath::fingerReachedEnd(const StrokeRules& rules) const {
    const int32_t last = count(_userTracingPoints) - 1;
    if (last < 0 || _fingerNearest.size() != _userTracingPoints.size()) return false;
    if (_endNearest >= rules.endTolerance()) return false;
    return passedUpTo(_currentIndex, last, rules) == last;
}

// --- the progress search ---------------------------------------------------------------------

// Walks the stroke from an index in one direction and answers the point nearest the
// finger on the way. The walk goes on a little past the last point that came nearer
// (the look-ahead, along the stroke): over the two points where curves meet, and
// round a hairpin whose tip a finger beside the line never reaches; never as far as
// the other branch of a stroke that runs back over itself.
int32_t TracingPath::nearestAlongFrom(const engine::Vec2& point, int32_t from, int32_t step, int32_t bound,
                                      float lookAhead) const {
    int32_t nearest = from;
    float best = point.distance(_userTracingPoints[static_cast<size_t>(from)]);
    float past = 0;  // along the stroke since the nearest point
    for (int32_t i = from + step; step > 0 ? i <= bound : i >= bound; i += step) {
        const engine::Vec2& p = _userTracingPoints[static_cast<size_t>(i)];
        past += p.distance(_userTracingPoints[static_cast<size_t>(i - step)]);
        const float distance = point.distance(p);
        if (distance < best) {
            best = distance;
            nearest = i;
            past = 0;
        } else if (past > lookAhead) {
            break;
        }
    }
    return nearest;
}

// The index a few units along the stroke from another, in one direction.
int32_t TracingPath::indexAlongFrom(int32_t from, int32_t step, float length) const {
    const int32_t last = count(_userTracingPoints) - 1;
    float along = 0;
    int32_t i = from;
    while (along < length && i + step >= 0 && i + step <= last) {
        along += _userTracingPoints[static_cast<size_t>(i + step)].distance(_userTracingPoints[static_cast<size_t>(i)]);
        i += step;
    }
    return i;
}

// The stroke's direction at a point, over a few units on either side.
engine::Vec2 TracingPath::directionAt(int32_t index) const {
    constexpr float kDirectionSpan = 5;
    return _userTracingPoints[static_cast<size_t>(indexAlongFrom(index, 1, kDirectionSpan))] -
           _userTracingPoints[static_cast<size_t>(indexAlongFrom(index, -1, kDirectionSpan))];
}

// The finger moved against the stroke's direction at the progress point since the last move.
bool TracingPath::fingerGoesBack(const engine::Vec2& point) const {
    if (!_hasPreviousFinger || _currentIndex < 0) return false;
    return (point - _previousFinger).dot(directionAt(_currentIndex)) < 0;
}

// Round a hairpin or a cusp the finger beside the line stays nearer the branch it came
// down than the one it goes up, and the tip may lie well along the stroke: the nearest
// point ahead up to `bound` (the stretch the finger passed) and within `reach` along the
// stroke, nearer the finger than `beside`, where the stroke runs the way the finger
// moves; else the index it started from.
int32_t TracingPath::turnAhead(const engine::Vec2& point, int32_t from, int32_t bound, float reach,
                               float beside) const {
    if (!_hasPreviousFinger) return from;
    const engine::Vec2 motion = point - _previousFinger;
    int32_t nearest = from;
    float best = beside;
    float along = 0;
    for (int32_t i = from + 1; i <= bound && along <= reach; ++i) {
        along += _userTracingPoints[static_cast<size_t>(i)].distance(_userTracingPoints[static_cast<size_t>(i - 1)]);
        const float distance = point.distance(_userTracingPoints[static_cast<size_t>(i)]);
        if (distance < best && motion.dot(directionAt(i)) > 0) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

// Before the start: the nearest point of the first stretch of the stroke that comes
// within the radius (a closed stroke ends where it starts), else the nearest of all.
int32_t TracingPath::firstCandidate(const engine::Vec2& point, float lookAhead, const StrokeRules& rules) const {
    const int32_t last = count(_userTracingPoints) - 1;
    const int32_t first = nearestAlongFrom(point, 0, 1, last, lookAhead);
    if (point.distance(_userTracingPoints[static_cast<size_t>(first)]) < rules.radius()) return first;
    int32_t nearest = 0;
    for (int32_t i = 1; i <= last; ++i) {
        if (point.distanceSquared(_userTracingPoints[static_cast<size_t>(i)]) <
            point.distanceSquared(_userTracingPoints[static_cast<size_t>(nearest)])) {
            nearest = i;
        }
    }
    return nearest;
}

// The progress follows the finger forward along the stroke: on a stroke that runs back
// over itself the branch the finger is on wins, not the nearer point of the other
// branch. It goes back only where the finger really moves back along the stroke.
int32_t TracingPath::progressCandidate(const engine::Vec2& point, bool useCurvePoints, int32_t jumpLimit,
                                       const StrokeRules& rules) const {
    const int32_t last = count(_userTracingPoints) - 1;
    if (last < 0) return -1;
    const float lookAhead = 0.5f * rules.radius();
    if (_currentIndex == -1) return useCurvePoints ? 0 : firstCandidate(point, lookAhead, rules);
    const int32_t from = std::min(_currentIndex, last);
    const int32_t forward = nearestAlongFrom(point, from, 1, std::min(last, from + jumpLimit), lookAhead);
    if (forward != from) return forward;
    if (!fingerGoesBack(point)) return from;
    // About as near as the progress point: where the branches run close, a finger well
    // beside the line is as near to the one as to the other.
    const float beside = point.distance(_userTracingPoints[static_cast<size_t>(from)]) + 0.25f * rules.radius();
    // Only over points the finger passed: the turn never skips a part it left out.
    // Round the tip and up the other branch, but not on to a later part of the letter.
    const int32_t passed = passedUpTo(from, std::min(last, from + jumpLimit), rules);
    const int32_t turn = turnAhead(point, from, passed, 2 * rules.radius(), beside);
    if (turn != from) return turn;
    const int32_t back = nearestAlongFrom(point, from, -1, std::max(0, from - jumpLimit), lookAhead);
    return back;
}

