/*
 * Holds a color as four floats, opaque white by default, and converts it to and from bytes.
 * Arithmetic stays in floats and is not clamped, so a product may leave [0, 1]; the range is
 * enforced only when a channel is read as a byte through To8.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static Color Lerp(Color x, Color y, float t) {
        // Clamped, so the result never runs past x or y: t = 1.5 gives the same as t = 1.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Hue, saturation, value in [0, 1].
    static Color HSVToRGB(float h, float s, float v);

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Exact float comparison: two colors that round to the same bytes can still differ.
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    uint8_t r8() const { return To8(r); }
    uint8_t g8() const { return To8(g); }
    uint8_t b8() const { return To8(b); }
    uint8_t a8() const { return To8(a); }

private:
    static uint8_t To8(float v) {
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        // Adding 0.5 rounds to the nearest byte where the cast alone would cut down: 0.5 becomes
        // 128, not 127.
        return static_cast<uint8_t>(v * 255.0f + 0.5f);
    }
};

}  // namespace engine
