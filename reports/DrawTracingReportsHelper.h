#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "reports/StoredTracing.h"

struct NVGcontext;
class aResult;


// Reads a stored tracing ("child||model||shift") back into the child's and the
// model's strokes, measures the child's strokes and draws both as smooth
// NanoVG paths. Stored units grow to the right and downwards.
class DrawTracingReportsHelper : public engine::Ref {
public:
    static DrawTracingReportsHelper* create();
    bool init() { return true; }

    // Every colour the child's strokes take in turn.
    static const std::array<engine::Color3B, 3>& childColours();

    void setResult(aResult* step);
    // Parses the stored text of one step (used by setResult).
    void setResultText(const std::string& text);
    // The strokes of one part: pairs "x,y" separated by "," or ";", a ";"
    // closing a stroke. Every pair is kept, the last field too.
    static TracingStrokes getPointsForView(const std::string& text);
    // Splits at "||" and keeps empty parts in their place.
    static std::vector<std::string> splitParts(const std::string& text);

    void drawInContext(NVGcontext* ctx) const;
    void drawPoints(NVGcontext* ctx, const TracingStrokes& strokes, const engine::Vec2& at, bool cycleColours) const;
    static engine::Vec2 midPointLocal(const engine::Vec2& a, const engine::Vec2& b) { return (a + b) * 0.5f; }

    // Bounds of the child's points times scale: {min x, max x, min y, max y};
    // all 0 without points. Cached until resetMinMax.
    const std::array<float, 4>& getTracingMinMax();
    float getTracingWidth();
    float getTracingHeight();
    void resetMinMax() { _boundsValid = false; }
    bool hasChildPoints() const;

    float scale = 1.0f;
    engine::Vec2 origin;
    float lineWidth = 20.0f;
    engine::Color4F modelColour = engine::Color4F(1, 1, 1, 1);
    TracingStrokes childStrokes;
    TracingStrokes modelStrokes;
    aResult* step = nullptr;  // not owned

private:
    std::array<float, 4> _bounds{};
    bool _boundsValid = false;
};
