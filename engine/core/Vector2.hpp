/*
 * A pair of floats passed by value, with the arithmetic, interpolation and angle helpers built on
 * it. Lengths, distances and equality all go through sqrMagnitude, and the root is taken only
 * where a true length is needed. Equality is approximate, so two vectors that compare equal can
 * still differ in their bits.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // No check for zero: dividing by 0 gives infinities or NaN, so callers here test the length
    // first.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Equality as the tuning expects: the squared length of the difference below 1e-10.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(Vector2 o) const { return !(*this == o); }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Zero when the length is at most 1e-5.
    Vector2 normalized() const {
        const float m = magnitude();
        // Below the limit the direction is mostly rounding noise, and a zero length would divide
        // by zero.
        return m > 1e-5f ? *this / m : zero();
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Clamping keeps the result between the ends: t = 1.5 gives b, t = -1 gives a.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * t;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 d = target - current;
        const float sq = d.sqrMagnitude();
        // The sign test is needed because squaring loses it: with a step of -10 and a distance of
        // 5, 25 <= 100 would jump to the target.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        // From (0,0) to (3,4) with a step of 2: the direction is (0.6,0.8), the result (1.2,1.6).
        // A negative step moves away from the target.
        return current + d / std::sqrt(sq) * maxDistanceDelta;
    }
    // Unsigned angle in degrees.
    static float Angle(Vector2 from, Vector2 to) {
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        float dot = Dot(from, to) / denom;
        // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
        dot = dot < -1.0f ? -1.0f : (dot > 1.0f ? 1.0f : dot);
        return std::acos(dot) * 57.29578f;
    }
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The cross product's sign gives the turn: right to up is +90, up to right is -90.
        // Opposite vectors such as right and left have a cross product of 0 and give +180.
        const float sign = (from.x * to.y - from.y * to.x) >= 0.0f ? 1.0f : -1.0f;
        return Angle(from, to) * sign;
    }
    // A quarter turn counterclockwise with y up: (1,0) becomes (0,1).
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
