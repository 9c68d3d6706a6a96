#pragma once

#include "engine/core/Vector2.hpp"

namespace engine {

// One point of a collision as its receiver sees it: the normal points from the other collider toward the
// receiver, the tangent is (normal.y, -normal.x), and the impulse on the receiver is
// normalImpulse * normal + tangentImpulse * tangent (summed over the step's solver passes).
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
    float separation = 0.0f;

    Vector2 tangent() const { return {normal.y, -normal.x}; }
};

}  // namespace engine
