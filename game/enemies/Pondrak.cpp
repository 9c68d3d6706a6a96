/*
 * Drives the crusher as a loop in which PondrakFall, Land, PondrakRise and Update hand over to one
 * another, the two pauses being Invoke calls by name. isFalling and isRising mark the phase, so a
 * landing or a height check acts once per cycle. The loop turns gravity on for the fall alone,
 * from the value Start saved in internalGravity.
 */
#include "game/enemies/Pondrak.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Transform.hpp"

namespace game {

void Pondrak::Reflect(engine::TypeBuilder<Pondrak>& t) {
    t.Field("initialDelay", &Pondrak::initialDelay)
        .Field("waitAtTopTime", &Pondrak::waitAtTopTime)
        .Field("startFallSpeed", &Pondrak::startFallSpeed)
        .Field("waitAtBottomTime", &Pondrak::waitAtBottomTime)
        .Field("riseSpeed", &Pondrak::riseSpeed)
        .Field("activateDistance", &Pondrak::activateDistance);
    t.Method("PondrakFall", &Pondrak::PondrakFall).Method("PondrakRise", &Pondrak::PondrakRise);
}

void Pondrak::Start() {
    EnemyAI::Start();
    topY = transform().position().y;
    internalGravity = gravity;
    gravity = 0.0f;
    audioSource = engine::HandleOf(GetComponent<engine::AudioSource>());
    // Runs while the crusher sleeps too; it moves once it has been seen.
    Invoke("PondrakFall", initialDelay);
}

void Pondrak::PondrakFall() {
    // A knocked-away crusher keeps its fling; a pending call must not bring it back.
    if (objectState == ObjectState::knockedAway) return;
    isFalling = true;
    velocity.y = startFallSpeed;
    gravity = internalGravity;
}

void Pondrak::Land(engine::GameObject& other) {
    ObjectPhysics::Land(other);
    if (!isFalling) return;
    isFalling = false;
    velocity.y = 0.0f;
    gravity = 0.0f;
    if (engine::AudioSource* source = audioSource.get()) source->Play();
    Invoke("PondrakRise", waitAtBottomTime);
}

// The state is set to falling although the body goes up; isRising, not objectState, marks the
// climb.
void Pondrak::PondrakRise() {
    if (objectState == ObjectState::knockedAway) return;
    objectState = ObjectState::falling;
    isRising = true;
    velocity.y = riseSpeed;
    gravity = 0.0f;
}

void Pondrak::Update() {
    ObjectPhysics::Update();
    // Reaching or passing topY ends the rise, so a frame step from 4.9 to 5.1 still stops at a
    // topY of 5.
    if (!isRising || transform().position().y < topY) return;
    isRising = false;
    velocity.y = 0.0f;
    gravity = 0.0f;
    Invoke("PondrakFall", waitAtTopTime);
}

}  // namespace game
