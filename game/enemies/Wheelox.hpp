#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Vector3.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace engine {
class Animator;
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

// A rolling wheel: its sprite turns with the distance it travels, it takes its ground speed on touching
// the ground, and a wall hit turns it round with a thud and a few camera shakes. Awake from the start.
class Wheelox : public EnemyAI {
  public:
    engine::Handle<engine::Transform> rotationTarget;
    // Degrees of turn per unit travelled.
    float rotationSpeedMultiplier = 1.0f;
    float groundMovementSpeed = 5.0f;
    bool startMovementWhenTouchGround = true;
    bool enableCameraShake = true;
    float shakeDuration = 0.25f;
    float shakeIntensity = 2.0f;
    // Passed as the shake's decrease factor.
    float shakeFrequency = 1.0f;
    engine::Vector3 shakeDirection{0.0f, 1.0f, 0.0f};
    int shakeRepetitions = 3;
    float shakeInterval = 0.1f;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::AudioSource> audioSource;

    static void Reflect(engine::TypeBuilder<Wheelox>& t);

    void Start() override;
    void Update() override;
    void OnBounced() override;
    void onTouchWall(engine::GameObject& other) override;

  private:
    void Roll(float frameTime);
    void ShakeCamera() const;
};

}  // namespace game
