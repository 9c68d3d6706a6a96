#pragma once

#include <memory>

#include "engine/core/Routine.hpp"
#include "engine/core/Vector2.hpp"
#include "game/player/PimboAbility.hpp"

namespace engine {
class AudioClip;
}  // namespace engine

namespace game {

// The cape: a short swing that turns the enemies ahead around, with a slow straight glide while the cape
// is out in the air. The extra-action button starts it.
class CapeAttack : public PimboAbility {
  public:
    static constexpr float swingLength = 1.5f;
    static constexpr float glideGravityFactor = 0.3f;
    static constexpr float glideFallSpeed = -1.0f;

    std::shared_ptr<const engine::AudioClip> pimboPrepareAttackSound;
    bool canCape = true;
    float capeCooldown = 0.75f;
    float capeAttackDelay = 0.25f;
    // Where the swing's ray starts, from the object's position: a tall form reaches low enemies.
    engine::Vector2 swingOffset;

    static void Reflect(engine::TypeBuilder<CapeAttack>& t);

    void onExtraActionPressed() override;
    // Runs after the player component's step: the glide, the stand-still and the cancel.
    void FixedUpdate() override;

  private:
    void Cancel(PimboMovement& player);
    engine::Routine Swing();
    engine::Routine Cooldown();
};

}  // namespace game
