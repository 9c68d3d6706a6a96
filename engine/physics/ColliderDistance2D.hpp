#pragma once

#include "engine/core/Vector2.hpp"

namespace engine {

// The gap between two colliders: 0 when they touch or overlap.
struct ColliderDistance2D {
    Vector2 pointA;
    Vector2 pointB;
    float distance = 0.0f;
    bool isValid = false;
    bool isOverlapped() const { return isValid && distance <= 1e-4f; }
};

}  // namespace engine
