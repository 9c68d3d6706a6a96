#pragma once

#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

// A hanging spike that a zone drops: deadly from any side while it hangs and falls, harmless once it has
// landed, when touching it knocks it away for 100 points. The scene hangs it with movement still.
class FallingSpike : public EnemyAI {
  public:
    bool deadly = true;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::AudioSource> audioSource;
    bool wasFalling = false;
    bool isDead = false;
    engine::EventList<> onStartFalling;
    // Also raised when the spike is knocked away.
    engine::EventList<> onStopFalling;

    static void Reflect(engine::TypeBuilder<FallingSpike>& t);

    void Start() override;
    void Update() override;
    void hitByPlayer(engine::GameObject& player) override;

    // Called from the scene to drop the spike.
    void fallDown();
    void Die();
};

}  // namespace game
