#include "game/level/HitFromBelow.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collision2D.hpp"

namespace game {

bool IsHitFromBelow(const engine::Collision2D& collision, const engine::Transform& block) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return false;
    float push = 0.0f;
    for (const auto& contact : collision.contacts)
        push += contact.normal.y * contact.normalImpulse - contact.tangentImpulse * contact.normal.x;
    return push > 0.0f && collision.gameObject->transform().position().y <= block.position().y;
}

}  // namespace game
