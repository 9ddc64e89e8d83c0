#include "tools/letters/Geometry.h"

#include <algorithm>
#include <cmath>

namespace letters {

double distance(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

void Box::add(Pt p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
}

Box bounds(const Stroke& s) {
    Box b;
    for (const Pt& p : s) b.add(p);
    return b;
}

Box bounds(const Strokes& s) {
    Box b;
    for (const Stroke& st : s)
        for (const Pt& p : st) b.add(p);
    return b;
}

double length(const Stroke& s) {
    double l = 0;
    for (size_t i = 1; i < s.size(); ++i) l += distance(s[i - 1], s[i]);
    return l;
}

Stroke reversed(Stroke s) {
    std::reverse(s.begin(), s.end());
    return s;
}

Stroke joined(Stroke a, const Stroke& b) {
    if (b.empty()) return a;
    size_t from = (!a.empty() && distance(a.back(), b.front()) < 1e-9) ? 1 : 0;
    a.insert(a.end(), b.begin() + from, b.end());
    return a;
}

Stroke withoutDuplicates(const Stroke& s, double eps) {
    Stroke out;
    for (size_t i = 0; i < s.size(); ++i) {
        bool last = i + 1 == s.size();
        if (out.empty() || distance(out.back(), s[i]) >= eps) {
            out.push_back(s[i]);
        } else if (last && out.size() > 1) {
            out.back() = s[i];  // keep the true end point
        }
    }
    return out;
}

size_t extremeIndex(const Stroke& s, Pt dir) {
    size_t best = 0;
    double bestV = -1e18;
    for (size_t i = 0; i < s.size(); ++i) {
        double v = s[i].x * dir.x + s[i].y * dir.y;
        if (v > bestV + 1e-9) {
            bestV = v;
            best = i;
        }
    }
    return best;
}

std::pair<Stroke, Stroke> splitAt(const Stroke& s, size_t i) {
    i = std::min(i, s.empty() ? 0 : s.size() - 1);
    Stroke a(s.begin(), s.begin() + static_cast<long>(i) + 1);
    Stroke b(s.begin() + static_cast<long>(i), s.end());
    return {a, b};
}

Strokes transformed(const Strokes& s, const Affine& m) {
    Strokes out = s;
    for (Stroke& st : out)
        for (Pt& p : st) p = m.apply(p);
    return out;
}

Strokes translated(const Strokes& s, Pt by) {
    Affine m;
    m.tx = by.x;
    m.ty = by.y;
    return transformed(s, m);
}

Stroke line(Pt a, Pt b) { return {a, b}; }

Stroke polyline(std::initializer_list<Pt> pts) { return Stroke(pts); }

Stroke arc(Pt c, double rx, double ry, double a0, double a1, int steps) {
    if (steps <= 0) steps = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 15.0));
    Stroke s;
    for (int i = 0; i <= steps; ++i) {
        double a = (a0 + (a1 - a0) * i / steps) * M_PI / 180.0;
        s.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return s;
}

namespace {

double turnDeg(Pt a, Pt b, Pt c) {
    Pt u = b - a, v = c - b;
    double lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
    if (lu < 1e-9 || lv < 1e-9) return 0;
    double cosv = std::clamp((u.x * v.x + u.y * v.y) / (lu * lv), -1.0, 1.0);
    return std::acos(cosv) * 180.0 / M_PI;
}

}  // namespace

std::vector<Cubic> smoothed(const Stroke& s, double cornerDeg) {
    std::vector<Cubic> out;
    if (s.size() < 2) return out;
    size_t n = s.size();
    // A point is a corner when the path turns sharply there; tangents do not cross corners.
    std::vector<bool> corner(n, false);
    corner[0] = corner[n - 1] = true;
    for (size_t i = 1; i + 1 < n; ++i) corner[i] = turnDeg(s[i - 1], s[i], s[i + 1]) > cornerDeg;
    auto tangent = [&](size_t i, bool outgoing) -> Pt {
        if (corner[i]) {
            // one-sided: towards the neighbour of the segment being built
            return outgoing ? (s[std::min(i + 1, n - 1)] - s[i]) : (s[i] - s[i > 0 ? i - 1 : 0]);
        }
        return (s[i + 1] - s[i - 1]) * 0.5;
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        Pt p0 = s[i], p1 = s[i + 1];
        Pt t0 = tangent(i, true), t1 = tangent(i + 1, false);
        // Clamp the handles so that short segments next to long ones do not overshoot.
        double seg = distance(p0, p1);
        auto clampLen = [seg](Pt t) {
            double l = std::hypot(t.x, t.y);
            double maxL = seg * 1.2;
            return l > maxL && l > 1e-9 ? t * (maxL / l) : t;
        };
        t0 = clampLen(t0);
        t1 = clampLen(t1);
        out.push_back({p0, p0 + t0 * (1.0 / 3.0), p1 - t1 * (1.0 / 3.0), p1});
    }
    return out;
}

}  // namespace letters
