// The stroke's judgement of the child's finger: start, path and end tests,
// the jump limit, the progress with its ink, completion, lifts and wiping.
// The search for the progress point is in TracingPathProgress.cpp.
#include <algorithm>
#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"
#include "tracing/StrokeRules.h"
#include "tracing/TracingPath.h"

namespace {

// Turns finger positions into progress along one stroke's list of points. The hit tests compare a
// touch with the start, path or end, while drawToAndUseCurvePoint finds a candidate index and
// hands it to moveForward, moveBack or drawAfterCompletion. They share _currentIndex, which is -1
// while the stroke is not begun, and the lists of ink nodes, pen positions, recorded points and
// lifts, which have to stay in step with one another. The forms without a rules argument pass
// StrokeRules::live(). These two constants are answers in place of a position, so a caller must
// compare with them before using the result as a point.
const engine::Vec2 kNothingNew(TracingPath::kNothingNewX, TracingPath::kNothingNewY);
const engine::Vec2 kTooFar(TracingPath::kTooFarX, TracingPath::kTooFarY);

// Signed on purpose: compared with an unsigned size, a _currentIndex of -1 would turn into a huge
// number.
int32_t count(const std::vector<engine::Vec2>& points) { return static_cast<int32_t>(points.size()); }

}  // namespace

// --- hit tests ------------------------------------------------------------------------------

bool TracingPath::isOnStartingPoint(const engine::Vec2& point) { return isOnStartingPoint(point, StrokeRules::live()); }

bool TracingPath::isOnStartingPoint(const engine::Vec2& point, const StrokeRules& rules) const {
    if (!userTracingPointsValid()) return false;
    engine::Vec2 reference = _userTracingPoints.front();
    // With stops, a stroke already begun is resumed at its progress point, not at its first point.
    if (rules.stopsMode != 0 && _currentIndex != -1) {
        if (_currentIndex >= count(_userTracingPoints)) return false;
        reference = _userTracingPoints[static_cast<size_t>(_currentIndex)];
    }
    return point.distance(reference) < rules.startRadius();
}

bool TracingPath::isOnRestartPoint(const engine::Vec2& point) { return isOnRestartPoint(point, StrokeRules::live()); }

// True only at the first point of a stroke begun with stops. Where the first point and the
// progress point are both in reach, resuming wins and this answers false.
bool TracingPath::isOnRestartPoint(const engine::Vec2& point, const StrokeRules& rules) const {
    if (rules.stopsMode == 0 || _currentIndex == -1 || !userTracingPointsValid()) return false;
    return point.distance(_userTracingPoints.front()) < rules.startRadius() && !isOnStartingPoint(point, rules);
}

bool TracingPath::isOnFirstKeyPoint(const engine::Vec2& point) { return isOnFirstKeyPoint(point, StrokeRules::live()); }

bool TracingPath::isOnFirstKeyPoint(const engine::Vec2& point, const StrokeRules& rules) const {
    return !_userTracingPoints.empty() && point.distance(_userTracingPoints.front()) < rules.radius();
}

bool TracingPath::isOnEndingPoint(const engine::Vec2& point) { return isOnEndingPoint(point, StrokeRules::live()); }

bool TracingPath::isOnEndingPoint(const engine::Vec2& point, const StrokeRules& rules) const {
    return !_userTracingPoints.empty() && point.distance(_userTracingPoints.back()) < rules.radius();
}

float TracingPath::maxJumpWhenTracing() { return maxJumpWhenTracing(StrokeRules::live()); }

// The limit is counted in points, not in distance. A stroke of 50 points allows 50 / 5 = 10, and
// one of 20 points gives 4, which is raised to 7.
float TracingPath::maxJumpWhenTracing(const StrokeRules& rules) const {
    if (_userTracingPoints.size() < 4) return 10000;
    if (rules.shapesJumpRule) return 10;
    return std::max(static_cast<float>(_userTracingPoints.size()) / 5.0f, 7.0f);
}

int32_t TracingPath::isOnPath(const engine::Vec2& point) { return isOnPath(point, StrokeRules::live()); }

// Returns the first index within the radius, which need not be the nearest. Points behind the
// progress are tested too. With _currentIndex at -1 and a jump of 7, index 6 is the last one
// tried, since 7 - (-1) is 8.
int32_t TracingPath::isOnPath(const engine::Vec2& point, const StrokeRules& rules) const {
    if (!userTracingPointsValid()) return -1;
    const float jump = maxJumpWhenTracing(rules);
    const float radius = rules.radius();
    for (int32_t i = 0; i < count(_userTracingPoints); ++i) {
        if (i > _currentIndex && static_cast<float>(i - _currentIndex) > jump) break;  // farther ones too
        if (point.distance(_userTracingPoints[static_cast<size_t>(i)]) < radius) return i;
    }
    return -1;
}

