/*
 * Builds and combines affine transforms, where x' = a x + c y + e and y' = b x + d y + f. The
 * parser turns each function of a "transform" attribute into a matrix and joins them with then(),
 * whose order decides the result.
 */
#include "letters/SvgTransform.h"

#include <cmath>
#include <cstring>

#include "letters/SvgNumbers.h"

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

}  // namespace

// Positive angles turn the x axis towards the y axis, clockwise on screen with y downwards: 90
// degrees takes (1, 0) to (0, 1).
SvgTransform SvgTransform::rotation(float degrees) {
    float r = degrees * kDegreesToRadians;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

SvgTransform SvgTransform::skewX(float degrees) { return {1, 0, std::tan(degrees * kDegreesToRadians), 1, 0, 0}; }

SvgTransform SvgTransform::skewY(float degrees) { return {1, std::tan(degrees * kDegreesToRadians), 0, 1, 0, 0}; }

// This transform acts first, then o. Scaling by 2 then moving by 10 takes x = 5 to 20; the reverse
// gives 30.
SvgTransform SvgTransform::then(const SvgTransform& o) const {
    return {o.a * a + o.c * b,     o.b * a + o.d * b,     o.a * c + o.c * d,
            o.b * c + o.d * d,     o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
}

// Averages the lengths to which the unit x and y vectors are stretched.
float SvgTransform::averageScale() const {
    float sx = std::sqrt(a * a + b * b);
    float sy = std::sqrt(c * c + d * d);
    return (sx + sy) * 0.5f;
}

// Stops at the first fault and returns what was combined before it.
SvgTransform SvgTransform::parse(const std::string& text, bool* ok) {
    SvgTransform total;
    if (ok) *ok = true;
    SvgNumberScanner scan(text.c_str());
    while (true) {
        scan.skipSeparators();
        if (scan.atEnd()) break;
        std::string name = scan.readName();
        scan.skipSpaces();
        if (name.empty() || !scan.take('(')) {
            if (ok) *ok = false;
            break;
        }
        // At most six numbers are read, so a seventh makes the check for ')' fail.
        float v[6] = {0, 0, 0, 0, 0, 0};
        int n = 0;
        while (n < 6 && scan.readNumber(v[n])) ++n;
        scan.skipSpaces();
        if (!scan.take(')')) {
            if (ok) *ok = false;
            break;
        }
        SvgTransform t;
        bool known = true;
        if (name == "matrix" && n == 6) {
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && (n == 1 || n == 2)) {
            t = translation(v[0], n == 2 ? v[1] : 0);
        } else if (name == "scale" && (n == 1 || n == 2)) {
            t = scaling(v[0], n == 2 ? v[1] : v[0]);
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            t = rotation(v[0]);
            // Moves the centre to the origin, turns, and moves it back.
            if (n == 3) t = translation(-v[1], -v[2]).then(t).then(translation(v[1], v[2]));
        } else if (name == "skewX" && n == 1) {
            t = skewX(v[0]);
        } else if (name == "skewY" && n == 1) {
            t = skewY(v[0]);
        } else {
            known = false;
        }
        if (!known) {
            if (ok) *ok = false;
            break;
        }
        // "A B" means A(B(p)): the later function applies to the point first.
        total = t.then(total);
    }
    return total;
}
