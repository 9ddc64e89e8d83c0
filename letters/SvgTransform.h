#pragma once

#include <string>

// A 2D affine transform: x' = a x + c y + e, y' = b x + d y + f.
struct SvgTransform {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static SvgTransform translation(float tx, float ty) { return {1, 0, 0, 1, tx, ty}; }
    static SvgTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static SvgTransform rotation(float degrees);
    static SvgTransform skewX(float degrees);
    static SvgTransform skewY(float degrees);

    // this then other: the point is transformed by this first.
    SvgTransform then(const SvgTransform& other) const;
    void apply(float x, float y, float& outX, float& outY) const {
        outX = a * x + c * y + e;
        outY = b * x + d * y + f;
    }
    // The mean length of the transformed unit axes: how much a stroke width grows.
    float averageScale() const;

    // A transform list as the "transform" attribute writes it ("translate(10) rotate(45 5 5)");
    // the functions apply right to left as in the attribute. Unknown or malformed
    // entries end the list; ok is false then.
    static SvgTransform parse(const std::string& text, bool* ok = nullptr);
};