int32_t TracingPath::getNearestUserPointIndex(const engine::Vec2& point, int32_t limit) {
    return getNearestUserPointIndex(point, limit, StrokeRules::live());
}

int32_t TracingPath::getNearestUserPointIndex(const engine::Vec2& point, int32_t limit,
                                              const StrokeRules& rules) const {
    // A limit below 1 means the whole stroke; a larger one is the last index tried, cut to the
    // list. An empty list gives -1 here, so the loop does not run and -1 is returned.
    const int32_t last = limit < 1 ? count(_userTracingPoints) - 1 : std::min(limit, count(_userTracingPoints) - 1);
    int32_t nearest = -1;
    // Starting from the radius makes a point outside it lose from the outset. The strict
    // comparison below keeps the lower index when two points are equally near.
    float best = rules.radius();
    for (int32_t i = 0; i <= last; ++i) {
        const float distance = point.distance(_userTracingPoints[static_cast<size_t>(i)]);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

// --- progress -------------------------------------------------------------------------------

engine::Vec2 TracingPath::drawToAndUseCurvePoint(const engine::Vec2& point, bool useCurvePoints) {
    return drawToAndUseCurvePoint(point, useCurvePoints, false, false, StrokeRules::live());
}

engine::Vec2 TracingPath::drawToAndUseCurvePoint(const engine::Vec2& point, bool useCurvePoints, bool noRecord,
                                                 bool drawWhenUnchanged) {
    return drawToAndUseCurvePoint(point, useCurvePoints, noRecord, drawWhenUnchanged, StrokeRules::live());
}

engine::Vec2 TracingPath::drawToAndUseCurvePoint(const engine::Vec2& point, bool useCurvePoints, bool noRecord,
                                                 bool drawWhenUnchanged, const StrokeRules& rules) {
    if (_userTracingPoints.empty()) return kNothingNew;
    // The finger is noted before the completion test and the forward test, so both judge with this
    // touch included.
    if (!noRecord) noteFinger(point, rules);
    const float jump = maxJumpWhenTracing(rules);
    // A jump limit of 10000 (a dot) is far beyond any index.
    const int32_t candidate =
        progressCandidate(point, useCurvePoints, static_cast<int32_t>(std::min(jump, 1e6f)), rules);
    if (candidate < 0) return kNothingNew;
    // Once the stroke is complete, the index no longer moves here: further touches only add ink,
    // kept in a list of its own.
    if (isTracingComplete(rules)) return drawAfterCompletion(point, useCurvePoints, noRecord, rules);
    if (candidate > _currentIndex) {
        // A stroke not yet begun is measured from index 0, so the first touch gets no extra step
        // from the -1.
        if (static_cast<float>(candidate - std::max(_currentIndex, 0)) > jump) return kTooFar;
        // Forward only over points the finger came near: no shortcut past a part it left out.
        // A point drawn without recording is no finger (the ink finished on to the end).
        int32_t reached = _currentIndex < 0 || noRecord ? candidate : passedUpTo(_currentIndex, candidate, rules);
        // While held, the progress may go from -1 to 0 but no further. With the index at 5 and a
        // candidate of 8, reached falls back to 5 and the code goes on to the unchanged case.
        if (_progressHeld && !noRecord) {
            reached = std::min(reached, std::max(_currentIndex, 0));
        }
        if (reached > _currentIndex) return moveForward(point, reached, useCurvePoints, noRecord);
    } else if (candidate < _currentIndex) {
        return moveBack(candidate, rules);
    }
    if (drawWhenUnchanged) {
        engine::Node* node = drawUserPointAt(point, point, false, noRecord);
        // In curve mode the finger's own position is recorded, but its node stays hidden because
        // the visible ink lies on the model points.
        if (node && useCurvePoints && !noRecord) node->setVisible(false);
    }
    return kNothingNew;
}

engine::Vec2 TracingPath::drawAfterCompletion(const engine::Vec2& point, bool useCurvePoints, bool noRecord,
                                              const StrokeRules&) {
    // Ink closer than 10 to the last extra node is skipped, so a resting finger does not pile up
    // nodes. The point is returned all the same.
    if (!_nodesAfterCompletion.empty() && inkPositionOf(_nodesAfterCompletion.back()).distance(point) < 10) {
        return point;
    }
    engine::Node* node = drawUserPointAt(point, point, false, noRecord);
    if (node) {
        // drawUserPointAt has already put the node in _userNodes; this second list marks which of
        // them came after completion.
        _nodesAfterCompletion.pushBack(node);
        if (useCurvePoints && !noRecord) node->setVisible(false);
    }
    return point;
}

engine::Vec2 TracingPath::moveForward(const engine::Vec2& point, int32_t candidate, bool useCurvePoints,
                                      bool noRecord) {
    // The fresh start makes a pen segment begin and end at the finger, so no line joins it to the
    // ink before the lift. The index advances although the answer is kNothingNew.
    if (!useCurvePoints && isLastUserTracedPointFailed()) {
        drawUserPointAt(point, point, true, noRecord);  // the ink starts afresh after a lift
        _currentIndex = candidate;
        return kNothingNew;
    }
    // The first ink is a single node even when the candidate is beyond index 0, as there is no
    // earlier ink to spread from.
    if (_currentIndex == -1 || _userNodes.empty()) {
        const engine::Vec2 drawAt = useCurvePoints ? _userTracingPoints[static_cast<size_t>(candidate)] : point;
        drawUserPointAt(drawAt, point, false, noRecord);
        _currentIndex = candidate;
        return drawAt;
    }
    // One ink node per point passed: on the model points, or spread from the last ink to the finger.
    const int32_t steps = candidate - _currentIndex;
    // Both starts are read before the loop, because drawUserPointAt appends to the lists they come
    // from. They are separate since in curve mode the ink lies on the model points while the
    // record follows the finger.
    const engine::Vec2 inkStart = lastInkPosition();
    const engine::Vec2 recordStart = _tracedPoints.empty() ? inkStart : _tracedPoints.back();
    engine::Vec2 drawAt = point;
    for (int32_t k = 1; k <= steps; ++k) {
        // Going from index 4 to 7 takes 3 steps with t at 1/3, 2/3 and 1, so the last recorded
        // point is exactly the finger's.
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        drawAt = useCurvePoints ? _userTracingPoints[static_cast<size_t>(_currentIndex + k)]
                                : inkStart + (point - inkStart) * t;
        drawUserPointAt(drawAt, recordStart + (point - recordStart) * t, false, noRecord);
    }
    _currentIndex = candidate;
    return drawAt;
}

engine::Vec2 TracingPath::moveBack(int32_t candidate, const StrokeRules& rules) {
    // Going back over more than a fifth of the points is refused and changes nothing: with 40
    // points, 8 back is accepted and 9 is not.
    if (static_cast<float>(_currentIndex - candidate) > 0.2f * static_cast<float>(_userTracingPoints.size())) {
        return kTooFar;
    }
    if (rules.stopsMode == 0) {
        // Runs from the top down, so an erasure does not shift the lower indexes still to come.
        // Going from 10 back to 8 asks for 11, 10, 9 and 8, and removeUserPoint ignores an index
        // that has no node.
        for (int32_t k = _currentIndex + 1; k >= candidate; --k) removeUserPoint(k);
    }
    // With no ink left the stroke counts as not begun, so the next forward move takes the
    // first-ink branch.
    _currentIndex = _userNodes.empty() ? -1 : candidate;
    return kNothingNew;
}

engine::Vec2 TracingPath::lastInkPosition() const {
    if (_userNodes.empty()) return _linePositions.empty() ? engine::Vec2() : _linePositions.back();
    // Pen nodes are drawn at given coordinates without having their own position set, so where
    // their ink ends is known from _linePositions.
    if (_userNodes.back()->getTag() == kTagPenInk && !_linePositions.empty()) return _linePositions.back();
    return _userNodes.back()->getPosition();
}

engine::Vec2 TracingPath::inkPositionOf(engine::Node* node) const {
    if (node->getTag() == kTagPenInk) {
        // Relies on _linePositions running parallel to _userNodes: the node's place in one list is
        // used as the index in the other.
        const long index = _userNodes.getIndex(node);
        if (index >= 0 && static_cast<size_t>(index) < _linePositions.size()) {
            return _linePositions[static_cast<size_t>(index)];
        }
    }
    return node->getPosition();
}

// --- completion -------------------------------------------------------------------------------

bool TracingPath::isTracingComplete() { return isTracingComplete(StrokeRules::live()); }

bool TracingPath::isTracingComplete(const StrokeRules& rules) const {
    const int32_t n = count(_userTracingPoints);
    if (_currentIndex < 0 || _currentIndex >= n) return false;
    // The finger passed the whole stroke and came to its end: a short stroke (a dot, a
    // bar) beside which the progress stays at its first points is complete too.
    if (n > 4 && _currentIndex <= 1 && !fingerReachedEnd(rules)) return false;
    const float distance = _userTracingPoints.back().distance(_userTracingPoints[static_cast<size_t>(_currentIndex)]);
    // Nearness alone is not enough: on a closed shape the first points can lie close to the last.
    // With 20 points and a minPointsFromEnd of 3, the index must also be at least 17, unless the
    // finger reached the end.
    if (distance >= rules.radius()) return false;
    return n <= 3 || _currentIndex >= n - rules.minPointsFromEnd || fingerReachedEnd(rules);
}

void TracingPath::finishTracingIfNeccessary() { finishTracingIfNeccessary(StrokeRules::live()); }

void TracingPath::finishTracingIfNeccessary(const StrokeRules& rules) {
    if (_currentIndex < 0 || _currentIndex >= count(_userTracingPoints) - 1) return;
    // The end point is passed with noRecord set, so it gets ink without entering _tracedPoints or
    // being noted as a finger.
    drawToAndUseCurvePoint(_userTracingPoints.back(), rules.useCurvePoints, true, false, rules);
}

// --- lifts and wiping ---------------------------------------------------------------------------

void TracingPath::addFailPoint(bool always) { addFailPoint(always, StrokeRules::live()); }

void TracingPath::addFailPoint(bool always, const StrokeRules& rules) {
    if (!userTracingPointsValid()) return;
    _hasLastFinger = false;
    // A lift is stored as the index of the last recorded point, and isLastUserTracedPointFailed
    // holds until another point is recorded.
    _failPoints.push_back(rules.stopsMode == 1 || always ? count(_tracedPoints) - 1 : 0);
}

bool TracingPath::isLastUserTracedPointFailed() const {
    return !_failPoints.empty() && _failPoints.back() == count(_tracedPoints) - 1;
}

void TracingPath::removeUserPoint(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= _userNodes.size()) return;
    const size_t k = static_cast<size_t>(index);
    engine::Node* node = _userNodes.at(k);
    // The tag and the pen position are dealt with while the node is still in the list. The lists
    // are erased at the same index to stay parallel.
    if (node->getTag() == kTagPenInk && k < _linePositions.size()) {
        _linePositions.erase(_linePositions.begin() + index);
    }
    node->removeFromParent();
    _userNodes.erase(k);
    if (k < _tracedPoints.size()) _tracedPoints.erase(_tracedPoints.begin() + index);
    checkIfRemoveFailPoint(index);
}

void TracingPath::checkIfRemoveFailPoint(int32_t index) {
    // Later entries are not renumbered. Removing from the end backwards, as moveBack does, keeps
    // the marks of lower points right.
    auto it = std::find(_failPoints.begin(), _failPoints.end(), index);
    if (it != _failPoints.end()) _failPoints.erase(it);
}

// Leaves _currentIndex as it is; resetTracing is the one that also puts the progress back to -1.
void TracingPath::removeAllUserNodes() {
    _linePositions.clear();
    _tracedPoints.clear();
    _failPoints.clear();
    _nodesAfterCompletion.clear();
    dropUserNodes();
}

void TracingPath::clearUserNodeAdded() { dropUserNodes(); }

void TracingPath::resetTracing(float spacing, bool restarted) {
    hideEnd();
    hideStart();
    if (spacing <= 0) {
        removeAllUserNodes();
    } else {
        // Erased from the end back to the start, the gaps shrinking from about 2.7 x spacing to spacing.
        const size_t n = _userNodes.size();
        float delay = 0;
        // The test comes before the decrement, so the unsigned k reaches 0 and the loop ends
        // without using a wrapped value.
        for (size_t k = n; k-- > 0;) {
            engine::Node* node = _userNodes.at(k);
            node->stopAllActions();
            if (delay <= 0) {
                node->removeFromParent();
            } else {
                node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::RemoveSelf::create()));
            }
            // With 2 nodes and a spacing of 0.1, node 1 goes at once and node 0 after 0.1 x
            // exp(0.5), about 0.16.
            delay += spacing * std::exp(static_cast<float>(k) / static_cast<float>(n));
        }
    }
    _currentIndex = -1;
    _linePositions.clear();
    _tracedPoints.clear();
    _failPoints.clear();
    _nodesAfterCompletion.clear();
    // Nodes waiting for their delayed removal leave the list now but stay on screen until their
    // action runs, so new ink can start without being mixed with them.
    _userNodes.clear();
    forgetFinger();
    _restartedAfterCancel = restarted;
    _progressHeld = false;
}

std::vector<engine::Vec2> TracingPath::getPointsAddedAfterCompletion() const {
    std::vector<engine::Vec2> points;
    points.reserve(5);
    for (engine::Node* node : _nodesAfterCompletion) {
        if (_userNodes.empty()) break;
        if (node->getTag() != kTagPenInk) {
            points.push_back(node->getPosition());
            continue;
        }
        // A pen node without a matching line position is left out, since its own position would
        // not tell where the ink is.
        const long index = _userNodes.getIndex(node);
        if (index >= 0 && static_cast<size_t>(index) < _linePositions.size()) {
            points.push_back(_linePositions[static_cast<size_t>(index)]);
        }
    }
    return points;
}

void TracingPath::removeNodesAddedAfterCompletion() {
    for (engine::Node* node : _nodesAfterCompletion) {
        node->removeFromParent();
        // Erases from _userNodes while walking the other list, so the iteration stays valid.
        _userNodes.eraseObject(node);
    }
}
