#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace letters {

struct Pt {
    double x = 0;
    double y = 0;
};

inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }
double distance(Pt a, Pt b);

// One pen-down movement, as a polyline.
using Stroke = std::vector<Pt>;
// A drawing: strokes in tracing order.
using Strokes = std::vector<Stroke>;

struct Box {
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    void add(Pt p);
    bool empty() const { return minX > maxX; }
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
    Pt center() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
};

Box bounds(const Stroke& s);
Box bounds(const Strokes& s);
double length(const Stroke& s);

Stroke reversed(Stroke s);
// Appends b to a; a straight connection is added when they do not meet.
Stroke joined(Stroke a, const Stroke& b);
// Drops points closer than eps to the previous kept one (the last point is always kept).
Stroke withoutDuplicates(const Stroke& s, double eps);

// Index of the point of s that is extreme along the direction dir (largest dot product).
size_t extremeIndex(const Stroke& s, Pt dir);
// Splits s at point index i: [0..i] and [i..end].
std::pair<Stroke, Stroke> splitAt(const Stroke& s, size_t i);

// Affine map of every point.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + b y + tx; y' = c x + d y + ty
    Pt apply(Pt p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};
Strokes transformed(const Strokes& s, const Affine& m);
Strokes translated(const Strokes& s, Pt by);

// Builders for geometric figures (canvas units, y downwards; angles in degrees, 0 = right, 90 = down).
Stroke line(Pt a, Pt b);
Stroke polyline(std::initializer_list<Pt> pts);
// Elliptic arc from angle a0 to a1 (a1 < a0 runs anticlockwise on screen).
Stroke arc(Pt c, double rx, double ry, double a0, double a1, int steps = 0);

// A cubic Bezier segment.
struct Cubic {
    Pt p0, c1, c2, p1;
};
// Smooth path through the polyline: Catmull-Rom turned into Bezier segments. Sharp corners (turns
// above cornerDeg) are kept as corners; straight runs become straight segments.
std::vector<Cubic> smoothed(const Stroke& s, double cornerDeg = 100);

}  // namespace letters
