/*
 * Lets a still object drop and works out each frame whether it is falling or has landed. fallDown
 * only changes the movement kind; Update then compares the fall with the previous frame's to raise
 * the events, and sets deadly, which hitByPlayer reads. Die sets isDead for good, and from then on
 * Update runs the body alone.
 */
#include "game/enemies/FallingSpike.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "game/enemies/StompRules.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void FallingSpike::Reflect(engine::TypeBuilder<FallingSpike>& t) {
    t.Field("deadly", &FallingSpike::deadly)
        .Field("onStartFalling", &FallingSpike::onStartFalling)
        .Field("onStopFalling", &FallingSpike::onStopFalling);
    t.Method("fallDown", &FallingSpike::fallDown).Method("Die", &FallingSpike::Die);
}

void FallingSpike::Start() {
    EnemyAI::Start();
    animator = engine::HandleOf(GetComponent<engine::Animator>());
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    if (!animator)
        engine::Log::Error(ToString() + ": no Animator for \"hasFallen\"; the landed look is skipped");
    if (!audioSource)
        engine::Log::Error(ToString() + ": no AudioSource for the landing sound; it is skipped");
}

void FallingSpike::fallDown() {
    if (!isDead) movement = ObjectMovement::sliding;
}

void FallingSpike::Update() {
    ObjectPhysics::Update();
    // Leaves deadly and the events alone while a knocked-away spike flies off.
    if (isDead) return;
    const bool moving = movement != ObjectMovement::still;
    const bool falling = moving && velocity.y != 0.0f;
    if (!falling && wasFalling) onStopFalling.Invoke();
    if (falling && !wasFalling) onStartFalling.Invoke();
    // Landed means standing on the ground, not merely at rest: a spike just let go has no speed yet and
    // must still hurt.
    if (moving && objectState == ObjectState::grounded) {
        deadly = false;
        // wasFalling still holds the previous frame's value here, so the look and sound are not
        // repeated while the spike lies at rest. It is therefore updated last.
        if (wasFalling) {
            if (engine::Animator* anim = animator.get()) anim->SetBool("hasFallen", true);
            if (engine::AudioSource* source = audioSource.get()) source->Play();
        }
    } else {
        deadly = true;
    }
    wasFalling = falling;
}

void FallingSpike::hitByPlayer(engine::GameObject& player) {
    PimboMovement* movement = player.GetComponent<PimboMovement>();
    if (!movement) return;
    // Replaces the base sorting by height: the side of contact plays no part, only star power and
    // deadly.
    if (!movement->starPower && deadly) {
        movement->damagePimbo(false);
        return;
    }
    KnockAway(player.transform().position().x > transform().position().x, true);
    StompRules::AddDefeatPoints();
    Die();
}

void FallingSpike::Die() {
    if (isDead) return;
    isDead = true;
    // A spike that fell and landed has raised this event before, so listeners can get it twice.
    onStopFalling.Invoke();
}

}  // namespace game
