#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {
class AudioClip;
class GameObject;
class Template;
}  // namespace engine

namespace game {

// A key that opens any locked door. One lying in the level is collectable at once; one released by an enemy
// rises, bobs and flies to the player first. Once collected it trails behind the player until a door spends
// it.
class Key : public engine::Component {
  public:
    std::shared_ptr<const engine::Template> particle;  // carries StarMoveOutward
    bool collectable = false;
    bool collected = false;
    engine::Vector3 actualposition;
    bool fromEnemy = false;
    engine::AnimationCurve riseCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve updownCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    std::shared_ptr<const engine::AudioClip> keyRiseSound;
    std::shared_ptr<const engine::AudioClip> keyToPlayerSound;
    bool shouldPlayAnimationAndAudio = false;
    float notMovingTime = 0.0f;
    float timeThreshold = 5.0f;
    std::string animationParameterTrigger;
    std::shared_ptr<const engine::AudioClip> playerAudioClip;
    float bounceheight = 0.5f;
    float bounceSpeed = 0.5f;
    float bounceOffset = 0.0f;

    static constexpr float StageDuration = 0.5f;
    static constexpr float MaxFlightSpeed = 20.0f;
    static constexpr float FlightAcceleration = 7.0f;

    static void Reflect(engine::TypeBuilder<Key>& t);
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The player the key belongs to; while unset, the object tagged "Player".
    engine::GameObject* player();
    void followPlayer();
    void PlayAudioAndAnimation();
    void spawnParticles();
    engine::Routine goToPimbo();

  private:
    void PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip);
    void WatchForStandingStill();

    engine::Handle<engine::GameObject> player_;
};

}  // namespace game
