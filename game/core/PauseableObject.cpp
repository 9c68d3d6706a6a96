/*
 * Freezes, releases or drops one level object by changing its physics movement and its animations.
 * Start looks up the parts on the same object and registers with the GameManager, and OnDestroy
 * takes it off the registry again. Pause stores the movement that Resume puts back. Handles may be
 * empty, and each operation skips the parts that are missing.
 */
#include "game/core/PauseableObject.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/core/GameManager.hpp"
#include "game/level/AnimatedSprite.hpp"

namespace game {

void PauseableObject::Reflect(engine::TypeBuilder<PauseableObject>& t) {
    t.Field("dontPauseObjectAnimator", &PauseableObject::dontPauseObjectAnimator);
    t.Field("resumeObjectAnimator", &PauseableObject::resumeObjectAnimator);
    t.Method("Pause", &PauseableObject::Pause);
    t.Method("Resume", &PauseableObject::Resume);
    t.Method("FallStraightDown", &PauseableObject::FallStraightDown);
}

void PauseableObject::Start() {
    animator = HandleOf(GetComponent<engine::Animator>());
    animatedSprite = HandleOf(GetComponent<AnimatedSprite>());
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Error("GameManager.Instance is null!");
        return;
    }
    manager->RegisterPauseableObject(this);
    registered_ = true;
    objectPhysics = HandleOf(GetComponent<ObjectPhysics>());
    if (!objectPhysics)
        engine::Log::Error("PauseableObject on '" + gameObject().name() +
                           "': required ObjectPhysics is missing; it is not frozen or dropped");
}

void PauseableObject::OnDestroy() {
    // Only an object that did register has an entry to remove, and the manager may already be gone
    // by then.
    if (!registered_) return;
    if (GameManager* manager = GameManager::Instance()) manager->UnregisterPauseableObject(this);
}

void PauseableObject::Pause() {
    if (ObjectPhysics* body = objectPhysics.get()) {
        // Saved before the overwrite, since Resume has no other record of how the object was
        // moving.
        oldMovement = body->movement;
        body->movement = ObjectPhysics::ObjectMovement::still;
    }
    if (!dontPauseObjectAnimator) SetAnimationRunning(false);
}

void PauseableObject::Resume() {
    if (ObjectPhysics* body = objectPhysics.get()) body->movement = oldMovement;
    if (!resumeObjectAnimator) SetAnimationRunning(true);
}

void PauseableObject::FallStraightDown() {
    ObjectPhysics* body = objectPhysics.get();
    if (!body) return;
    body->velocity = {0.0f, 0.0f};
    // A mask of 0 holds no layers, so no floor or wall can match it. Setting the movement to
    // sliding below also ends a freeze made by Pause.
    body->floorMask = engine::LayerMask(0);
    body->wallMask = engine::LayerMask(0);
    body->movement = ObjectPhysics::ObjectMovement::sliding;
}

void PauseableObject::SetAnimationRunning(bool running) {
    // The animator is switched off as a whole, while AnimatedSprite has its own pause and resume
    // calls; an object may carry either, both or neither.
    if (engine::Animator* a = animator.get()) a->SetEnabled(running);
    if (AnimatedSprite* frames = animatedSprite.get()) {
        if (running)
            frames->ResumeAnimation();
        else
            frames->PauseAnimation();
    }
}

}  // namespace game
