#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"
#include "letters/CVSvgCurve.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

class CVDrawTextureNode;
struct StrokeRules;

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
// model points and points for the child's tracing. The stroke also follows
// the child's finger along those points and keeps the child's points, lifts
// and ink nodes.
//
// Definitions by concern: TracingPath.cpp (curves, cache, sampling),
// TracingPathHits.cpp (hit tests, progress, completion, wiping),
// TracingPathProgress.cpp (the progress search, the points passed), TracingPathInk.cpp
// (ink, markers, success burst), TracingPathModel.cpp (model drawing),
// TracingPathRecord.cpp (the stored point strings).
class TracingPath : public engine::Ref {
public:
    // Answers of the progress (drawToAndUseCurvePoint) besides a drawn position.
    static constexpr float kNothingNewX = -100;  // (-100, 100): nothing new to validate
    static constexpr float kNothingNewY = 100;
    static constexpr float kTooFarX = -1;  // (-1, -1): jumped too far ahead or back
    static constexpr float kTooFarY = -1;
    static bool isNothingNew(const engine::Vec2& answer) { return answer.x == kNothingNewX && answer.y == kNothingNewY; }
    static bool isTooFar(const engine::Vec2& answer) { return answer.x == kTooFarX && answer.y == kTooFarY; }

    // Tags of the child's ink nodes and of the stroke markers on the tracing layer.
    static constexpr int kTagPenInk = 6792;
    static constexpr int kTagParticleInk = 6793;
    static constexpr int kTagSpriteInk = 6794;
    static constexpr int kTagStartArrow = 35646;
    static constexpr int kTagEndMarker = 35645;

    static TracingPath* createWithSVGCurves(const std::vector<CVSvgCurve>& curves, const engine::Vec2& shift);
    virtual bool initWithSVGCurves(const std::vector<CVSvgCurve>& curves, const engine::Vec2& shift);
    // Stops, removes and releases the ink nodes; releases the other node lists.
    ~TracingPath() override;

    // --- Curves, distance cache and sampling (TracingPath.cpp) --------------------

    // Stores the shift only: callers reset the cache afterwards.
    void setShift(const engine::Vec2& shift) { _shift = shift; }
    const engine::Vec2& getShift() const { return _shift; }
    // Drops the distance cache and the child's ink nodes.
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
    const std::vector<engine::Vec2>& userTracingPoints() const { return _userTracingPoints; }
    const std::vector<engine::Vec2>& modelPoints() const { return _points; }
    size_t pointsCount() const { return _points.size(); }
    float length() const { return _length; }
    const std::vector<CVSvgCurve>& getCurves() const { return _curves; }
    const std::vector<engine::Vec2>& getCachePoints() const { return _cachePoints; }
    const std::vector<float>& getCurveLengths() const { return _curveLengths; }
    int32_t getPointsCountOfLastSampling() const { return _pointsCount; }
    int32_t getCachePointsCount() const { return _cachePointsCount; }
    int32_t getUserTracingPointsCount() const { return _userTracingPointsCount; }
    bool isTablet() const { return _isTablet; }
    // True while the user-tracing points are those of the last sampling (the guard
    // of the start and on-path tests, the lifts, the markers and the point string).
    bool userTracingPointsValid() const;

    // Removes the nodes of a model drawn by the stroke itself.
    void removeModel();

    // (x - shift.x, visible height - y - shift.y): the orientation of stored points.
    static engine::Vec2 setupPointFromVexaToCG(const engine::Vec2& point, const engine::Vec2& shift);
    // Distance from a point to the segment a-b.
    static float distanceToSegment(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b);
    // atan2(x, y) in degrees.
    static float vec2ToDegree(const engine::Vec2& vector);

    // --- Hit tests and progress (TracingPathHits.cpp) -----------------------------
    // Each form without rules reads the live rules (StrokeRules::live).

