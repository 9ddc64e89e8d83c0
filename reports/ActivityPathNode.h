#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Node.h"
#include "reports/StoredTracing.h"

namespace engine {
class DrawNode;
}
class aResult;
class ActivityResult;
class DrawTracingReportsHelper;

// One tracing in the activity detail: the step's header, settings text and
// date over a coloured area in which the model (white) and the child's
// strokes (three colours in turn) are drawn, and a Replay button that redraws
// the child's strokes point by point at the speed of "ProfileRedrawSpeed".
class ActivityPathNode : public engine::Node {
public:
    static constexpr int kDrawNodeTag = 1000;
    static constexpr float kMinSpeed = 0.001f;
    static constexpr float kMaxSpeed = 0.005f;

    static ActivityPathNode* create(aResult* step, const engine::Size& size, bool showStep, int stepNumber);
    bool initActPathNode(aResult* step, const engine::Size& size, bool showStep, int stepNumber);
    ~ActivityPathNode() override;

    void build();
    void replayHit();
    void drawShape(float dt);

    // Child points added per replay tick for a stored speed: the speed kept
    // within 0.001-0.005 and at least one point a tick, so a replay always ends.
    static float replayGrowthForSpeed(float speed);
    // Where a stored point is drawn in the area.
    engine::Vec2 placeOf(const engine::Vec2& stored) const;

    bool isReplaying() const;
    // The scene dump's "replaying" (a replay is running) and "replayProgress".
    void addDumpFields(engine::ValueMap& fields) const override;
    float getReplayProgress() const { return _replayProgress; }
    float getDrawScale() const { return _scale; }
    const std::string& getTitle() const { return _title; }
    engine::DrawNode* getDrawNode() const { return _drawNode; }
    DrawTracingReportsHelper* getReader() const { return _reader; }

private:
    // Draws the strokes; with `replay` only as far as the progress and
    // answers whether every point was drawn.
    bool tracePath(const TracingStrokes& strokes, bool isModel, bool replay);
    void newDrawNode();

    aResult* _step = nullptr;             // retained
    ActivityResult* _record = nullptr;    // retained: the step's record, for its date
    std::string _title, _subTitle, _date;
    engine::DrawNode* _drawNode = nullptr;  // retained
    DrawTracingReportsHelper* _reader = nullptr;  // retained
    float _drawHeight = 0;
    engine::Size _area;
    engine::Vec2 _offset, _centre;
    float _scale = 1;
    float _replayGrowth = 1;
    float _replayProgress = 0;
    bool _drawable = false;
};
