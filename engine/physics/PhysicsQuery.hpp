#pragma once

#include <vector>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/physics/ColliderDistance2D.hpp"
#include "engine/physics/FixtureGrid.hpp"
#include "engine/physics/RaycastHit2D.hpp"

class b2Fixture;
class b2World;

namespace engine {

class Collider2D;

// Ray, box-cast and overlap queries over the world as last pushed. They hit triggers, test the layer mask
// against the collider's object layer, never reach a Box2D assert, and give results in a fixed order: hits
// nearest first (ties to the older collider), overlaps in collider creation order. A ray starting inside or
// on a collider hits it at distance 0; a ray shorter than 1e-6 hits nothing. Overlaps are exact (touching
// counts, a gap of 1e-4 or more does not).
class PhysicsQuery {
  public:
    explicit PhysicsQuery(const b2World& world) : world_(world) {}

    // The world has moved, made or removed bodies or fixtures since the last query.
    void Invalidate() { grid_.Invalidate(); }

    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) const;
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                         LayerMask mask) const;
    // A box of the size at the origin, turned by angle degrees, swept along the direction. Colliders it
    // overlaps at the start are hit at fraction 0.
    std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                         float distance, LayerMask mask) const;
    std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle, LayerMask mask) const;
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask mask) const;
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask mask) const;

    static Vector2 ClosestPoint(const Collider2D& collider, Vector2 point);
    static bool OverlapPoint(const Collider2D& collider, Vector2 point);
    static ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);

  private:
    const b2World& world_;
    // Broad-phase results, kept between queries to spare an allocation each.
    mutable std::vector<b2Fixture*> scratch_;
    mutable FixtureGrid grid_;
};

}  // namespace engine
