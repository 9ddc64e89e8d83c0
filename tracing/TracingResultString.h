#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

// The stored tracing string "child||model||shift": the child's points of
// every stroke, the points the child had to pass, and the shift that places
// them. Points are written "%.2f,%.2f" relative to the shift, y measured
// downwards from the top of the visible area.
class TracingResultString {
public:
    // What one stroke contributes.
    struct Stroke {
        std::vector<engine::Vec2> traced;   // the child's recorded points, in order
        std::vector<int> lifts;             // indices after which the pen was lifted
        bool restartedAfterCancel = false;  // ";" after the first point
        bool valid = true;                  // false: the points to pass changed since sampling
        std::vector<engine::Vec2> model;    // the points to pass
        bool connectedToNext = false;       // joined to the next stroke of the letter
    };

    // (smallest x, smallest visibleHeight - y) over every child point, each from 10000.
    static engine::Vec2 shiftOf(const std::vector<Stroke>& strokes, float visibleHeight);
    static std::string point(const engine::Vec2& p, const engine::Vec2& shift, float visibleHeight);
    // Every point followed by "," or ";" (after a lift, and after the first
    // point of a restarted stroke); empty for an invalid stroke.
    static std::string childOfStroke(const Stroke& stroke, const engine::Vec2& shift, float visibleHeight);
    // The strokes' texts; a final "," becomes ";" between strokes that are not connected.
    static std::string childOfLetter(const std::vector<Stroke>& strokes, const engine::Vec2& shift,
                                     float visibleHeight);
    // Points joined by ",", strokes by ";".
    static std::string modelOfLetter(const std::vector<Stroke>& strokes, const engine::Vec2& shift,
                                     float visibleHeight);
    static std::string shiftText(const engine::Vec2& shift);
    static std::string build(const std::vector<Stroke>& strokes, float visibleHeight);
};
