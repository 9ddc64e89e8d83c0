/*
 * Turns drawing commands into cubic subpaths, so later stages deal with a single segment kind.
 * Lines, quadratics and arcs all end in cubicTo, which appends three points and moves the current
 * point. A subpath grows in _pts until a move, a close or takePaths passes it to _done. takePaths
 * then transforms the points and computes bounds from the transformed curves, leaving the builder
 * without stored subpaths.
 */
#include "letters/SvgPathBuilder.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Extremes of one coordinate of a cubic on [0, 1] widen [lo, hi].
void widenCubic(double p0, double p1, double p2, double p3, float& lo, float& hi) {
    auto widen = [&](double v) {
        lo = std::min(lo, static_cast<float>(v));
        hi = std::max(hi, static_cast<float>(v));
    };
    widen(p0);
    widen(p3);
    // Derivative: 3 (a t^2 + b t + c)
    double a = -p0 + 3 * p1 - 3 * p2 + p3;
    // The constant factor 3 is left out, as it doesn't change where the derivative is zero.
    double b = 2 * (p0 - 2 * p1 + p2);
    double c = p1 - p0;
    auto at = [&](double t) {
        double u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    };
    auto tryRoot = [&](double t) {
        // Only turning points strictly inside the segment count; the end points were added
        // already.
        if (t > 0 && t < 1) widen(at(t));
    };
    // Without a square term the derivative is linear, and the quadratic formula would divide by
    // zero. For 0, 1, 1, 0, a is 0, b is -2 and c is 1, so t is 0.5 and the extreme is 0.75, not
    // the control value 1.
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(b) > 1e-12) tryRoot(-c / b);
        return;
    }
    double disc = b * b - 4 * a * c;
    if (disc < 0) return;
    double root = std::sqrt(disc);
    tryRoot((-b + root) / (2 * a));
    tryRoot((-b - root) / (2 * a));
}

bool allFinite(const std::vector<float>& pts) {
    return std::all_of(pts.begin(), pts.end(), [](float v) { return std::isfinite(v); });
}

}  // namespace

void svgComputePathBounds(SvgPath& path) {
    if (path.pts.size() < 2) {
        std::fill(path.bounds, path.bounds + 4, 0.0f);
        return;
    }
    float minX = path.pts[0], maxX = path.pts[0], minY = path.pts[1], maxY = path.pts[1];
    const std::vector<float>& p = path.pts;
    for (int s = 0; s < path.segmentCount(); ++s) {
        // A segment adds six floats and shares its first point with the end of the one before, so
        // segment s starts at 6s and reads up to 6s + 7.
        size_t k = static_cast<size_t>(s) * 6;
        widenCubic(p[k], p[k + 2], p[k + 4], p[k + 6], minX, maxX);
        widenCubic(p[k + 1], p[k + 3], p[k + 5], p[k + 7], minY, maxY);
    }
    path.bounds[0] = minX;
    path.bounds[1] = minY;
    path.bounds[2] = maxX;
    path.bounds[3] = maxY;
}

void SvgPathBuilder::moveTo(float x, float y) {
    // The unfinished subpath is stored as open first; a move with no segment after it leaves
    // nothing behind.
    endSubpath(false);
    _x = _startX = x;
    _y = _startY = y;
    _pts = {x, y};
}

void SvgPathBuilder::beginIfNeeded() {
    // After close() the point list is empty but the current point is the old start, so a segment
    // that follows without a move begins a new subpath there.
    if (_pts.empty()) {
        _startX = _x;
        _startY = _y;
        _pts = {_x, _y};
    }
}

void SvgPathBuilder::lineTo(float x, float y) {
    // Control points at the thirds make the cubic a straight line with even speed: from 0 to 9
    // they are 3 and 6.
    float dx = x - _x, dy = y - _y;
    cubicTo(_x + dx / 3.0f, _y + dy / 3.0f, x - dx / 3.0f, y - dy / 3.0f, x, y);
}

void SvgPathBuilder::cubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    beginIfNeeded();
    _pts.insert(_pts.end(), {c1x, c1y, c2x, c2y, x, y});
    _x = x;
    _y = y;
}

void SvgPathBuilder::quadTo(float cx, float cy, float x, float y) {
    float x0 = _x, y0 = _y;
    // Raising a quadratic to a cubic puts each control two thirds of the way from an end point to
    // the single control. For 0, control 3 and end 6, they are 2 and 4.
    cubicTo(x0 + 2.0f / 3.0f * (cx - x0), y0 + 2.0f / 3.0f * (cy - y0), x + 2.0f / 3.0f * (cx - x),
            y + 2.0f / 3.0f * (cy - y), x, y);
}

