/*
 * On trigger contact, swaps a small player for the custom death object and gives other players
 * ordinary damage.
 */
#include "game/level/DamagingCustomDeath.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/player/PimboMovement.hpp"
#include "game/player/PowerStates.hpp"

namespace game {

void DamagingCustomDeath::Reflect(engine::TypeBuilder<DamagingCustomDeath>& t) {
    t.Field("customDeath", &DamagingCustomDeath::customDeath);
}

void DamagingCustomDeath::OnTriggerEnter2D(engine::Collider2D& other) {
    // Disabling the component stops its effect through this test.
    if (!enabled()) return;
    auto* m = other.gameObject().GetComponent<PimboMovement>();
    if (!m) return;
    // Without a customDeath a small player takes the ordinary damage too.
    if (PowerStates::IsSmall(m->powerupState) && customDeath)
        m->TransformIntoObject(customDeath);
    else
        m->damagePimbo(false);
}

}  // namespace game
