#pragma once

#include "engine/core/Handle.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace engine {
class AudioSource;
}

namespace game {

// A crusher: it falls, waits on the ground, rises back to its start height, waits, and falls again, as a
// cycle of delayed calls. Touching it hurts: its stomps are side hits. The scene gives it no horizontal
// speed.
class Pondrak : public EnemyAI {
  public:
    float initialDelay = 1.0f;
    float waitAtTopTime = 1.0f;
    // Negative is down.
    float startFallSpeed = 0.0f;
    float waitAtBottomTime = 1.0f;
    float riseSpeed = 1.0f;
    float activateDistance = 0.0f;
    float topY = 0.0f;
    float internalGravity = 0.0f;
    bool isRising = false;
    bool isFalling = false;
    engine::Handle<engine::AudioSource> audioSource;

    static void Reflect(engine::TypeBuilder<Pondrak>& t);

    void Start() override;
    void Update() override;
    void Land(engine::GameObject& other) override;

    // Run by the delayed calls of those names.
    void PondrakFall();
    void PondrakRise();
};

}  // namespace game
