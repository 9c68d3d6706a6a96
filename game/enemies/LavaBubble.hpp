#pragma once

#include "engine/core/Handle.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A bubble of lava that leaps up from its start height at intervals and falls back to exactly that
// height. The scene gives the leap speed as velocity.y. Awake from the start.
class LavaBubble : public EnemyAI {
  public:
    float jumpVelocity = 0.0f;
    float jumpInitialDelay = 0.0f;
    float jumpCooldown = 1.0f;
    bool isJumping = false;
    float initialPositionY = 0.0f;
    float gravityInternal = 0.0f;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    float startJumpTime = 0.0f;

    static void Reflect(engine::TypeBuilder<LavaBubble>& t);

    void Start() override;
    void Update() override;

    // Run by the delayed call "Jump".
    void Jump();

  private:
    void Rest();
};

}  // namespace game
