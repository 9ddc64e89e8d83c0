#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "letters/LetterMetric.h"
#include "tracing/TracingPath.h"

// The tracing model of one letter, digit, shape or letter of a word: its
// strokes in tracing order (the paths of the model file) and its shift on
// the screen, copied into every stroke.
//
// Definitions: TracingObject.cpp (model and points), TracingObjectInk.cpp
// (ink over the strokes), TracingObjectRecord.cpp (the stored point strings).
class TracingObject : public engine::Ref {
public:
    static TracingObject* create();
    virtual bool initObject();
    ~TracingObject() override = default;

    // Replaces the strokes by those of the model file; no model, no stroke.
    void startWithSVGFile(const std::string& path);
    // Wipes every stroke's ink, model and markers, then releases the strokes.
    void removeAll();
    void resetCache();

    const engine::Vec2& getShift() const { return _shift; }
    // Stores the shift and gives it to every stroke.
    void setShift(const engine::Vec2& shift);

    // The strokes in order; the copy keeps each of them alive.
    engine::Vector<TracingPath*> getPaths() const { return _paths; }
    const engine::Vector<TracingPath*>& paths() const { return _paths; }
    bool hasStrokes() const { return !_paths.empty(); }

    void initPoints();
    void initPointsForUserTracing();

    // min x, max x, min y, max y over every stroke in screen units; the x fields stay 0.
    StrokeExtent getMinMax();
    // The measurements over every stroke, in model units (false) or screen
    // units (true); without strokes 0 everywhere and 5 for width and height.
    LetterMetric getLetterMetric(bool screen);

    // The metric of a letter's model (as a single letter of the current style),
    // loaded into a temporary object: how reference letters are measured.
    static LetterMetric metricOfLetter(const std::string& letter, bool screen);

    void addPath(TracingPath* path);
    void erasePath(TracingPath* path);

    // The first stroke's last user-tracing point lies closer to the second
    // stroke's first one than the not-connected distance (20 or 40).
    bool arePathsConnected(const TracingPath* first, const TracingPath* second) const;

    // --- Ink over the strokes (TracingObjectInk.cpp) ---------------------------
    // Removes every pen (6792) and then every particle (6793) child of the tracing layer.
    void removeAllUserLines();
    engine::Vector<engine::Node*> getUserTracedNodes() const;
    engine::Vector<engine::Node*> userTracedNodesOnPoint(const engine::Vec2& point) const;
    void showSuccessOnPath();

    // --- Stored point strings (TracingObjectRecord.cpp) ------------------------
    std::string getTracedUserPoints(const engine::Vec2& shift) const;
    std::string getModelUserPoints(const engine::Vec2& shift) const;
    engine::Vec2 getTranslateToZeroUserPoints() const;

    TracingPath* getDeferredPath() const { return _deferredPath; }
    void setDeferredPath(TracingPath* path) { _deferredPath = path; }

    // True for the companion object holding a cursive letter's deferred last stroke.
    bool isEndOfCursiveLetterAdded() const { return _key.find("EndAdded") != std::string::npos; }
    const std::string& getKey() const { return _key; }
    void setKey(const std::string& key) { _key = key; }

protected:
    std::string _key;
    TracingPath* _deferredPath = nullptr;  // not retained
    engine::Vector<TracingPath*> _paths;
    engine::Vec2 _shift;
};