    // On the start, or on the resume point when stops are allowed and the stroke has started.
    bool isOnStartingPoint(const engine::Vec2& point);
    bool isOnStartingPoint(const engine::Vec2& point, const StrokeRules& rules) const;
    // With stops allowed and a kept part waiting at its resume point: on the
    // stroke's first point, away from the resume point (a touch there restarts).
    bool isOnRestartPoint(const engine::Vec2& point);
    bool isOnRestartPoint(const engine::Vec2& point, const StrokeRules& rules) const;
    // Within the hit radius of the first / last user-tracing point.
    bool isOnFirstKeyPoint(const engine::Vec2& point);
    bool isOnFirstKeyPoint(const engine::Vec2& point, const StrokeRules& rules) const;
    bool isOnEndingPoint(const engine::Vec2& point);
    bool isOnEndingPoint(const engine::Vec2& point, const StrokeRules& rules) const;
    // Fewer than 4 user-tracing points: a dot.
    bool isAPoint() const { return _userTracingPoints.size() < 4; }
    // How many user-tracing points the finger may skip.
    float maxJumpWhenTracing();
    float maxJumpWhenTracing(const StrokeRules& rules) const;
    // Index of the first user-tracing point within the radius that the jump
    // limit lets the finger reach, or -1.
    int32_t isOnPath(const engine::Vec2& point);
    int32_t isOnPath(const engine::Vec2& point, const StrokeRules& rules) const;
    // Index of the nearest point within the radius among the first limit + 1
    // (all when limit < 1); ties keep the lower index; -1 when none.
    int32_t getNearestUserPointIndex(const engine::Vec2& point, int32_t limit);
    int32_t getNearestUserPointIndex(const engine::Vec2& point, int32_t limit, const StrokeRules& rules) const;
    // Moves the progress along the stroke to the finger (forward, or back where the
    // finger moves back) and draws the ink of every point passed.
    // Answers the last drawn position, (-100, 100) for nothing new to validate,
    // or (-1, -1) for a jump too far ahead or back (nothing changed).
    engine::Vec2 drawToAndUseCurvePoint(const engine::Vec2& point, bool useCurvePoints);
    engine::Vec2 drawToAndUseCurvePoint(const engine::Vec2& point, bool useCurvePoints, bool noRecord,
                                        bool drawWhenUnchanged);
    engine::Vec2 drawToAndUseCurvePoint(const engine::Vec2& point, bool useCurvePoints, bool noRecord,
                                        bool drawWhenUnchanged, const StrokeRules& rules);
    // The progress reached the end (within the radius, and near enough the last
    // index), or the finger passed every point and came within the end
    // tolerance of the last one.
    bool isTracingComplete();
    bool isTracingComplete(const StrokeRules& rules) const;
    bool hasStartedPath() const { return _currentIndex > 0; }
    // Draws the ink on to the end without recording points.
    void finishTracingIfNeccessary();
    void finishTracingIfNeccessary(const StrokeRules& rules);
    // Records a lift after the last recorded point (with stops allowed or when
    // asked), else a lift at 0.
    void addFailPoint(bool always);
    void addFailPoint(bool always, const StrokeRules& rules);
    bool isLastUserTracedPointFailed() const;
    // Removes the ink node, line position, recorded point and lift at an index.
    void removeUserPoint(int32_t index);
    void checkIfRemoveFailPoint(int32_t index);
    // Wipes the child's attempt at once; the progress stays.
    void removeAllUserNodes();
    // Drops the ink nodes, leaving the recorded points.
    void clearUserNodeAdded();
    // Wipes the attempt and the progress; with a spacing above 0 the ink is
    // erased from its end back to its start (spacing e^(k/n) apart).
    void resetTracing(float spacing, bool restarted);
    // Positions of the ink drawn after the stroke was complete, and its removal.
    std::vector<engine::Vec2> getPointsAddedAfterCompletion() const;
    void removeNodesAddedAfterCompletion();

    int32_t getCurrentIndex() const { return _currentIndex; }
    const std::vector<engine::Vec2>& getTracedPoints() const { return _tracedPoints; }
    const std::vector<int32_t>& getFailPoints() const { return _failPoints; }
    const std::vector<engine::Vec2>& getLinePositions() const { return _linePositions; }
    const engine::Vector<engine::Node*>& userNodes() const { return _userNodes; }
    const engine::Vector<engine::Node*>& nodesAfterCompletion() const { return _nodesAfterCompletion; }
    bool isRestartedAfterCancel() const { return _restartedAfterCancel; }
    // While the finger still runs along the end of the stroke before, which
    // the layer handed over early, the progress stays where it is (at the
    // start): where both lie close (small joined letters) the finger on the
    // one must not carry the progress into the other.
    void holdProgress(bool hold) { _progressHeld = hold; }
    // The finger came within the hit radius of the point during this attempt.
    bool isPointPassed(int32_t index, const StrokeRules& rules) const;

    // --- Ink, markers and success burst (TracingPathInk.cpp) ----------------------

    // Records the point (unless no-record) and draws one ink node of the live
    // kind at the draw position; answers the node or null.
    engine::Node* drawUserPointAt(const engine::Vec2& drawAt, const engine::Vec2& recorded, bool freshStart,
                                  bool noRecord);
    void updateEmitterForDevices(engine::ParticleSystem* particles);
    engine::Vector<engine::Node*> getUserTracedNodes() const { return _userNodes; }
    engine::Vector<engine::Node*> userTracedNodesOnPoint(const engine::Vec2& point) const;
    void showStart();
    void hideStart();
    void showEnd();
    void hideEnd();
    void animateEnd(bool animate);
    float getMinScaleForStartEnd() const;
    void showSuccessOnPath();
    engine::Sprite* getSpriteForSuccessAnimation(engine::ParticleSystem* particles);
    // Flies the sprite off the screen, clear of the boxes, and removes it.
    void successAnimation(engine::Sprite* sprite, const std::vector<engine::Rect>& buttons);

