/*
 * Provides small value types for points, sizes, rectangles and 4x4 transforms, with the short
 * arithmetic inline. Rectangles are built from a Vec2 and a Size, and matrices map points and
 * rectangles to new values. Default construction gives zeros, or the identity for a matrix.
 * Nothing validates its input: divisors, negative sizes and NaN pass straight through. Equality
 * operators are exact, so computed values are better compared with a tolerance.
 */
#pragma once

#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
// Angles in this header are in radians, so degrees must be converted first: 90 becomes about
// 1.5708.
inline float degreesToRadians(float degrees) { return degrees * kPi / 180.0f; }
inline float radiansToDegrees(float radians) { return radians * 180.0f / kPi; }

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    // A zero divisor is not caught and yields infinities or NaN.
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // One rounding step is enough to make this false; fuzzyEquals() takes a tolerance.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, which suits comparing lengths; compare against a squared limit, such
    // as 25 for a length of 5.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // The z part of the 3D cross product: positive when o lies counter-clockwise from this vector,
    // 0 when they are parallel.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    Vec2 getNormalized() const;
    // A near-zero vector is left as it is, so the result is not guaranteed to have length 1.
    void normalize() { *this = getNormalized(); }
    // Angle of the vector against the x axis, in radians.
    float getAngle() const { return std::atan2(y, x); }
    // Signed angle from this vector to the other, in radians.
    float getAngle(const Vec2& o) const;
    // Positive angles turn counter-clockwise with y pointing up; pass Vec2::ZERO to rotate about
    // the origin.
    Vec2 rotateByAngle(const Vec2& pivot, float angleRadians) const;
    // From (0, 0) to (10, 20) an alpha of 0.25 gives (2.5, 5). Alpha is not clamped, so values
    // outside 0 to 1 go past the ends.
    Vec2 lerp(const Vec2& target, float alpha) const { return *this * (1.0f - alpha) + target * alpha; }
    Vec2 getMidpoint(const Vec2& o) const { return {(x + o.x) / 2.0f, (y + o.y) / 2.0f}; }
    // The tolerance applies to each axis separately, so it describes a square: (1, 1) is within 1
    // of the origin although its distance is about 1.41.
    bool fuzzyEquals(const Vec2& o, float variance) const {
        return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
    }
};

// Lets the scalar stand on the left as well; the member operator covers only the other order.
inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    static const Size ZERO;

    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o) const { return *this == o; }
};

// The origin is the corner with the smallest x and y as long as the size is not negative; a
// negative size puts the max edges below the min ones, and containsPoint() then rejects every
// point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    static const Rect ZERO;

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }

    bool containsPoint(const Vec2& p) const {
        // All four edges count as inside, so a point on the border shared by two adjacent
        // rectangles is in both.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {
        // Tests for a gap on either axis and negates it. Touching counts as intersecting: (0, 0,
        // 10, 10) and (10, 0, 5, 5) share the edge x = 10 and return true.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
    bool equals(const Rect& o) const { return *this == o; }
};

// Column-major 4x4 matrix, as OpenGL takes it.
struct Mat4 {
    // The create functions rely on this identity default for the elements they do not set. Each
    // group of four is a column, so m[12] to m[14] hold the translation.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Mat4 IDENTITY;

    // In a * b, b is applied to the point first, so a parent's transform goes on the left of its
    // child's.
    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4& o) const;

    // The default z values leave depth untouched: an offset of 0 here and a factor of 1 for
    // scaling.
    static Mat4 createTranslation(float x, float y, float z = 0.0f);
    static Mat4 createScale(float sx, float sy, float sz = 1.0f);
    // Counter-clockwise rotation about z, in radians.
    static Mat4 createRotationZ(float radians);
    static Mat4 createOrthographic(float left, float right, float bottom, float top, float nearPlane,
                                   float farPlane);

    Vec3 transformPoint(const Vec3& p) const;
    // Treats the point as lying at z = 0 and drops the resulting z.
    Vec2 transformPoint(const Vec2& p) const;
    // The axis-aligned box around a rectangle's four transformed corners.
    Rect transformRect(const Rect& rect) const;
    // Returns the identity when the determinant is almost 0, as with a scale of 0 on one axis.
    Mat4 getInversed() const;
    // Rounding defeats this exact test: a rotation by 2 * kPi leaves a sine of about 1.7e-7 and is
    // not the identity.
    bool isIdentity() const { return *this == IDENTITY; }
};

}  // namespace engine
