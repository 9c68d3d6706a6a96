/*
 * Start takes control away and launches the body, FixedUpdate watches for the ground, and Land
 * restores the upright pose, re-enables PimboMovement and destroys the component. One instance
 * therefore serves one tumble, and a further slip needs a new component.
 */
#include "game/player/PimboSlip.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Quaternion.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void PimboSlip::Reflect(engine::TypeBuilder<PimboSlip>&) {}

void PimboSlip::Start() {
    rb = engine::HandleOf(GetComponent<engine::Rigidbody2D>());
    animator = engine::HandleOf(GetComponent<engine::Animator>());
    pimboMovement = engine::HandleOf(GetComponent<PimboMovement>());
    engine::Rigidbody2D* body = rb.get();
    PimboMovement* player = pimboMovement.get();
    if (!body || !player) {
        engine::Log::Error(ToString() + ": needs a Rigidbody2D and a PimboMovement on its object; no tumble");
        engine().Destroy(*this);
        return;
    }
    player->SetEnabled(false);
    body->SetFreezeRotation(false);
    // Standing still counts as rightward. A body moving at x = -3 gets torque -100 and velocity
    // (-5, 15).
    const bool rightward = body->velocity().x >= 0.0f;
    body->AddTorque(rightward ? kTorque : -kTorque);
    body->SetVelocity(engine::Vector2(rightward ? kLaunch.x : -kLaunch.x, kLaunch.y));
    body->SetGravityScale(player->fallgravity);
    // The braking drag of the last ground step would stop the tumble at once.
    body->SetDrag(0.0f);
    if (engine::Animator* anim = animator.get()) {
        anim->SetBool("onGround", false);
        anim->SetTrigger("slip");
    }
}

void PimboSlip::FixedUpdate() {
    PimboMovement* player = pimboMovement.get();
    engine::Rigidbody2D* body = rb.get();
    if (!player || !body) return;
    // The ground check can still succeed right after take-off, while the launch speed of 15 points
    // up. Without the speed test the tumble could end before it leaves the floor.
    if (player->CheckGround() && body->velocity().y <= 0.0f) Land();
}

void PimboSlip::Land() {
    engine::Rigidbody2D* body = rb.get();
    body->SetFreezeRotation(true);
    body->SetAngularVelocity(0.0f);
    transform().SetRotation(engine::Quaternion());
    body->SetVelocity(engine::Vector2());
    if (engine::Animator* anim = animator.get()) anim->SetBool("onGround", true);
    // No null check is needed here or on the body, because FixedUpdate tested both handles just
    // before calling Land.
    pimboMovement->SetEnabled(true);
    engine().Destroy(*this);
}

}  // namespace game
