/*
 * Answers a stomp with a player bounce, a knock-away and points; a ground pound does the same
 * without the bounce.
 */
#include "game/enemies/KnockAwayOnStompEnemy.hpp"

#include "game/enemies/StompRules.hpp"

namespace game {

void KnockAwayOnStompEnemy::hitByStomp(engine::GameObject& player) {
    StompRules::Bounce(player);
    KnockAway(false, true);
    StompRules::AddDefeatPoints();
}

void KnockAwayOnStompEnemy::hitByGroundPound(PimboMovement& /*player*/) {
    KnockAway(false, true);
    StompRules::AddDefeatPoints();
}

}  // namespace game
