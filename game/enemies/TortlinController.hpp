#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Handle.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

// The shelled enemy: a stomp sends it into its shell, a second touch kicks the shell away from the player.
// A moving shell slides through other bodies, knocks away every enemy it meets for 100 points each and
// bumps the blocks it runs into.
class TortlinController : public EnemyAI {
  public:
    enum class EnemyState : int32_t { walking = 0, inShell = 1, movingShell = 2 };

    static constexpr int kShellHitPoints = 100;

    EnemyState state = EnemyState::walking;  // the scene's value is the starting state
    float walkingSpeed = 2.0f;
    float movingShellSpeed = 10.0f;
    float hitCooldown = 0.5f;
    float hitCooldownTimer = 0.0f;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::AudioSource> audioSource;
    bool dontFallOffLedgesInternal = false;

    static void Reflect(engine::TypeBuilder<TortlinController>& t);

    // Takes its pieces and enters the starting state.
    void Awake() override;
    // The body's per-frame work, then the hit cooldown runs down.
    // The enemy's first frame; reports a missing animator or audio source once.
    void Start() override;
    void Update() override;
    // A solid collider hit the shell.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void onTouchWall(engine::GameObject& other) override;
    void hitByStomp(engine::GameObject& player) override;
    void hitByGroundPound(PimboMovement& player) override;
    void hitOnSide(engine::GameObject& player) override;
    void touchNonPlayer(engine::GameObject& other) override;

    void ToWalking();
    void ToInShell();
    // `direction` true slides toward −x.
    void ToMovingShell(bool direction);
    // For the scene: a moving shell stops.
    void StopShell() { ToInShell(); }

  private:
    // True (and the cooldown restarted) when the hit counts.
    bool TakeHit();
    void Kick(const engine::GameObject& player);
    void KnockAwayEnemy(engine::GameObject& other);
    void SetInShellLook(bool inShell);
};

}  // namespace game

template <>
struct engine::EnumNames<game::TortlinController::EnemyState> {
    using E = game::TortlinController::EnemyState;
    static constexpr std::pair<const char*, E> values[] = {
        {"walking", E::walking}, {"inShell", E::inShell}, {"movingShell", E::movingShell}};
};