void SvgPathBuilder::arcTo(float rxIn, float ryIn, float rotationDegrees, bool largeArc, bool sweep, float x,
                           float y) {
    double x1 = _x, y1 = _y, x2 = x, y2 = y;
    double rx = std::fabs(rxIn), ry = std::fabs(ryIn);
    if (x1 == x2 && y1 == y2) return;  // no arc between equal end points
    if (rx < 1e-6 || ry < 1e-6) {
        lineTo(x, y);
        return;
    }
    double phi = std::fmod(static_cast<double>(rotationDegrees), 360.0) * kPi / 180.0;
    double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    // End points to centre (the usual conversion of the SVG arc parameters).
    double dx2 = (x1 - x2) / 2, dy2 = (y1 - y2) / 2;
    double x1p = cosPhi * dx2 + sinPhi * dy2;
    double y1p = -sinPhi * dx2 + cosPhi * dy2;
    double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    // Above 1 the radii are too small to span the end points, so both grow by the same factor.
    // Radii of 1 with ends 4 apart give lambda 4, factor 2 and radii of 2.
    if (lambda > 1) {
        double k = std::sqrt(lambda);
        rx *= k;
        ry *= k;
    }
    double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    // Two centres fit the end points and radii; equal flags select the one on the negative side.
    if (largeArc == sweep) coef = -coef;
    double cxp = coef * rx * y1p / ry;
    double cyp = -coef * ry * x1p / rx;
    double cx = cosPhi * cxp - sinPhi * cyp + (x1 + x2) / 2;
    double cy = sinPhi * cxp + cosPhi * cyp + (y1 + y2) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double ux = (x1p - cxp) / rx, uy = (y1p - cyp) / ry;
    double vx = (-x1p - cxp) / rx, vy = (-y1p - cyp) / ry;
    double theta = angle(1, 0, ux, uy);
    double delta = angle(ux, uy, vx, vy);
    // atan2 gives the shorter turn, so a full turn is added or removed when its direction
    // disagrees with sweep.
    if (!sweep && delta > 0) delta -= 2 * kPi;
    if (sweep && delta < 0) delta += 2 * kPi;
    if (!std::isfinite(theta) || !std::isfinite(delta) || !std::isfinite(cx) || !std::isfinite(cy)) {
        lineTo(x, y);
        return;
    }
    // Each piece covers at most a quarter turn, which keeps the cubic close to the ellipse. The
    // small tolerance stops rounding from splitting an exact quarter in two.
    int count = std::clamp(static_cast<int>(std::ceil(std::fabs(delta) / (kPi / 2) - 1e-7)), 1, 4);
    double step = delta / count;
    // Scales the derivative at both ends of a piece into control distances; for a quarter turn it
    // is about 0.5523.
    double kappa = 4.0 / 3.0 * std::tan(step / 4);
    auto pointAt = [&](double t, double& px, double& py, double& tx, double& ty) {
        double ct = std::cos(t), st = std::sin(t);
        px = cx + rx * ct * cosPhi - ry * st * sinPhi;
        py = cy + rx * ct * sinPhi + ry * st * cosPhi;
        tx = -rx * st * cosPhi - ry * ct * sinPhi;  // derivative
        ty = -rx * st * sinPhi + ry * ct * cosPhi;
    };
    double t = theta;
    double px, py, tx, ty;
    pointAt(t, px, py, tx, ty);
    for (int i = 0; i < count; ++i) {
        double t2 = t + step;
        double qx, qy, sx, sy;
        pointAt(t2, qx, qy, sx, sy);
        bool last = i == count - 1;
        // The last piece ends on the given point itself, not the computed one, so rounding can't
        // leave a gap that close() would bridge with an extra line.
        cubicTo(static_cast<float>(px + kappa * tx), static_cast<float>(py + kappa * ty),
                static_cast<float>(qx - kappa * sx), static_cast<float>(qy - kappa * sy),
                last ? x : static_cast<float>(qx), last ? y : static_cast<float>(qy));
        t = t2;
        px = qx, py = qy, tx = sx, ty = sy;
    }
}

void SvgPathBuilder::close() {
    if (_pts.empty()) return;
    if (_x != _startX || _y != _startY) lineTo(_startX, _startY);
    endSubpath(true);
    _x = _startX;
    _y = _startY;
}

void SvgPathBuilder::endSubpath(bool closed) {
    // Eight floats are the first point plus one cubic; anything shorter has no segment and is
    // dropped.
    if (_pts.size() >= 8) _done.push_back({std::move(_pts), closed});
    _pts.clear();
}

std::vector<SvgPath> SvgPathBuilder::takePaths(const SvgTransform& transform) {
    endSubpath(false);
    std::vector<SvgPath> paths;
    paths.reserve(_done.size());
    for (Subpath& sub : _done) {
        SvgPath path;
        path.closed = sub.closed;
        path.pts.resize(sub.pts.size());
        for (size_t i = 0; i + 1 < sub.pts.size(); i += 2) {
            transform.apply(sub.pts[i], sub.pts[i + 1], path.pts[i], path.pts[i + 1]);
        }
        if (!allFinite(path.pts)) continue;  // overflowed coordinates: nothing sound to draw
        svgComputePathBounds(path);
        paths.push_back(std::move(path));
    }
    _done.clear();
    return paths;
}
