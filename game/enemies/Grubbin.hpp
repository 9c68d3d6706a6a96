#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace engine {
class TimelinePlayer;
}

namespace game {

// The basic walker: a stomp or a ground pound flattens it for 100 points, and it is removed a moment
// later. Scripted scenes read its state and may play a timeline after the crush.
class Grubbin : public EnemyAI {
  public:
    enum class EnemyState : int32_t { walking = 0, crushed = 1 };

    EnemyState state = EnemyState::walking;
    // When false a crush only plays its sound: the walker bounces players and scores but walks on.
    bool stompable = true;
    // When false a crushed walker keeps falling under gravity, with no horizontal speed.
    bool shouldntEnemyMoveWhenDie = true;
    bool crushed = false;
    float deathTimer = 0.0f;
    bool shouldDestroyAfterCrush = true;
    float timeBeforeDestroy = 1.0f;
    engine::Handle<engine::TimelinePlayer> cutscene;
    float delayBeforeCutscene = 1.0f;

    static void Reflect(engine::TypeBuilder<Grubbin>& t);

    void Start() override;
    // The body's per-frame work, then the removal timer.
    void Update() override;

    void hitByStomp(engine::GameObject& player) override;
    void hitByGroundPound(PimboMovement& player) override;

    void Crush();
    void CheckCrushed();
    engine::Routine PlayCutscene();
};

}  // namespace game

template <>
struct engine::EnumNames<game::Grubbin::EnemyState> {
    using E = game::Grubbin::EnemyState;
    static constexpr std::pair<const char*, E> values[] = {{"walking", E::walking}, {"crushed", E::crushed}};
};
