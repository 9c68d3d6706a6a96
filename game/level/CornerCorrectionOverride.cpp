/*
 * Writes a flag on the player's movement component when a trigger zone is entered or left;
 * colliders for which PlayerBehind finds no player are ignored.
 */
#include "game/level/CornerCorrectionOverride.hpp"

#include "game/level/PlayerZone.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void CornerCorrectionOverride::Reflect(engine::TypeBuilder<CornerCorrectionOverride>& t) {
    t.Field("enableCornerCorrection", &CornerCorrectionOverride::enableCornerCorrection);
}

void CornerCorrectionOverride::OnTriggerEnter2D(engine::Collider2D& other) {
    if (PimboMovement* player = PlayerBehind(other)) player->doCornerCorrection = enableCornerCorrection;
}

void CornerCorrectionOverride::OnTriggerExit2D(engine::Collider2D& other) {
    // Nothing is remembered from the entry, so where zones overlap the latest event decides.
    if (PimboMovement* player = PlayerBehind(other)) player->doCornerCorrection = !enableCornerCorrection;
}

}  // namespace game
