#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Collider2D;
}  // namespace engine

namespace game {

class PimboMovement;

// A hit effect and sound. On an enemy or a spiky hazard it only adds itself to their damage; elsewhere it
// does the damage itself, sparing players that are still invincible.
class DamageEffect : public engine::Component {
  public:
    std::shared_ptr<const engine::Template> objectToSpawn;
    std::shared_ptr<const engine::AudioClip> hit;
    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::Collider2D> col;
    bool hasExistingCollision = false;

    static void Reflect(engine::TypeBuilder<DamageEffect>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void DamagePimbo(PimboMovement& m);
    void ShowEffect(engine::GameObject* player);

  private:
    void Touch(engine::GameObject& other);
};

}  // namespace game
