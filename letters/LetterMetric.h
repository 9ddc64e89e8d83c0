#pragma once

// The measurements of one letter model or of a whole word, in model units
// (canvas, y downwards) or screen units. width and height are the extents,
// 5 when an extent is below 1, so that nothing divides by zero.
struct LetterMetric {
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    float width = 5;
    float height = 5;
    float firstX = 0;  // x of the first point of the first stroke
    float lastX = 0;   // x of the last point of the last stroke

    // An extent as the metric reports it: 5 below 1.
    static float extent(float size) { return size < 1 ? 5.0f : size; }
};
