#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Template.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// The walking boss. Once the scene starts the fight it chases the player, jumps now and then with a shake
// on landing, and at times backs off, jumps and dashes forward in bounces. Each stomp shrinks it and the
// third crushes it; a player it kills from the side before any stomp brings up its gloating double.
class NormalGrubbinBoss : public EnemyAI {
  public:
    enum class DashAttackState : int32_t { walkBack = 0, jump = 1, dash = 2 };

    bool fightStarted = false;
    bool fightEnded = false;
    int health = 3;
    float jumpHeight = 5.0f;
    engine::Handle<engine::GameObject> player;
    engine::Handle<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> stompSound;
    std::shared_ptr<const engine::AudioClip> jumpSound;
    std::shared_ptr<const engine::AudioClip> landSound;
    engine::Handle<engine::Animator> animator;
    std::shared_ptr<const engine::Template> hitEffectPrefab;
    bool isJumping = false;
    bool dashAttackMode = false;
    DashAttackState dashAttackState = DashAttackState::walkBack;
    float dashWalkBackPos = -0.5f;
    float dashForwardPos = 0.5f;
    std::shared_ptr<const engine::AudioClip> dashJumpSound;
    engine::Handle<engine::Transform> dashParticlesPosition;
    std::shared_ptr<const engine::Template> dashPrefab;
    engine::Handle<engine::GameObject> smirkGrubbin;
    engine::Vector2 originalScale{1.0f, 1.0f};

    static void Reflect(engine::TypeBuilder<NormalGrubbinBoss>& t);

    void Start() override;
    // The body's step, then the fight's steering.
    void FixedUpdate() override;
    void OnBounced() override;
    void Land(engine::GameObject& other) override;
    void hitByStomp(engine::GameObject& player) override;
    void hitOnSide(engine::GameObject& player) override;

    // Called from the scene.
    void StartFight();
    void DashWalkBack();
    // Run as the delayed call "Jump".
    void Jump();

    void DashAttackMovement();
    void FollowPlayer();
    void DashJump();
    void DashForward();
    void TriggerCameraShake();
    void SetYScale(float yScale);
    engine::Routine HandlePlayerDeath();

  private:
    float authoredHeight_ = 1.0f;  // the body's height as authored; the shrink scales it
    void ScheduleJump();
    void Play(const std::shared_ptr<const engine::AudioClip>& clip, float pitch);
    void SetWalkSpeed(float speed);
};

}  // namespace game

template <>
struct engine::EnumNames<game::NormalGrubbinBoss::DashAttackState> {
    using E = game::NormalGrubbinBoss::DashAttackState;
    static constexpr std::pair<const char*, E> values[] = {
        {"walkBack", E::walkBack}, {"jump", E::jump}, {"dash", E::dash}};
};
