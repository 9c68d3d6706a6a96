/*
 * Clears the player's doMovingPlatformMomentum flag on trigger entry and sets it to true on exit,
 * ignoring colliders for which PlayerBehind gives no player.
 */
#include "game/level/MomentumOverride.hpp"

#include "game/level/PlayerZone.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void MomentumOverride::Reflect(engine::TypeBuilder<MomentumOverride>& /*t*/) {}

void MomentumOverride::OnTriggerEnter2D(engine::Collider2D& other) {
    if (PimboMovement* player = PlayerBehind(other)) player->doMovingPlatformMomentum = false;
}

void MomentumOverride::OnTriggerExit2D(engine::Collider2D& other) {
    if (PimboMovement* player = PlayerBehind(other)) player->doMovingPlatformMomentum = true;
}

}  // namespace game
