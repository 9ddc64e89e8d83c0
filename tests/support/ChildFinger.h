#pragma once

// Where a child's finger is, frame after frame, tracing along a line of points:
// a move every frame at the given speed, between the points, beside the line
// by a fixed offset and/or to the left of its direction, and wobbling across
// it. The last position is the line's end moved by the offsets (no wobble).
#include <vector>

#include "engine/base/Math.h"

struct ChildFinger {
    // Added to every position (design units).
    engine::Vec2 offset;
    // Units to the left of the line's direction (negative: to its right).
    float beside = 0;
    // Amplitude of a swing across the line, once every `wobblePeriod` units along it.
    float wobble = 0;
    float wobblePeriod = 60;
    // Units a second along the line, and moves a second.
    float speed = 250;
    float frameRate = 60;
    // A shortcut: the part of the line between these shares of its length
    // (0 to 1) is crossed in a straight line; none while cutTo <= cutFrom.
    float cutFrom = 0;
    float cutTo = 0;

    std::vector<engine::Vec2> along(const std::vector<engine::Vec2>& points) const;
    // The line the finger follows: the points, with the shortcut taken.
    std::vector<engine::Vec2> followed(const std::vector<engine::Vec2>& points) const;

    // An offset of that length in one of 8 directions (0 right, 2 up, 4 left,
    // 6 down; the odd ones between).
    static engine::Vec2 toward(int direction, float distance);
};
