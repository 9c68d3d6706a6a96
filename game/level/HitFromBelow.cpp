/*
 * Decides whether a collision is the player bumping a block from beneath, from a tag, the summed
 * vertical impulse of the contacts and a comparison of heights.
 */
#include "game/level/HitFromBelow.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collision2D.hpp"

namespace game {

float UpwardImpulse(const engine::Collision2D& collision) {
    float sum = 0.0f;
    // The minus sign comes from the tangent being (normal.y, -normal.x). A normal of (0.6, 0.8)
    // with impulses 5 and 1 adds 4 - 0.6 = 3.4. Without contacts the sum is 0, which
    // IsHitFromBelow rejects.
    for (const engine::ContactPoint2D& contact : collision.contacts)
        sum += contact.normal.y * contact.normalImpulse - contact.tangentImpulse * contact.normal.x;
    return sum;
}

bool IsHitFromBelow(const engine::Collision2D& collision, const engine::Transform& block) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return false;
    if (UpwardImpulse(collision) <= 0.0f) return false;
    // Equal heights still count as below.
    return collision.gameObject->transform().position().y <= block.position().y;
}

}  // namespace game
