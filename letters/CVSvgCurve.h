#pragma once

#include "engine/base/Math.h"

// One cubic segment of a model path. The end point comes before the two
// control points: the tracing core reads the segments in this order.
struct CVSvgCurve {
    engine::Vec2 start;
    engine::Vec2 end;
    engine::Vec2 control1;
    engine::Vec2 control2;

    CVSvgCurve() = default;
    CVSvgCurve(const engine::Vec2& s, const engine::Vec2& e, const engine::Vec2& c1, const engine::Vec2& c2)
        : start(s), end(e), control1(c1), control2(c2) {}

    // start (1-t)^3 + 3 control1 t (1-t)^2 + 3 control2 t^2 (1-t) + end t^3
    engine::Vec2 pointAt(float t) const {
        float u = 1 - t;
        float a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
        return {start.x * a + control1.x * b + control2.x * c + end.x * d,
                start.y * a + control1.y * b + control2.y * c + end.y * d};
    }
};
