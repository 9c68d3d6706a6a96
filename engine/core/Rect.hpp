/*
 * Describes a rectangle by corner and size and derives its edges, center and hit tests from them.
 * Edges follow a half-open rule, so neighbouring rectangles do not share points.
 */
#pragma once

#include "engine/core/Vector2.hpp"

namespace engine {

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect FromCenter(Vector2 center, Vector2 size) {
        // Center (5, 5) with size (4, 2) gives the corner (3, 4).
        return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    // The minimum edges belong to the rectangle, the maximum edges do not: one from 0 to 10 holds
    // 0 but not 10.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons, so rectangles that merely touch at an edge do not overlap.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
};

}  // namespace engine
