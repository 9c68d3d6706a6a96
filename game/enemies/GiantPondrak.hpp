#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Template.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/level/IGroundPoundable.hpp"
#include "game/physics/RaycastConfiguration.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class BoxCollider2D;
class SpriteRenderer;
class TimelinePlayer;
}  // namespace engine

namespace game {

class CameraFollow;
class SpikesFlagPole;

// The giant crusher that ends its level. It hangs still until the player comes into line, falls toward the
// player in one of four directions, lands with effects, waits and travels back. A cape turns it over while
// it has landed, stomps then hurt it, and once its health is gone it lies on its back as solid ground; a
// ground pound on it then starts the end of the level.
class GiantPondrak : public EnemyAI, public IGroundPoundable {
  public:
    enum class PondrakStates : int32_t {
        Idle = 0,
        Falling = 1,
        Landed = 2,
        Rising = 3,
        Vulnerable = 4,
        FallBack = 5
    };
    using FallDirections = game::FallDirections;

    // The sprite renderers whose "_Color" takes the hit tint, found on the first frame.
    std::vector<engine::Handle<engine::SpriteRenderer>> materials;
    engine::Color hitColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color defaultColor = engine::Color::white();
    engine::Handle<engine::BoxCollider2D> mainCollider;
    engine::Handle<engine::BoxCollider2D> vulnerableCollider;
    engine::Handle<engine::BoxCollider2D> fallBackCollider;
    std::shared_ptr<const engine::Template> hurtEffectPrefab;
    float addDetectionRange = 0.0f;
    float landWaitTime = 1.0f;
    float riseSpeed = 1.0f;
    float vulnerableTime = 3.0f;
    int health = 3;
    std::shared_ptr<const engine::Template> hitEffect;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> pondrakLandSound;
    std::shared_ptr<const engine::AudioClip> pondrakHurtSound;
    std::shared_ptr<const engine::AudioClip> boomSound;
    std::shared_ptr<const engine::AudioClip> flipBackSound;
    std::vector<RaycastConfiguration> raycastConfigurations;
    engine::LayerMask hitEffectTriggerLayers;
    PondrakStates currentState = PondrakStates::Idle;
    bool checkSides = false;
    engine::Vector2 initialPosition;
    std::shared_ptr<const engine::Template> poofEffectPrefab;
    engine::Handle<engine::TimelinePlayer> defeatTimeline;
    float cutsceneTime = 5.0f;
    FallDirections fallDirection = FallDirections::Down;
    float internalGravity = 0.0f;
    engine::LayerMask shakeTriggerLayers;
    engine::LayerMask audioTriggerLayers;
    float spinAttackBouncePower = 4.0f;
    std::shared_ptr<const engine::AudioClip> pimboLaunched;
    engine::Handle<CameraFollow> cameraFollow;
    engine::Handle<SpikesFlagPole> flagpole;
    engine::EventList<> onPondrakDefeat;

    static void Reflect(engine::TypeBuilder<GiantPondrak>& t);

    // --- engine hooks ---
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // --- the body's step: its own motion and reactions ---
    engine::Vector3 HorizontalMovement(engine::Vector3 p) override;
    engine::Vector3 VerticalMovement(engine::Vector3 p) override;
    void onTouchWall(engine::GameObject& other) override;
    void Land(engine::GameObject& other) override;
    void HitCeiling(engine::GameObject& other) override;

    // --- contacts ---
    void hitByStomp(engine::GameObject& player) override;
    void OnCapeAttack(bool hitFromLeft) override;
    virtual void OnGroundPound(PimboMovement& player) override;

    // Called from the scene: the trap flag pole makes the boss fall sideways onto it.
    void DetectFlagpole();

    void DetectPlayer();
    void ChangeState(PondrakStates newState);
    // Run as delayed calls of these names too.
    void FlipBack();
    void FallToFlagAfterFlip();
    void PondrakRise();
    void StopTint();
    void TriggerEndCutscene();

    void InstantiateHitEffect();
    void TriggerScreenShake(engine::GameObject* other);
    engine::Routine MonitorFallBackAnimation();

  private:
    bool flagFlip_ = false;  // FlipBack runs from the flag-pole reaction, not from its timer
    void Fall(FallDirections direction);
    // The shake test, the probes and the landing, shared by ground, wall and ceiling contacts.
    void Impact(engine::GameObject* shakeOther);
    void SetTint(engine::Color color);
    void PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip);
    static void SetColliderOn(const engine::Handle<engine::BoxCollider2D>& collider, bool on);
    float MainColliderWidth() const;
};

}  // namespace game

template <>
struct engine::EnumNames<game::GiantPondrak::PondrakStates> {
    using E = game::GiantPondrak::PondrakStates;
    static constexpr std::pair<const char*, E> values[] = {
        {"Idle", E::Idle},     {"Falling", E::Falling},       {"Landed", E::Landed},
        {"Rising", E::Rising}, {"Vulnerable", E::Vulnerable}, {"FallBack", E::FallBack}};
};
