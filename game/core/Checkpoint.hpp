#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider2D;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class Template;
}  // namespace engine

namespace game {

// A checkpoint flag. Touched by the player it turns active, becomes the run's checkpoint and saves the
// run; its index in the level manager's list is what the run stores.
class Checkpoint : public engine::Component {
  public:
    std::shared_ptr<const engine::AudioClip> CheckpointSound;
    std::shared_ptr<const engine::Sprite> passive;
    // The first entry is the active look.
    std::vector<std::shared_ptr<const engine::Sprite>> active;
    // Optional.
    engine::Handle<engine::ParticleSystem> checkpointParticles;
    // Optional star of the burst; carries StarMoveOutward.
    std::shared_ptr<const engine::Template> particle;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::BoxCollider2D> checkpointCollider;
    // Where the player is placed, from the checkpoint's position.
    engine::Vector2 spawnOffset;

    static void Reflect(engine::TypeBuilder<Checkpoint>& t);
    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    engine::Vector2 SpawnPosition() const;

    // Shows the checkpoint as reached.
    void SetActive();
    void EnableCheckpoint();
    void DisableCheckpoint();
    // Eight stars flying outward.
    void spawnParticles();

  private:
    void ShowSprite(const std::shared_ptr<const engine::Sprite>& sprite);
    void SetColliderEnabled(bool enabled);
};

}  // namespace game
