/*
 * Implements the vector, rectangle and matrix operations too long for the header, plus the shared
 * constants. Matrices are column-major: the element at a row and column sits at m[col * 4 + row],
 * and points are multiplied as columns on the right. The create functions start from the identity
 * that a default Mat4 holds and overwrite just the elements they need. Rectangle transforms go
 * through the point transforms, which treat the matrix as affine. Results are returned by value,
 * so no operation here changes its operands.
 */
#include "engine/base/Math.h"

#include <algorithm>
#include <iterator>

namespace engine {

const Vec2 Vec2::ZERO(0.0f, 0.0f);
const Vec2 Vec2::ONE(1.0f, 1.0f);
// Anchors are fractions of a box, with x = 0 at the left and y = 0 at the bottom.
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0.0f, 1.0f);
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT(1.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_RIGHT(1.0f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT(1.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0.0f);
const Size Size::ZERO(0.0f, 0.0f);
const Rect Rect::ZERO(0.0f, 0.0f, 0.0f, 0.0f);
const Mat4 Mat4::IDENTITY;

Vec2 Vec2::getNormalized() const {
    float n = length();
    // A vector this short comes back unchanged, so the zero vector stays zero instead of becoming
    // NaN. Otherwise (3, 4) has length 5 and gives (0.6, 0.8).
    if (n < 1e-12f) return *this;
    return *this / n;
}

float Vec2::getAngle(const Vec2& o) const {
    Vec2 a = getNormalized();
    Vec2 b = o.getNormalized();
    // The cross product supplies the sign and the dot product the quadrant: from (1, 0) to (0, 1)
    // they are 1 and 0, giving +pi/2, and the reverse gives -pi/2.
    float angle = std::atan2(a.cross(b), a.dot(b));
    // Rounding noise between nearly parallel vectors is flattened to exactly 0.
    if (std::fabs(angle) < 1e-7f) return 0.0f;
    return angle;
}

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float angle) const {
    float c = std::cos(angle);
    float s = std::sin(angle);
    // Rotation works on the offset from the pivot: (2, 1) about (1, 1) by pi/2 has offset (1, 0),
    // which turns into (0, 1) and lands on (1, 2).
    Vec2 d = *this - pivot;
    return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

// Covers both rectangles and the gap between them. A zero-sized one still counts as a point:
// Rect::ZERO joined with (5, 5, 1, 1) gives (0, 0, 6, 6).
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The right operand acts first on a point: a translation by 10 times a scale by 2 sends x = 1 to
// 12, while the opposite order gives 22.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Walks along a row of the left matrix and down a column of the right one. Writing
            // into r keeps both inputs intact, even when they are the same matrix.
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

bool Mat4::operator==(const Mat4& o) const {
    // Compares exactly, with no tolerance for rounding.
    return std::equal(std::begin(m), std::end(m), std::begin(o.m));
}

Mat4 Mat4::createTranslation(float x, float y, float z) {
    Mat4 r;
    // Elements 12 to 14 are the top of the last column, which is added to a point without being
    // scaled by it.
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Mat4 Mat4::createScale(float sx, float sy, float sz) {
    Mat4 r;
    r.m[0] = sx;
    r.m[5] = sy;
    r.m[10] = sz;
    return r;
}

Mat4 Mat4::createRotationZ(float radians) {
    Mat4 r;
    float c = std::cos(radians);
    float s = std::sin(radians);
    r.m[0] = c;
    r.m[1] = s;
    // With columns stored one after another, the first is (c, s) and the second (-s, c), so a
    // quarter turn sends (1, 0) to (0, 1).
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

Mat4 Mat4::createOrthographic(float left, float right, float bottom, float top, float nearPlane,
                              float farPlane) {
    Mat4 r;
    // Maps each extent onto -1 to 1; with left 0 and right 800 the scale is 0.0025 and the offset
    // -1, so x = 800 gives 1. Opposite bounds must differ, or these divide by zero.
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    // The minus sign makes the view look down negative z: z = -nearPlane maps to -1 and z =
    // -farPlane to 1.
    r.m[10] = -2.0f / (farPlane - nearPlane);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

Vec3 Mat4::transformPoint(const Vec3& p) const {
    // The bottom row is ignored and there is no divide by w, so a perspective matrix would not
    // project correctly through this.
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec2 Mat4::transformPoint(const Vec2& p) const {
    Vec3 r = transformPoint(Vec3(p.x, p.y, 0.0f));
    return {r.x, r.y};
}

Rect Mat4::transformRect(const Rect& rect) const {
    // All four corners are needed because rotation can make any of them the extreme: a unit square
    // turned by 45 degrees needs a box about 1.414 wide.
    const Vec2 corners[4] = {transformPoint(rect.origin), transformPoint(Vec2(rect.getMaxX(), rect.getMinY())),
                             transformPoint(Vec2(rect.getMinX(), rect.getMaxY())),
                             transformPoint(Vec2(rect.getMaxX(), rect.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Mat4 Mat4::getInversed() const {
    // Cofactor expansion of the general 4x4 inverse.
    const float* a = m;
    Mat4 r;
    // Writing through inv fills r with the undivided cofactors, already transposed; the source is
    // read from m, so no input is overwritten.
    float* inv = r.m;
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of cofactors times the first column of the source gives the determinant. For
    // createScale(2, 2), inv[0] is 2 and det is 4, so the final element is 0.5.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A near-singular matrix yields the identity, which callers cannot tell apart from a real
    // inverse.
    if (std::fabs(det) < 1e-20f) return IDENTITY;
    for (float& v : r.m) v /= det;
    return r;
}

}  // namespace engine
