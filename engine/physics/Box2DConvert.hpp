#pragma once

#include <box2d/b2_math.h>

#include <cmath>

#include "engine/core/Vector2.hpp"

namespace engine {

// Our vectors and Box2D's, and the angle units each side uses.
inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
inline constexpr float kDegToRad = 0.0174532925f;
inline constexpr float kRadToDeg = 57.2957795f;
inline bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace engine
