/*
 * Alternates between a rest, with velocity and gravity at zero, and a leap that restores the
 * values Start saved. Start must therefore save both before it clears them. A delayed call to Jump
 * begins each leap, and Rest schedules the next one.
 */
#include "game/enemies/LavaBubble.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

void LavaBubble::Reflect(engine::TypeBuilder<LavaBubble>& t) {
    t.Field("jumpInitialDelay", &LavaBubble::jumpInitialDelay)
        .Field("jumpCooldown", &LavaBubble::jumpCooldown);
    t.Method("Jump", &LavaBubble::Jump);
}

void LavaBubble::Start() {
    initialPositionY = transform().position().y;
    jumpVelocity = velocity.y;
    gravityInternal = gravity;
    velocity = engine::Vector2::zero();
    gravity = 0.0f;
    spriteRenderer = engine::HandleOf(GetComponent<engine::SpriteRenderer>());
    if (!spriteRenderer) engine::Log::Error(ToString() + ": no SpriteRenderer to turn on the way down");
    // Awake at once: the body's set-up without the enemy's dormancy.
    ObjectPhysics::Start();
    Invoke("Jump", jumpInitialDelay);
}

void LavaBubble::Jump() {
    // A knocked-away bubble returns here without a new delayed call, which ends the chain of
    // leaps.
    if (isJumping || objectState == ObjectState::knockedAway) return;
    startJumpTime = engine().time().time();
    isJumping = true;
    velocity.y = jumpVelocity;
    gravity = gravityInternal;
}

void LavaBubble::Update() {
    ObjectPhysics::Update();
    if (objectState == ObjectState::knockedAway) return;
    if (engine::SpriteRenderer* renderer = spriteRenderer.get()) renderer->flipY = velocity.y < 0.0f;
    // The velocity test keeps a new leap alive: it begins at the start height, so the height test
    // alone would end it at once.
    if (isJumping && velocity.y <= 0.0f && transform().position().y <= initialPositionY) Rest();
}

void LavaBubble::Rest() {
    isJumping = false;
    engine::Vector3 at = transform().position();
    at.y = initialPositionY;
    SetPosition(at);
    velocity = engine::Vector2::zero();
    gravity = 0.0f;
    Invoke("Jump", jumpCooldown);
}

}  // namespace game
