#pragma once

#include <memory>

#include "engine/core/Template.hpp"
#include "engine/core/Vector2.hpp"
#include "game/player/PimboAbility.hpp"

namespace engine {
class AudioClip;
}  // namespace engine

namespace game {

// Fire: the shoot button throws a shot, at most fireballsMax alive at once. A shot gives its place back
// when it ends (Fireball::deleteFireball).
class FirePower : public PimboAbility {
  public:
    std::shared_ptr<const engine::Template> fireballObj;
    int fireballs = 0;
    int fireballsMax = 2;
    // For a player facing right; facing left mirrors it in both axes.
    engine::Vector2 shootOffset;
    std::shared_ptr<const engine::AudioClip> shootSound;

    static void Reflect(engine::TypeBuilder<FirePower>& t);

    void Start() override;
    void onShootPressed() override;
    void onFireballDestroyed();
};

}  // namespace game
