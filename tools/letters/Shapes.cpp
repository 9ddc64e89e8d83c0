/*
 * Builds pre-writing shapes and robot drawings as strokes of points on a 400 by 400 canvas where y
 * grows downwards. Small helpers turn a few numbers into strokes: curves are sampled from a
 * function of t, polygons and zigzags are computed corner by corner, and longer figures are
 * chained with joined. The two public functions feed them fixed coordinates, and strokes and
 * models come back in the order they are pushed. Nothing is kept between calls.
 */
#include "tools/letters/Shapes.h"

#include <cmath>
#include <functional>

namespace letters {

namespace {

// Screen angles: 0 = right, 90 = down, 270 = up; decreasing angles run anticlockwise on screen.
Stroke circle(Pt c, double r, double startDeg = 270) { return arc(c, r, r, startDeg, startDeg - 360, 36); }

// Repeats the first point at the end so that the outline closes. The list must hold at least one
// point, since front() on an empty vector is undefined.
Stroke closedPolygon(std::vector<Pt> pts) {
    pts.push_back(pts.front());
    return Stroke(pts.begin(), pts.end());
}

// Places n corners on a circle, going anticlockwise and moving stepBy corners at a time. With n =
// 5, stepBy = 1 turns by 72 degrees and gives a pentagon, while stepBy = 2 turns by 144 (270, 126,
// -18, -162, -306) and gives a five-pointed star in one line. A stepBy that shares a factor with n
// would repeat some corners and miss others.
Stroke regular(Pt c, double r, int n, double startDeg, int stepBy = 1) {
    std::vector<Pt> pts;
    for (int i = 0; i < n; ++i) {
        double a = (startDeg - 360.0 * i * stepBy / n) * M_PI / 180;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return closedPolygon(pts);
}

// A curve sampled from a function of t in [0, 1].
Stroke sampled(int steps, const std::function<Pt(double)>& f) {
    Stroke s;
    // Both ends are included, so 24 steps give 25 points and t reaches exactly 1. steps must be at
    // least 1, because 0 would divide zero by zero.
    for (int i = 0; i <= steps; ++i) s.push_back(f(static_cast<double>(i) / steps));
    return s;
}

// With whole periods, twelve samples in each put a point on every crest and trough: for two
// periods, i = 3 of 24 gives sin(pi / 2) = 1. The sine is subtracted because y grows downwards, so
// a positive amp rises first.
Stroke sineWave(double x0, double x1, double y, double amp, double periods) {
    return sampled(static_cast<int>(periods * 12), [=](double t) {
        return Pt{x0 + (x1 - x0) * t, y - amp * std::sin(2 * M_PI * periods * t)};
    });
}

// Alternates between the two levels over 2 * teeth + 1 evenly spaced points, so the line ends on
// the level where it began. Four teeth from x 60 to 340 give nine points, 35 units apart.
Stroke zigzag(double x0, double x1, double yTop, double yBottom, int teeth, bool startLow = true) {
    Stroke s;
    for (int i = 0; i <= 2 * teeth; ++i) {
        bool low = (i % 2 == 0) == startLow;
        s.push_back({x0 + (x1 - x0) * i / (2.0 * teeth), low ? yBottom : yTop});
    }
    return s;
}

// Arches along a line: up = humps (like m), down = cups (like u); sharp meets between them.
Stroke arches(double x0, double x1, double y, double h, int count, bool up) {
    Stroke s;
    double w = (x1 - x0) / count;
    for (int k = 0; k < count; ++k) {
        // Every arc starts at 180 degrees, the left end of its span. Running up to 360 passes 270
        // (up) and makes a hump; running down to 0 passes 90 (down) and makes a cup. Neighbours
        // share an end point because the radius is half the span.
        Stroke a = arc({x0 + w * (k + 0.5), y}, w / 2, h, 180, up ? 360 : 0, 12);
        s = joined(s, a);
    }
    return s;
}

// Connected loops along a line (cursive e or l loops).
Stroke loops(double x0, double x1, double y, double h, int count) {
    double w = (x1 - x0) / count;
    return sampled(count * 24, [=](double t) {
        double u = t * count;                   // loop parameter
        double phase = 2 * M_PI * u;
        // The sine term has to outrun the steady advance, or the line would never turn back and
        // cross itself. Near whole values of u it pulls back 0.35 * 2 * pi, about 2.2 times the
        // advance; with a factor below about 0.16 the curve would only be a wave.
        double x = x0 + w * u - w * 0.35 * std::sin(phase);
        double yy = y - h * 0.5 * (1 - std::cos(phase));
        return Pt{x, yy};
    });
}

// Turns the angle and changes the radius together, with 36 samples to a turn (10 degrees each). An
// r0 larger than r1 winds inwards, a smaller one outwards.
Stroke spiral(Pt c, double r0, double r1, double turns, double startDeg, bool anticlockwise) {
    return sampled(static_cast<int>(turns * 36), [=](double t) {
        double a = (startDeg + (anticlockwise ? -1 : 1) * 360 * turns * t) * M_PI / 180;
        double r = r0 + (r1 - r0) * t;
        return Pt{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    });
}

Strokes rows(int n, double yTop, double yBottom, const std::function<Stroke(double)>& row) {
    Strokes s;
    // A single row sits midway, which also avoids dividing by n - 1 = 0. Three rows from 110 to
    // 290 land on 110, 200 and 290.
    for (int i = 0; i < n; ++i) s.push_back(row(n == 1 ? (yTop + yBottom) / 2 : yTop + (yBottom - yTop) * i / (n - 1)));
    return s;
}

Stroke rect(double x0, double y0, double x1, double y1) {
    // From the top left, down the left side first, as children draw a box.
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
}

}  // namespace

std::vector<ShapeModel> formShapes() {
    std::vector<ShapeModel> v;
    auto add = [&](const char* name, Strokes s) { v.push_back({name, std::move(s)}); };
    Pt c{200, 200};

    add("lines1", {line({120, 90}, {120, 310}), line({200, 90}, {200, 310}), line({280, 90}, {280, 310})});
    add("lines2", rows(3, 110, 290, [](double y) { return line({90, y}, {310, y}); }));
    add("cross", {line({200, 80}, {200, 320}), line({80, 200}, {320, 200})});
    add("lines3", {line({150, 80}, {150, 320}), line({250, 80}, {250, 320}), line({80, 150}, {320, 150}),
                   line({80, 250}, {320, 250})});
    add("square", {rect(100, 100, 300, 300)});
    add("rectangle", {rect(70, 130, 330, 270)});
    add("squarespiral", {polyline({{80, 80}, {80, 320}, {320, 320}, {320, 110}, {110, 110}, {110, 290}, {290, 290},
                                   {290, 140}, {140, 140}, {140, 260}, {260, 260}, {260, 170}, {170, 170}, {170, 230},
                                   {230, 230}, {230, 200}})});
    add("linesdiag1", {line({80, 100}, {180, 300}), line({150, 100}, {250, 300}), line({220, 100}, {320, 300})});
    add("linesdiag2", {line({180, 100}, {80, 300}), line({250, 100}, {150, 300}), line({320, 100}, {220, 300})});
    add("linesdiag3", {line({90, 90}, {310, 310}), line({310, 90}, {90, 310})});
    add("triangle", {polyline({{200, 80}, {80, 310}, {320, 310}, {200, 80}})});
    add("wavestriangle", {zigzag(60, 340, 140, 260, 4)});
    add("waves2", rows(2, 140, 260, [](double y) { return sineWave(60, 340, y, 40, 2); }));
    add("courbeRectangle", {polyline({{60, 250}, {60, 150}, {130, 150}, {130, 250}, {200, 250}, {200, 150}, {270, 150},
                                      {270, 250}, {340, 250}, {340, 150}})});
    add("pentagone", {regular(c, 130, 5, 270, 1)});
    add("linestar", {line({200, 70}, {200, 330}), line({70, 200}, {330, 200}), line({108, 108}, {292, 292}),
                     line({292, 108}, {108, 292})});
    add("star1", {regular({200, 210}, 140, 5, 270, 2)});
    add("trianglespiral", {polyline({{200, 60}, {60, 320}, {340, 320}, {215, 95}, {95, 300}, {305, 300}, {200, 130},
                                     {130, 280}, {270, 280}, {200, 165}, {165, 260}, {235, 260}})});
    add("halfround1", {arches(60, 340, 260, 130, 3, true)});
    add("halfround2", {arches(60, 340, 140, 130, 3, false)});
    add("rounds", {circle({110, 200}, 55), circle({200, 200}, 55), circle({290, 200}, 55)});
    add("rounds1", {circle(c, 130)});
    add("ovale", {arc(c, 150, 100, 270, -90, 36)});
    // From 300 down to 60 the arcs pass 180, so these moons bulge to the left. The next shape
    // climbs from 240 to 480 instead, which passes 360 and bulges to the right.
    add("halfmoon1", {arc({150, 200}, 90, 120, 300, 60, 18), arc({270, 200}, 90, 120, 300, 60, 18)});
    add("halfmoon2", {arc({130, 200}, 90, 120, 240, 480, 18), arc({250, 200}, 90, 120, 240, 480, 18)});
    add("star2", {regular(c, 140, 3, 270), regular(c, 140, 3, 90)});
    add("waves1", {sineWave(50, 350, 200, 70, 2)});
    add("wavesM", {zigzag(60, 340, 130, 270, 3)});
    add("courbeM", {arches(60, 340, 280, 160, 3, true)});
    add("courbeN", {joined({{60, 280}, {60, 120}}, arches(60, 340, 280, 160, 2, true))});
    add("uuuu", {arches(50, 350, 150, 110, 4, false)});
    add("courbeU", {arc({200, 130}, 130, 170, 180, 0, 24)});
    add("eeeee", {loops(60, 340, 250, 110, 4)});
    add("eeeee2", {loops(60, 340, 300, 200, 3)});
    add("cccc", {arc({110, 200}, 50, 70, 310, 50, 14), arc({200, 200}, 50, 70, 310, 50, 14),
                 arc({290, 200}, 50, 70, 310, 50, 14)});
    add("mixedline2", {joined(line({50, 200}, {150, 200}), sineWave(150, 350, 200, 50, 2))});
    // A lemniscate in one line: the pen starts at (350, 200), crosses the centre at t = 0.25,
    // reaches (50, 200) at t = 0.5 and crosses the centre again on its way back.
    add("infini", {sampled(72, [](double t) {
            double a = 2 * M_PI * t;
            double d = 1 + std::pow(std::sin(a), 2);
            return Pt{200 + 150 * std::cos(a) / d, 200 - 150 * std::sin(a) * std::cos(a) / d};
        })});
    Strokes esses;
    // The upper arc ends at y = 150 + 50 and the lower one starts at y = 250 - 50, so they meet at
    // (x, 200). The first runs anticlockwise and the second clockwise, which reverses the bend as
    // an S needs.
    for (double x : {110.0, 200.0, 290.0})
        esses.push_back(joined(arc({x, 150}, 35, 50, 330, 90, 14), arc({x, 250}, 35, 50, 270, 510, 14)));
    add("severalS", esses);
    add("rounds2", {circle(c, 140), circle(c, 70)});
    add("spiral", {spiral(c, 5, 140, 3, 270, true)});
    add("spiral2", {spiral(c, 150, 10, 4, 270, true)});
    Strokes sun = {circle(c, 70)};
    for (int i = 0; i < 8; ++i) {
        double a = (270 + 45 * i) * M_PI / 180;
        sun.push_back(line({200 + 95 * std::cos(a), 200 + 95 * std::sin(a)}, {200 + 150 * std::cos(a), 200 + 150 * std::sin(a)}));
    }
    add("sun", sun);
    add("house", {polyline({{90, 170}, {200, 70}, {310, 170}}), rect(110, 170, 290, 330), rect(175, 250, 225, 330)});
    add("cat", {circle({200, 215}, 110), polyline({{120, 140}, {125, 60}, {180, 108}}),
                polyline({{220, 108}, {275, 60}, {280, 140}}), circle({160, 200}, 14), circle({240, 200}, 14),
                polyline({{185, 245}, {200, 258}, {215, 245}}), line({150, 255}, {70, 245}), line({250, 255}, {330, 245})});
    add("pig", {circle({200, 210}, 120), polyline({{115, 130}, {100, 60}, {165, 95}}),
                polyline({{235, 95}, {300, 60}, {285, 130}}), arc({200, 240}, 45, 32, 270, -90, 24),
                circle({170, 180}, 12), circle({230, 180}, 12), line({185, 230}, {185, 250}), line({215, 230}, {215, 250})});
    add("cat2", {circle({140, 140}, 60), polyline({{100, 100}, {100, 50}, {130, 82}}), polyline({{150, 82}, {180, 50}, {180, 100}}),
                 arc({230, 270}, 110, 70, 200, -140, 30), sampled(16, [](double t) {
                     return Pt{335 + 30 * std::sin(M_PI * t), 270 - 150 * t};
                 })});
    add("mixedline3", {joined(zigzag(50, 200, 150, 250, 2), loops(200, 350, 250, 100, 2))});
    add("mixedline4", {joined(sineWave(50, 200, 200, 50, 1), zigzag(200, 350, 150, 250, 2, false))});
    add("cledesol2", {joined(joined(spiral({200, 250}, 15, 70, 1.25, 180, false),
                                     polyline({{200, 320}, {230, 200}, {240, 110}, {215, 50}, {185, 90}, {190, 160}})),
                              sampled(12, [](double t) {
                                  return Pt{190 + 40 * t, 160 + 200 * t};
                              }))});
    return v;
}

std::vector<ShapeModel> robotDrawings() {
    std::vector<ShapeModel> v;
    // Head, arms and antennas come from remainders of n. Head shape, head width and arm position
    // depend on n % 4 and the antennas on n % 3, so no two of the twelve drawings agree in all of
    // them. For n = 5 the result is a square head 130 wide, two antennas, lowered arms and legs.
    for (int n = 1; n <= 12; ++n) {
        Strokes s;
        bool roundHead = n % 2 == 0;
        int antennas = n % 3;  // 0, 1 or 2
        bool armsUp = (n / 2) % 2 == 1;
        bool wheels = n > 6;
        // Antennas lower the head by 20 to make room: their tips, 40 or 35 above it, then end at y
        // 50 or 55. The head ends at 170 without antennas and at 190 with them.
        double headW = 120 + 10 * (n % 4), headTop = 70 + (antennas ? 20 : 0), headBottom = headTop + 100;
        // Head first, then its antennas, eyes and mouth; body, arms and legs below.
        if (roundHead) {
            s.push_back(arc({200, (headTop + headBottom) / 2}, headW / 2, 50, 270, -90, 36));
        } else {
            s.push_back(rect(200 - headW / 2, headTop, 200 + headW / 2, headBottom));
        }
        if (antennas == 1) s.push_back(line({200, headTop}, {200, headTop - 40}));
        if (antennas == 2) {
            s.push_back(line({170, headTop + 5}, {150, headTop - 35}));
            s.push_back(line({230, headTop + 5}, {250, headTop - 35}));
        }
        double eyeY = headTop + 40;
        s.push_back(circle({170, eyeY}, 12));
        s.push_back(circle({230, eyeY}, 12));
        s.push_back(line({175, headTop + 75}, {225, headTop + 75}));
        double bodyTop = headBottom + 10, bodyBottom = 320;
        s.push_back(rect(140, bodyTop, 260, bodyBottom));
        double armY = bodyTop + 25;
        s.push_back(polyline({{140, armY}, {90, armY + (armsUp ? -10 : 20)}, {80, armY + (armsUp ? -60 : 70)}}));
        s.push_back(polyline({{260, armY}, {310, armY + (armsUp ? -10 : 20)}, {320, armY + (armsUp ? -60 : 70)}}));
        if (wheels) {
            s.push_back(circle({170, 350}, 25));
            s.push_back(circle({230, 350}, 25));
        } else {
            s.push_back(line({170, bodyBottom}, {170, 380}));
            s.push_back(line({230, bodyBottom}, {230, 380}));
        }
        v.push_back({"android" + std::to_string(n), s});
    }
    return v;
}

}  // namespace letters
