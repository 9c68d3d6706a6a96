/*
 * Decides what the player's touch does: a spinning player whose feet are high enough bounces off,
 * and any other contact deals damage and then raises onPlayerDamaged. The trigger callback only
 * filters by tag; the virtual hitByPlayer holds the whole decision.
 */
#include "game/level/SpikeyHazard.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/player/PimboMovement.hpp"
#include "game/player/PowerStates.hpp"

namespace game {

void SpikeyHazard::Reflect(engine::TypeBuilder<SpikeyHazard>& t) {
    t.Field("stompHeight", &SpikeyHazard::stompHeight)
        .Field("onPlayerDamaged", &SpikeyHazard::onPlayerDamaged);
}

void SpikeyHazard::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) hitByPlayer(other.gameObject());
}

void SpikeyHazard::hitByPlayer(engine::GameObject& player) {
    auto* m = player.GetComponent<PimboMovement>();
    auto* body = player.GetComponent<engine::Rigidbody2D>();
    auto* collider = player.GetComponent<engine::Collider2D>();
    // All three are dereferenced below, so a player lacking one is neither bounced nor hurt.
    if (!m || !body || !collider) {
        engine::Log::Error("Player object " + player.name() + " touching " + gameObject().name() +
                           " needs PimboMovement, Rigidbody2D and a collider; contact ignored");
        return;
    }
    // The same feet rule as the enemies'.
    const float feet = EnemyAI::PlayerFeetY(body->position().y, collider->bounds().height,
                                            PowerStates::IsSmall(m->powerupState));
    // With the hazard at y 3 and stompHeight 0.2, feet at 3.5 bounce if the player spins, while
    // feet at 3.1 are hurt even then.
    if (feet > transform().position().y + stompHeight && m->spinning) {
        m->SpinJumpBounce(gameObject());
        return;
    }
    m->damagePimbo(false);
    onPlayerDamaged.Invoke(&player);
}

}  // namespace game
