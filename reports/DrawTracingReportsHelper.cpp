/*
 * Turns the stored text of a tracing into strokes, measures the child's strokes and draws them
 * over the model's. setResult passes the text to setResultText, which fills both stroke lists that
 * drawing and measuring then read. The public scale applies to both, but the measured bounds are
 * cached, so resetMinMax has to follow a change of scale.
 */
#include "reports/DrawTracingReportsHelper.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/NanoVG.h"
#include "platform/CVDevice.h"
#include "reports/VectorPage.h"
#include "reports/aResult.h"

namespace {

unsigned char channel(float value) { return static_cast<unsigned char>(std::clamp(value, 0.0f, 1.0f) * 255.0f); }

}  // namespace

DrawTracingReportsHelper* DrawTracingReportsHelper::create() {
    return engine::createDefault<DrawTracingReportsHelper>();
}

const std::array<engine::Color3B, 3>& DrawTracingReportsHelper::childColours() {
    static const std::array<engine::Color3B, 3> colours{engine::Color3B(91, 83, 163), engine::Color3B(148, 69, 30),
                                                        engine::Color3B(213, 183, 0)};
    return colours;
}

std::vector<std::string> DrawTracingReportsHelper::splitParts(const std::string& text) { return splitStoredParts(text); }

TracingStrokes DrawTracingReportsHelper::getPointsForView(const std::string& text) { return readStoredStrokes(text); }

void DrawTracingReportsHelper::setResult(aResult* result) {
    step = result;
    // A null result is read as empty text, which still clears the strokes of the step before.
    setResultText(result ? result->result : std::string());
}

void DrawTracingReportsHelper::setResultText(const std::string& text) {
    // Cleared ahead of the check below, so that a rejected text doesn't leave the previous tracing
    // on show.
    childStrokes.clear();
    modelStrokes.clear();
    _boundsValid = false;
    std::vector<std::string> parts = splitParts(text);
    // Up to three parts are accepted, and the third is not read here. Four or more are logged and
    // leave both lists empty.
    if (parts.size() >= 4) {
        engine::log("CVERROR::DrawTracingReportsHelper::setResult  DrawTracingReportsHelper cannot find the user and "
                    "model traced (length=%d)",
                    static_cast<int>(parts.size()));
        return;
    }
    childStrokes = getPointsForView(parts[0]);
    if (parts.size() > 1) modelStrokes = getPointsForView(parts[1]);
    // Many strokes get a thinner line on a small screen: 9 strokes on a phone give 6, while 8 keep
    // the width already set. This overwrites a width chosen earlier, so a caller's own width
    // belongs after this call.
    if (!CVDevice::shared()->isTablet() && childStrokes.size() >= 9) lineWidth = 6.0f;
}

void DrawTracingReportsHelper::drawInContext(NVGcontext* ctx) const {
    // The model goes first so that the child's strokes lie on top of it.
    drawPoints(ctx, modelStrokes, origin, false);
    drawPoints(ctx, childStrokes, origin, true);
}

void DrawTracingReportsHelper::drawPoints(NVGcontext* ctx, const TracingStrokes& strokes, const engine::Vec2& at,
                                          bool cycleColours) const {
    if (!ctx) return;
    size_t colour = 0;
    for (const TracingStroke& stroke : strokes) {
        // Skipped before the colour moves on, so an empty stroke doesn't use one up; the fourth
        // drawn stroke takes the first colour again.
        if (stroke.empty()) continue;
        VectorPage::addSmoothPath(ctx, stroke, scale, at);
        // The width shrinks and grows with the tracing: 20 at a scale of 0.5 is drawn as 10.
        nvgStrokeWidth(ctx, lineWidth * scale);
        if (cycleColours) {
            const engine::Color3B& c = childColours()[colour];
            nvgStrokeColor(ctx, nvgRGBA(c.r, c.g, c.b, 255));
            colour = (colour + 1) % childColours().size();
        } else {
            nvgStrokeColor(ctx, nvgRGBA(channel(modelColour.r), channel(modelColour.g), channel(modelColour.b), 255));
        }
        nvgLineCap(ctx, NVG_ROUND);
        nvgLineJoin(ctx, NVG_ROUND);
        nvgStroke(ctx);
    }
}

bool DrawTracingReportsHelper::hasChildPoints() const {
    // The list can hold strokes without points, so its size alone doesn't tell whether there is
    // something to draw.
    return std::any_of(childStrokes.begin(), childStrokes.end(), [](const TracingStroke& s) { return !s.empty(); });
}

const std::array<float, 4>& DrawTracingReportsHelper::getTracingMinMax() {
    if (_boundsValid) return _bounds;
    std::array<float, 4> b = boundsOfStrokes(childStrokes).value_or(std::array<float, 4>{0, 0, 0, 0});
    // The scale is worked into the cached values: x from 10 to 50 at a scale of 0.5 is stored as 5
    // and 25, a width of 20.
    for (float& v : b) v *= scale;
    _bounds = b;
    _boundsValid = true;
    return _bounds;
}

float DrawTracingReportsHelper::getTracingWidth() {
    const auto& b = getTracingMinMax();
    return b[1] - b[0];
}

float DrawTracingReportsHelper::getTracingHeight() {
    const auto& b = getTracingMinMax();
    return b[3] - b[2];
}
