#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/Handle.hpp"
#include "engine/core/Template.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

// The walking bomb: a stomp primes it for 100 points. A primed bomb is kicked by any touch (or picked up
// when the scene allows it) and explodes a few seconds later, breaking bricks, hurting the player and
// knocking away the enemies within its radius.
class Fusebug : public EnemyAI {
  public:
    enum class EnemyState : int32_t { walking = 0, primed = 1 };

    static constexpr int kStompPoints = 100;

    EnemyState state = EnemyState::walking;  // the scene's value is the starting state
    engine::Vector2 kickForce{0.0f, 0.0f};   // horizontal speed and upward speed of a kick
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::AudioSource> audioSource;
    float explodeTime = 4.0f;
    float explodeRadius = 3.0f;
    std::shared_ptr<const engine::Template> explosionObject;
    bool internalCarryable = false;
    bool isGrabbing = false;

    static void Reflect(engine::TypeBuilder<Fusebug>& t);

    // Records whether it may be carried once primed; a walking bomb cannot be picked up.
    void Awake() override;
    // The body's per-frame work; a primed bomb flying through the air passes through other bodies.
    // The enemy's first frame; reports a missing animator or audio source once.
    void Start() override;
    void Update() override;

    void hitByStomp(engine::GameObject& player) override;
    void hitOnSide(engine::GameObject& player) override;
    void touchNonPlayer(engine::GameObject& other) override;

    // For the scene: only the state, nothing else.
    void ToWalking() { state = EnemyState::walking; }
    // Once: starts the countdown, which cannot be stopped. Always stops the bomb.
    void ToPrimed();
    // `direction` true flies toward −x.
    void kickBomb(bool direction);
    // The delayed call "explode".
    void explode();

  private:
    void KickAwayFrom(const engine::GameObject& player);
    bool Moving() const { return velocity.x != 0.0f || velocity.y != 0.0f; }
};

}  // namespace game

template <>
struct engine::EnumNames<game::Fusebug::EnemyState> {
    using E = game::Fusebug::EnemyState;
    static constexpr std::pair<const char*, E> values[] = {{"walking", E::walking}, {"primed", E::primed}};
};
