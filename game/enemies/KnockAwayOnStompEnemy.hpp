#pragma once

#include "game/enemies/EnemyAI.hpp"

namespace game {

// An enemy that a stomp or ground pound knocks away (always to the right) instead of flattening.
class KnockAwayOnStompEnemy : public EnemyAI {
  public:
    void hitByStomp(engine::GameObject& player) override;
    void hitByGroundPound(PimboMovement& player) override;
};

}  // namespace game
