/*
 * Replaces the caller's knock direction with false, and calls releaseItem once the base knock-away
 * has run.
 */
#include "game/enemies/PlaytimeController.hpp"

namespace game {

void PlaytimeController::KnockAway(bool /*direction*/, bool sound, std::optional<KnockAwayType> overrideType,
                                   std::optional<engine::Vector2> overrideVelocity) {
    ObjectPhysics::KnockAway(false, sound, overrideType, overrideVelocity);
    releaseItem();
}

}  // namespace game
