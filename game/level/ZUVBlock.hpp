#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class EnemyAI;

// The screen-clearing block: hit from below, it knocks away the enemies on screen and/or every enemy of
// the scene, sounds at the camera and is gone. It works once.
class ZUVBlock : public engine::Component {
  public:
    bool changeVisibleEnemiesToKnockedAway = false;
    bool changeAllEnemiesToKnockedAway = false;
    bool playKickSounds = true;
    std::shared_ptr<const engine::AudioClip> zuvblockSound;
    engine::Handle<engine::AudioSource> audioSource;

    static void Reflect(engine::TypeBuilder<ZUVBlock>& t);

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void ActivateZUVBlock();
    // Enemies with a collider inside the main camera's view, in query order (one entry per collider).
    std::vector<EnemyAI*> GetVisibleEnemies() const;
    // Every active enemy of the scene.
    std::vector<EnemyAI*> GetAllEnemies() const;

  private:
    bool used_ = false;
};

}  // namespace game
