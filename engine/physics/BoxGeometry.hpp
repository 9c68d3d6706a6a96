#pragma once

#include <box2d/b2_math.h>

#include <array>

#include "engine/core/Vector2.hpp"

namespace engine {

// Four corners of a rectangle in order around it, in world space.
using ColliderQuad = std::array<Vector2, 4>;

// One rectangle of a collider in its body's frame: what a Box2D box polygon is made from.
struct BoxGeometry {
    b2Vec2 center{0.0f, 0.0f};
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    float angle = 0.0f;

    // A world quad seen from the body's frame.
    static BoxGeometry FromQuad(const ColliderQuad& quad, const b2Transform& body);
    bool SameAs(const BoxGeometry& o) const;
    float area() const { return 4.0f * halfWidth * halfHeight; }
    // Moment of inertia about its own centre, per unit mass.
    float unitInertia() const { return (halfWidth * halfWidth + halfHeight * halfHeight) / 3.0f; }
};

}  // namespace engine
