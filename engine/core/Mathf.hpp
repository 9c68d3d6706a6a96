/*
 * Does stateless float and int arithmetic for gameplay code: limiting, blending, wrapping, and
 * stepping a value toward a target. The helpers build on one another: the blends limit their
 * factor through Clamp01, and the angle and ping-pong functions reduce their input through Repeat.
 * Nothing is stored here, so SmoothDamp makes its caller keep the velocity between calls and pass
 * the same variable each time.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers with the semantics the game's tuning was written against.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = INFINITY;

    // Sign(0) is +1.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // The bounds are not put in order, so lo must not exceed hi. A NaN fails both comparisons and
    // comes back as NaN.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends would divide by zero, so they give 0. Reversed ends work: InverseLerp(10, 2, 4)
    // is -6 / -8 = 0.75.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Landing exactly on the target stops the value from swinging around it: from 9 toward 10
        // with a step of 3 gives 10, not 12.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger operand: around 1000 it is about 0.001. The Epsilon
        // term keeps it above zero, as the strict comparison would otherwise call 0 and 0
        // different.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // floor rounds toward minus infinity, so negative input wraps upward: Repeat(-30, 360) is -30
    // + 360 = 330. The clamp catches rounding that lands just outside the range.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        // One full cycle is there and back, hence twice the length: PingPong(7, 5) gives 5 - |7 -
        // 5| = 3.
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        // Takes the short way round, with a result above -180 and up to 180: from 10 to 350 the
        // wrapped difference is 340, which becomes -20.
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring toward target; velocity is carried between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
        // The floor keeps the division below finite when smoothTime is zero or negative.
        smoothTime = std::max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        // A polynomial approximation of e^-x, which stays between 0 and 1 for any non-negative
        // deltaTime.
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        const float originalTo = target;
        const float maxChange = maxSpeed * smoothTime;
        // Limiting the distance limits the speed. The target is then moved to match the shortened
        // distance, which is why originalTo was saved for the overshoot test.
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        const float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * exp;
        float output = target + (change + temp) * exp;
        // True when the step has passed the real target, from either side. The value then rests on
        // the target and the carried velocity becomes 0, so the next call does not start with
        // leftover motion.
        if ((originalTo - current > 0.0f) == (output > originalTo)) {
            output = originalTo;
            velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
        }
        return output;
    }
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4. The value must fit an int, since the cast is undefined beyond that.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

}  // namespace engine
