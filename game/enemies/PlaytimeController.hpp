#pragma once

#include "game/enemies/EnemyAI.hpp"

namespace game {

// An enemy whose every knock-away flies to the right, whoever causes it. Its stomps are side hits.
class PlaytimeController : public EnemyAI {
  public:
    void KnockAway(bool direction, bool sound, std::optional<KnockAwayType> overrideType = std::nullopt,
                   std::optional<engine::Vector2> overrideVelocity = std::nullopt) override;
};

}  // namespace game
