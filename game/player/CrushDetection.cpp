/*
 * Funnels collision and trigger contacts into one tag check, then passes the crush to the player
 * component found on this object or above it.
 */
#include "game/player/CrushDetection.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void CrushDetection::Reflect(engine::TypeBuilder<CrushDetection>& t) {
    t.Field("customCrushDeath", &CrushDetection::customCrushDeath);
}

void CrushDetection::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) Touch(*collision.gameObject);
}

// Repeats the test during contact, so an object that gains the tag while already touching still
// counts.
void CrushDetection::OnCollisionStay2D(const engine::Collision2D& collision) {
    if (collision.gameObject) Touch(*collision.gameObject);
}

void CrushDetection::OnTriggerEnter2D(engine::Collider2D& other) {
    Touch(other.gameObject());
}

void CrushDetection::Touch(const engine::GameObject& other) {
    if (!other.CompareTag("Crushing")) return;
    PimboMovement* player = GetComponentInParent<PimboMovement>();
    if (!player) {
        engine::Log::Error(ToString() + ": no PimboMovement on the sensor or above it; crush ignored");
        return;
    }
    // A custom death replaces the ordinary damage call; the two never run for the same touch.
    if (customCrushDeath) {
        player->TransformIntoObject(customCrushDeath);
    } else {
        player->damagePimbo(true);
    }
}

}  // namespace game
