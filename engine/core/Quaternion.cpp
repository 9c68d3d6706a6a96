/*
 * Builds, combines and blends rotations, and converts them to and from Euler angles in degrees.
 * Euler and eulerAngles share one axis order, qy * qx * qz, so a change to one must be made in the
 * other. RotateTowards measures with Angle and moves with Slerp, and both of these treat q and -q
 * as the same rotation. The formulas assume unit quaternions; Slerp normalizes its result to keep
 * that true.
 */
#include "engine/core/Quaternion.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.hpp"

namespace engine {
namespace {

// fmod keeps the sign of its input, so -30 stays -30 and then becomes 330. Adding 360 to a tiny
// negative value can round to exactly 360, which the second check turns into 0.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    // Snap values a hair below 360 or above 0 that come from float noise.
    if (d > 359.9999f) d = 0.0f;
    return d;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qy * qx * qz
    const Quaternion qx = AngleAxis(xDeg, {1, 0, 0});
    const Quaternion qy = AngleAxis(yDeg, {0, 1, 0});
    const Quaternion qz = AngleAxis(zDeg, {0, 0, 1});
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    // A quaternion holds half the angle: 90 degrees about y gives (0, 0.7071, 0, 0.7071).
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value picks the shorter of the two arcs. The cap is needed because rounding can
    // push the product above 1, where acos gives NaN.
    const float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Rotations closer than about 0.16 degrees count as equal, so RotateTowards finishes by
    // jumping that last bit to its target.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = bIn;
    float cosom = Dot(a, b);
    if (cosom < 0.0f) {
        cosom = -cosom;
        // Negating all four parts keeps the rotation but puts b on the near side of a, so the
        // blend takes the short arc.
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0 = 1.0f - t;
    float s1 = t;
    // For nearly equal rotations sinom approaches zero and the division loses accuracy, so the
    // plain linear weights are kept. For a 90 degree gap at t = 0.5, omega is 45 degrees and both
    // weights are 0.3827 / 0.7071 = 0.5412.
    if (cosom < 0.9995f) {
        const float omega = std::acos(cosom);
        const float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}.normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // A gap of 90 degrees with a limit of 30 gives t = 1/3. The cap at 1 prevents overshoot, and a
    // negative limit leaves the rotation at from, since Slerp clamps t.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    const float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // With x at about plus or minus 90 degrees, y and z turn about the same line and cannot be
    // told apart. The whole turn is given to y: Euler(90, 30, 10) comes back as (90, 20, 0).
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        // asin covers only -90 to 90, so other x angles return as an equivalent triple: Euler(100,
        // 0, 0) reads back as (80, 180, 180).
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A length near zero has no direction to keep; identity avoids dividing by it.
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

// Not commutative: the product applies o first, then this rotation.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    // Expanded form of q * v * inverse(q), with t = 2(u x v). It rotates without scaling only
    // while the quaternion has unit length.
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

}  // namespace engine
