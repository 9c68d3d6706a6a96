/*
 * Takes a platform through shaking, falling and coming back. Update detects a rider by counting
 * children and adds up the time; at dropTime it starts the Drop coroutine, which lets the body
 * fall and then starts Regenerate to put it back. The flags isDropping and isRegenerating keep
 * Update from starting a second fall while a cycle is running.
 */
#include "game/level/DonutBlock.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

void DonutBlock::Reflect(engine::TypeBuilder<DonutBlock>& t) {
    t.Field("dropTime", &DonutBlock::dropTime)
        .Field("regenerateTime", &DonutBlock::regenerateTime)
        .Field("fallSpeed", &DonutBlock::fallSpeed)
        .Field("normalSprite", &DonutBlock::normalSprite)
        .Field("droppedSprite", &DonutBlock::droppedSprite)
        .Field("isPlayerOn", &DonutBlock::isPlayerOn)
        .Field("isDropping", &DonutBlock::isDropping)
        .Field("isRegenerating", &DonutBlock::isRegenerating)
        .Field("timeOnBlock", &DonutBlock::timeOnBlock)
        .Field("initialPosition", &DonutBlock::initialPosition);
    t.Method("OnDestruction", &DonutBlock::OnDestruction);
}

void DonutBlock::Start() {
    initialPosition = transform().position();
    if (transform().childCount() > 0)
        spriteRenderer =
            engine::HandleOf(transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>());
    rb = engine::HandleOf(GetComponent<engine::Rigidbody2D>());
    animator = engine::HandleOf(GetComponent<engine::Animator>());
    if (!spriteRenderer)
        engine::Log::Error(ToString() + ": its first child has no SpriteRenderer; the look stays");
    if (!rb) engine::Log::Error(ToString() + ": no Rigidbody2D; the block cannot fall");
    if (!animator) engine::Log::Error(ToString() + ": no Animator for the shake; it is skipped");
    SetShaking(false);
    // Kinematic keeps the block hanging in place until Drop makes it Dynamic.
    if (engine::Rigidbody2D* body = rb.get()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

void DonutBlock::Update() {
    // The first child is the block's own sprite, so only a count above one means a rider.
    isPlayerOn = transform().childCount() > 1;
    if (!isPlayerOn) {
        // Stepping off before the fall resets the look and the clock, so short visits do not add
        // up. The clock is reset only here, with the block empty and at rest.
        if (!isDropping && !isRegenerating) {
            SetShaking(false);
            Show(normalSprite);
            timeOnBlock = 0.0f;
        }
        return;
    }
    SetShaking(true);
    Show(droppedSprite);
    timeOnBlock += engine().time().deltaTime();
    if (timeOnBlock >= dropTime && !isDropping && !isRegenerating && rb) {
        isDropping = true;
        StartCoroutine(Drop());
    }
}

void DonutBlock::OnDestruction() {
    engine::Log::Info("It works!");
}

engine::Routine DonutBlock::Drop() {
    SetShaking(false);
    if (engine::Rigidbody2D* body = rb.get()) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetVelocity({0.0f, -fallSpeed});
    }
    // dropTime is both the wait before the fall and its length. With the defaults the block shakes
    // for 3 seconds, falls for 3 and waits 3 more, so it is back about 9 seconds after it was
    // stepped on.
    co_await engine::Wait::Seconds(dropTime);
    isPlayerOn = false;
    isDropping = false;
    isRegenerating = true;
    if (engine::Rigidbody2D* body = rb.get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
    Show(normalSprite);
    StartCoroutine(Regenerate());
}

engine::Routine DonutBlock::Regenerate() {
    co_await engine::Wait::Seconds(regenerateTime);
    // No wait separates the steps from here on, so Update does not see the flag cleared with the
    // block still out of place.
    isRegenerating = false;
    transform().SetPosition(initialPosition);
    if (engine::Rigidbody2D* body = rb.get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
}

void DonutBlock::Show(const std::shared_ptr<const engine::Sprite>& look) {
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) sprite->sprite = look;
}

void DonutBlock::SetShaking(bool on) {
    if (engine::Animator* anim = animator.get()) anim->SetEnabled(on);
}

}  // namespace game