    // --- Model drawing (TracingPathModel.cpp) -------------------------------------

    void drawModelNotAnimated(int32_t index);
    void drawOfflineModelInTexture(CVDrawTextureNode* node, bool useCachePoints, float dx, float dy);
    void drawModel(bool lines, const std::string& name, float duration, int32_t unused, bool fromProgress);
    void drawModel(bool lines, const std::string& name, float duration);
    void drawModelWithLines(float duration);
    void drawModelWithSpriteNamed(const std::string& name, float duration);
    void moveDrawingHand(const engine::Vec2& from, const engine::Vec2& to, float moveDuration, float scaleDuration);
    void drawDotModelWithDuration(float duration);
    void showSpriteNameOnUserPath(const std::string& picture, const engine::Vec2& offset, float count,
                                  float duration, int32_t tag);
    void showSpriteOnUserPath(engine::Sprite* sprite, const engine::Vec2& offset, float count, float duration,
                              int32_t tag, bool fromStart, int32_t zOrder);

    // --- Stored point strings (TracingPathRecord.cpp) -----------------------------

    std::string getTracedUserPoints(const engine::Vec2& shift) const;
    std::string getModelUserPoints(const engine::Vec2& shift) const;
    engine::Vec2 getTranslateToZeroUserPoints() const;

protected:
    void buildDistanceCache();
    // Stops, removes from its parent and releases every ink node.
    void dropUserNodes();
    // The point the progress moves to: forward along the stroke towards the finger,
    // back only when the finger moves back; -1 without points.
    int32_t progressCandidate(const engine::Vec2& point, bool useCurvePoints, int32_t jumpLimit,
                              const StrokeRules& rules) const;
    int32_t nearestAlongFrom(const engine::Vec2& point, int32_t from, int32_t step, int32_t bound,
                             float lookAhead) const;
    int32_t indexAlongFrom(int32_t from, int32_t step, float length) const;
    int32_t firstCandidate(const engine::Vec2& point, float lookAhead, const StrokeRules& rules) const;
    bool fingerGoesBack(const engine::Vec2& point) const;
    engine::Vec2 directionAt(int32_t index) const;
    int32_t turnAhead(const engine::Vec2& point, int32_t from, int32_t bound, float reach, float beside) const;
    // Notes how near the finger's way since the last move came to each point.
    void noteFinger(const engine::Vec2& point, const StrokeRules& rules);
    void forgetFinger();
    int32_t passedUpTo(int32_t from, int32_t to, const StrokeRules& rules) const;
    bool fingerReachedEnd(const StrokeRules& rules) const;
    engine::Vec2 drawAfterCompletion(const engine::Vec2& point, bool useCurvePoints, bool noRecord,
                                     const StrokeRules& rules);
    engine::Vec2 moveForward(const engine::Vec2& point, int32_t candidate, bool useCurvePoints, bool noRecord);
    engine::Vec2 moveBack(int32_t candidate, const StrokeRules& rules);
    // The position of the last ink node (the last line position for pen ink).
    engine::Vec2 lastInkPosition() const;
    // Where an ink node lies: its line position for pen ink, else its position.
    engine::Vec2 inkPositionOf(engine::Node* node) const;

    bool _restartedAfterCancel = false;
    engine::Vector<engine::Node*> _userNodes;
    engine::Vector<engine::Node*> _modelNodes;
    engine::Vector<engine::Node*> _nodesAfterCompletion;
    std::vector<std::vector<engine::Vec2>> _curveCaches;
    std::vector<engine::Vec2> _cachePoints;
    std::vector<CVSvgCurve> _curves;
    std::vector<engine::Vec2> _points;
    std::vector<engine::Vec2> _userTracingPoints;
    std::vector<engine::Vec2> _linePositions;
    std::vector<engine::Vec2> _tracedPoints;
    std::vector<int32_t> _failPoints;
    std::vector<float> _curveLengths;
    bool _screenCoordinates = true;
    bool _isTablet = false;
    int32_t _currentIndex = -1;
    bool _progressHeld = false;
    // The nearest the finger came to each user-tracing point, and to the last
    // one once every point before it was passed; the finger's last position
    // (forgotten at a lift).
    std::vector<float> _fingerNearest;
    float _endNearest = 1e30f;
    engine::Vec2 _lastFinger;
    bool _hasLastFinger = false;
    // The finger's position at the move before (its motion since).
    engine::Vec2 _previousFinger;
    bool _hasPreviousFinger = false;
    float _cacheStep = 1;
    float _length = -1;
    int32_t _pointsCount = 0;
    int32_t _cachePointsCount = 0;
    int32_t _userTracingPointsCount = 0;
    engine::Vec2 _shift;
};
