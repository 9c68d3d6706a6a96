/*
 * Handles an enemy that is flattened by a stomp or a ground pound. Both hits go through Crush,
 * which stops its walking, turns off its collider and sets crushed. Update then lets CheckCrushed
 * count toward removal, while PlayCutscene waits out its own delay and starts a timeline if one is
 * set.
 */
#include "game/enemies/Grubbin.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/enemies/StompRules.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void Grubbin::Reflect(engine::TypeBuilder<Grubbin>& t) {
    t.Field("state", &Grubbin::state)
        .Field("stompable", &Grubbin::stompable)
        .Field("shouldntEnemyMoveWhenDie", &Grubbin::shouldntEnemyMoveWhenDie)
        .Field("shouldDestroyAfterCrush", &Grubbin::shouldDestroyAfterCrush)
        .Field("timeBeforeDestroy", &Grubbin::timeBeforeDestroy)
        .Field("cutscene", &Grubbin::cutscene)
        .Field("delayBeforeCutscene", &Grubbin::delayBeforeCutscene);
    t.Method("Crush", &Grubbin::Crush);
}

void Grubbin::Start() {
    EnemyAI::Start();
    if (!GetComponent<engine::AudioSource>())
        engine::Log::Error(ToString() + ": no AudioSource for the crush sound; the sound is skipped");
    if (!GetComponent<engine::Animator>())
        engine::Log::Error(ToString() + ": no Animator for \"isCrushed\"; the flattened look is skipped");
}

void Grubbin::Update() {
    ObjectPhysics::Update();
    CheckCrushed();
}

void Grubbin::hitByStomp(engine::GameObject& player) {
    StompRules::Bounce(player);
    Crush();
    StompRules::AddDefeatPoints();
}

void Grubbin::hitByGroundPound(PimboMovement& /*player*/) {
    Crush();
    StompRules::AddDefeatPoints();
}

void Grubbin::Crush() {
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
    // The sound has already played by now, so an enemy that is not stompable is still heard but
    // otherwise stays as it was.
    if (!stompable) return;
    state = EnemyState::crushed;
    if (shouldntEnemyMoveWhenDie) {
        movement = ObjectMovement::still;
    } else {
        velocity.x = 0.0f;
        movement = ObjectMovement::sliding;
    }
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetBool("isCrushed", true);
    // With the collider off, the flattened body is not stomped again while it waits for removal.
    if (engine::Collider2D* collider = OwnCollider()) collider->SetEnabled(false);
    crushed = true;
    releaseItem();
    StartCoroutine(PlayCutscene());
}

void Grubbin::CheckCrushed() {
    if (!crushed || !shouldDestroyAfterCrush) return;
    // Frame times are added until the sum exceeds the limit, and removal follows one frame later:
    // from 0, with a limit of 0.5 and frames of 0.2, the sum reaches 0.6 on the third frame and
    // the fourth destroys the object.
    if (deathTimer <= timeBeforeDestroy) {
        deathTimer += engine().time().deltaTime();
        return;
    }
    crushed = false;
    engine().Destroy(gameObject());
}

engine::Routine Grubbin::PlayCutscene() {
    co_await engine::Wait::Seconds(delayBeforeCutscene);
    if (engine::TimelinePlayer* player = cutscene.get()) player->Play();
}

}  // namespace game
