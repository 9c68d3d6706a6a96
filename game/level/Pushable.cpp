/*
 * Lets a player inside the sensor drive the physics body on this object or a parent sideways.
 * Entering stores a handle to the player, Update then decides each frame whether the body is being
 * pushed, and leaving or StopPushing clears the link and stops the body. Player and body are held
 * as handles and resolved before use, so one that has gone reads as null.
 */
#include "game/level/Pushable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/physics/ObjectPhysics.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void Pushable::Reflect(engine::TypeBuilder<Pushable>& t) {
    t.Field("pushSpeed", &Pushable::pushSpeed);
    t.Method("StopPushing", &Pushable::StopPushing);
}

void Pushable::Start() {
    physics = engine::HandleOf(GetComponentInParent<ObjectPhysics>());
    if (!physics)
        engine::Log::Error(ToString() + ": no ObjectPhysics on this object or a parent; nothing is pushed");
}

void Pushable::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& go = other.gameObject();
    engine::Log::Info("something entered: " + go.name());
    if (!go.CompareTag("Player")) return;
    engine::Log::Info("Start pushing!");
    PimboMovement* player = go.GetComponent<PimboMovement>();
    if (!player) {
        engine::Log::Warning(ToString() + ": " + go.name() +
                             " is tagged Player but has no PimboMovement; ignored");
        return;
    }
    playerScript = engine::HandleOf(player);
    hasPlayer_ = true;
}

void Pushable::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PimboMovement* player = playerScript.get();
    if (!player) return;
    player->pushing = false;
    player->pushingObject.reset();
    playerScript.reset();
    // Cleared with the handle so that Update does not take this normal exit for a player that
    // vanished.
    hasPlayer_ = false;
    StopBody();
}

void Pushable::StopPushing() {
    engine::Log::Info("stop pushing");
    StopBody();
    if (PimboMovement* player = playerScript.get()) {
        player->pushing = false;
        player->pushingObject.reset();
        playerScript.reset();
    }
    hasPlayer_ = false;
}

void Pushable::StopBody() const {
    if (ObjectPhysics* body = physics.get()) body->velocity.x = 0.0f;
}

void Pushable::Update() {
    PimboMovement* p = playerScript.get();
    if (!p) {
        // The player form went (a form change or a death) without an exit: the body must not slide on.
        if (hasPlayer_) StopBody();
        hasPlayer_ = false;
        return;
    }
    ObjectPhysics* body = physics.get();
    const auto* rb = p->GetComponent<engine::Rigidbody2D>();
    if (!body || !rb) return;
    const float px = p->transform().position().x;
    const float x = transform().position().x;
    const float vx = rb->velocity().x;
    // A push needs the player on one side, input towards the body and no movement away from it.
    // With the player at x 3, the sensor at 4, input 1 and velocity 0, right is true; equal x
    // positions give neither side.
    const bool right = px < x && p->moveInput.x > 0.0f && vx >= 0.0f;
    const bool left = px > x && p->moveInput.x < 0.0f && vx <= 0.0f;
    if (!right && !left) {
        body->velocity.x = 0.0f;
        p->pushing = false;
        p->pushingObject.reset();
        return;
    }
    // Direction travels in movingLeft, while velocity.x gets the same pushSpeed both ways.
    body->movingLeft = left;
    body->velocity.x = pushSpeed;
    // right and left cannot both hold, so here a false right means a push to the left.
    if (p->facingRight != right) p->Flip();
    p->pushing = true;
    p->pushingObject = engine::HandleOf(body);
    p->pushingSpeed = pushSpeed;
}

}  // namespace game
