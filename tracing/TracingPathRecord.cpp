// The stored point strings of a stroke and of a letter (see TracingResultString).
#include "platform/CVDevice.h"
#include "tracing/TracingObject.h"
#include "tracing/TracingPath.h"
#include "tracing/TracingResultString.h"

namespace {

// Read anew at each call, so the texts depend on the window height at that moment.
float visibleHeight() { return CVDevice::shared()->getWinSize().height; }

// Copies what the string builder needs, so the builder works without access to the path itself.
TracingResultString::Stroke recordOf(const TracingPath& path) {
    TracingResultString::Stroke stroke;
    stroke.traced = path.getTracedPoints();
    stroke.lifts.assign(path.getFailPoints().begin(), path.getFailPoints().end());
    stroke.restartedAfterCancel = path.isRestartedAfterCancel();
    // A stroke whose stored count differs from its points is marked invalid, and its traced text
    // then comes out empty.
    stroke.valid = path.getUserTracingPointsCount() == static_cast<int32_t>(path.userTracingPoints().size());
    stroke.model = path.userTracingPoints();
    return stroke;
}

std::vector<TracingResultString::Stroke> recordsOf(const TracingObject& object) {
    std::vector<TracingResultString::Stroke> strokes;
    const auto& paths = object.paths();
    for (size_t i = 0; i < paths.size(); ++i) {
        strokes.push_back(recordOf(*paths.at(i)));
        // The link belongs to the earlier stroke of a pair, so the last stroke has none to look
        // up.
        if (i + 1 < paths.size()) strokes.back().connectedToNext = object.arePathsConnected(paths.at(i), paths.at(i + 1));
    }
    return strokes;
}

// A shift with x below -100 asks the builder to compute its own.
engine::Vec2 effectiveShift(const engine::Vec2& shift, const std::vector<TracingResultString::Stroke>& strokes) {
    // An x of -200 has the shift computed, while exactly -100 is still used as given.
    return shift.x < -100.0f ? TracingResultString::shiftOf(strokes, visibleHeight()) : shift;
}

}  // namespace

std::string TracingPath::getTracedUserPoints(const engine::Vec2& shift) const {
    const std::vector<TracingResultString::Stroke> strokes{recordOf(*this)};
    return TracingResultString::childOfStroke(strokes.front(), effectiveShift(shift, strokes), visibleHeight());
}

// The computed shift comes from the traced points here too, not from the model. So this text and
// the traced one share an origin when both are asked for with the same request.
std::string TracingPath::getModelUserPoints(const engine::Vec2& shift) const {
    const std::vector<TracingResultString::Stroke> strokes{recordOf(*this)};
    return TracingResultString::modelOfLetter(strokes, effectiveShift(shift, strokes), visibleHeight());
}

// Gives the shift the two methods above would compute themselves, so a caller can undo it on their
// points.
engine::Vec2 TracingPath::getTranslateToZeroUserPoints() const {
    return TracingResultString::shiftOf({recordOf(*this)}, visibleHeight());
}

// One shift serves the whole letter, which keeps the strokes in place relative to each other.
std::string TracingObject::getTracedUserPoints(const engine::Vec2& shift) const {
    const std::vector<TracingResultString::Stroke> strokes = recordsOf(*this);
    return TracingResultString::childOfLetter(strokes, effectiveShift(shift, strokes), visibleHeight());
}

std::string TracingObject::getModelUserPoints(const engine::Vec2& shift) const {
    const std::vector<TracingResultString::Stroke> strokes = recordsOf(*this);
    return TracingResultString::modelOfLetter(strokes, effectiveShift(shift, strokes), visibleHeight());
}

engine::Vec2 TracingObject::getTranslateToZeroUserPoints() const {
    return TracingResultString::shiftOf(recordsOf(*this), visibleHeight());
}
