/*
 * Turns a line of points into the positions of a finger moving along it at a steady pace. along
 * first lets followed replace the shortcut by a straight crossing, then walks the result in steps
 * of speed / frameRate and shifts each position by the offsets and the swing. Both work by length
 * along the line, so unevenly spaced points do not change the pace.
 */
#include "tests/support/ChildFinger.h"

#include <cmath>

std::vector<engine::Vec2> ChildFinger::followed(const std::vector<engine::Vec2>& points) const {
    if (!(cutTo > cutFrom) || points.size() < 2) return points;
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += points[i - 1].distance(points[i]);
    const float from = cutFrom * total;
    const float to = cutTo * total;
    std::vector<engine::Vec2> line{points.front()};
    float done = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vec2 a = points[i - 1];
        const engine::Vec2 b = points[i];
        const float length = a.distance(b);
        const float end = done + length;
        // Points (0,0), (100,0), (100,100) with a cut from 0.25 to 0.75 have total 200, from 50
        // and to 150. The first segment adds (50,0) and drops the corner; the second adds (100,50)
        // and its end. A segment without length is kept out because the shares below divide by it.
        if (length > 0 && done < to && end > from) {
            // The segment meets the part crossed straight: keep only where the
            // shortcut leaves the line and where it comes back.
            if (done < from) line.push_back(a.lerp(b, (from - done) / length));
            if (end > to) line.push_back(a.lerp(b, (to - done) / length));
        }
        if (end <= from || end > to) line.push_back(b);
        done = end;
    }
    return line;
}

std::vector<engine::Vec2> ChildFinger::along(const std::vector<engine::Vec2>& line) const {
    const std::vector<engine::Vec2> points = followed(line);
    if (points.size() < 2) {
        std::vector<engine::Vec2> still;
        for (const engine::Vec2& p : points) still.push_back(p + offset);
        return still;
    }
    // Has to be above zero, or the inner loop would never get past a segment.
    const float step = speed / frameRate;
    constexpr float kTwoPi = 6.2831853f;
    std::vector<engine::Vec2> finger;
    engine::Vec2 left;  // the left normal of the last segment
    float done = 0;     // length of the line behind the segment
    float next = 0;     // where the next frame's finger lies along the line
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vec2 a = points[i - 1];
        const engine::Vec2 b = points[i];
        const float length = a.distance(b);
        if (length <= 0) continue;
        left = engine::Vec2(-(b.y - a.y) / length, (b.x - a.x) / length);
        // next carries over from one segment to the next: with a step of 4 and a first segment of
        // 10, the positions lie at 0, 4 and 8, and the following one 2 units into the second
        // segment.
        for (; next <= done + length; next += step) {
            const float swing = wobble * std::sin(next / wobblePeriod * kTwoPi);
            finger.push_back(a.lerp(b, (next - done) / length) + offset + left * (beside + swing));
        }
        done += length;
    }
    finger.push_back(points.back() + offset + left * beside);
    return finger;
}

engine::Vec2 ChildFinger::toward(int direction, float distance) {
    const float angle = static_cast<float>(direction) * 0.78539816f;
    return {distance * std::cos(angle), distance * std::sin(angle)};
}
