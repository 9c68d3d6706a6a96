#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class AudioSource;
}

namespace game {

// Fires a projectile at an angle on a repeating timer. The timer runs for the life of the scene; a shot
// falls due only while the cannon is on screen and shooting.
class Cannon : public engine::Component {
  public:
    float angle = 0.0f;  // degrees, 0 = +x, 90 = up
    float initialDelay = 0.0f;
    float rateOfFire = 3.0f;  // 0 or less: no automatic fire
    std::shared_ptr<const engine::Template> projectilePrefab;
    std::shared_ptr<const engine::Template> projectileEffectPrefab;
    float projectileSpeed = 10.0f;
    bool isShooting = true;
    bool isVisible = false;
    float shootOffset = 0.0f;
    engine::Handle<engine::AudioSource> audioSource;

    static void Reflect(engine::TypeBuilder<Cannon>& t);

    void Start() override;
    void OnBecameVisible() override { isVisible = true; }
    void OnBecameInvisible() override { isVisible = false; }

    void Shoot();
    // The repeating call.
    void AutoFire();
    void ChangeprojectileSpeed(float projectilespeed) { projectileSpeed = projectilespeed; }
};

}  // namespace game
