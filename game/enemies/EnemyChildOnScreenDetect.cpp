/*
 * Looks up the enemy once in Start and forwards both visibility events to it, so a sighting
 * reaches the enemy only after Start has run.
 */
#include "game/enemies/EnemyChildOnScreenDetect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace game {

void EnemyChildOnScreenDetect::Start() {
    enemyAI = engine::HandleOf(GetComponentInParent<EnemyAI>());
    if (!enemyAI)
        engine::Log::Warning("EnemyChildOnScreenDetect on " + gameObject().name() +
                             ": no EnemyAI on this object or above it; visibility is not passed on");
}

void EnemyChildOnScreenDetect::OnBecameVisible() {
    // Null when no enemy was found or it is already gone; the event is then dropped.
    if (EnemyAI* enemy = enemyAI.get()) enemy->OnBecameVisible();
}

void EnemyChildOnScreenDetect::OnBecameInvisible() {
    if (EnemyAI* enemy = enemyAI.get()) enemy->OnBecameInvisible();
}

}  // namespace game
