/*
 * Handles crouching, crawling and the ground pound. A pound hovers in a spin, falls when the
 * delayed GroundPoundFall arrives, lands through HandleGround and ends with the delayed
 * FinishGroundPoundLand. CancelGroundPound ends only the later phases, while StopGroundPound also
 * breaks off the spin. Crouching swaps the collider's size and offset, and crawling builds on the
 * crouch state set just before it.
 */
#include "game/player/PimboMovement.hpp"

#include <cmath>

#include "engine/physics/BoxCollider2D.hpp"
#include "game/level/IGroundPoundable.hpp"

namespace game {

using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------------------------------------------------
// Crouch and crawl

void PimboMovement::UpdateCrouch() {
    // In the air the crouch is normally left as it was, so a crouched jump stays crouched even
    // after the button is released. Carrying something or pounding forces the character upright.
    const bool standUpInAir = carrying || groundPounding;
    if (crouchPressed && canCrouch) {
        if (onGround && !carrying && !swimming) {
            CrouchDown();
        } else if (standUpInAir) {
            StandUp();
        }
    } else if (onGround || standUpInAir) {
        StandUp();
    }
}

void PimboMovement::CrouchDown() {
    SetAnimBool("isCrouching", true);
    inCrouchState = true;
    if (engine::BoxCollider2D* box = boxCollider()) {
        // Size and offset belong together; StandUp has to restore both.
        box->SetSize(Vector2(box->size().x, crouchColHeight));
        box->SetOffset(Vector2(box->offset().x, crouchColOffset));
    }
}

void PimboMovement::StandUp() {
    SetAnimBool("isCrouching", false);
    inCrouchState = false;
    if (engine::BoxCollider2D* box = boxCollider()) {
        box->SetSize(Vector2(box->size().x, colliderY));
        box->SetOffset(Vector2(box->offset().x, collideroffsetY));
    }
}

void PimboMovement::UpdateCrawl(float horizontal) {
    // A crawl starts only from near standstill, but the old isCrawling value keeps it going once
    // it moves faster than 0.05.
    isCrawling = inCrouchState && onGround && !carrying && !swimming && !groundPounding &&
                 powerupState == PowerupState::small && canCrawl && std::fabs(horizontal) > 0.5f &&
                 (std::fabs(Velocity().x) < 0.05f || isCrawling);
}

// ---------------------------------------------------------------------------------------------------------
// Ground pound

void PimboMovement::GroundPound() {
    spinning = false;
    groundPounding = true;
    groundPoundRotating = true;
    SetVelocity(Vector2::zero());
    SetAnimBool("isDropping", true);
    SetAnimBool("cancelDropping", false);
    PlayOnce(groundPoundSound);
    // The string must match the method's name, and StopGroundPound uses the same one to cancel the
    // call.
    Invoke("GroundPoundFall", groundPoundSpinTime);
}

void PimboMovement::GroundPoundFall() {
    // A delayed call that arrives after the pound has ended must not throw the character down.
    if (!groundPounding) return;
    groundPoundRotating = false;
    Vector2 v = Velocity();
    v.y = -1.5f * jumpSpeed;
    SetVelocity(v);
}

void PimboMovement::CancelGroundPound() {
    // Refuses during the spin, while the delayed fall is still pending.
    if (!groundPounding || groundPoundRotating) return;
    groundPounding = false;
    groundPoundRotating = false;
    // Left set, this would let FixedUpdate start a new pound on the next airborne step.
    crouchPressedInAir = false;
    groundPoundInWater = false;
    waterGroundPoundStartTime = 0.0f;
    SetGravityScale(fallgravity);
    SetAnimBool("cancelDropping", true);
    SetAnimBool("isDropping", false);
    if (swimming) SetAnimTrigger("enterWater");
}

void PimboMovement::GroundPoundLand(engine::GameObject& hitObject) {
    groundPoundRotating = false;
    // groundPounding stays true as well until FinishGroundPoundLand, so for 0.25 seconds buffered
    // jumps and driving are blocked.
    groundPoundLanded = true;
    groundPoundInWater = false;
    waterGroundPoundStartTime = 0.0f;
    PlayOnce(groundPoundLandSound);
    if (IGroundPoundable* target = hitObject.GetComponent<IGroundPoundable>()) target->OnGroundPound(*this);
    const Vector3 position = transform().position();
    // Half the standing height below the centre puts the effect at the feet: colliderY 2 means 1
    // unit down.
    Spawn(groundPoundParticles, Vector3(position.x, position.y - colliderY / 2.0f, position.z));
    SetAnimBool("isDropping", false);
    SetAnimBool("cancelDropping", false);
    Invoke("FinishGroundPoundLand", 0.25f);
}

void PimboMovement::FinishGroundPoundLand() {
    groundPounding = false;
    groundPoundLanded = false;
    if (swimming) SetAnimTrigger("enterWater");
}

void PimboMovement::StopGroundPound() {
    // Without this, the old call could cut short the spin of a pound started soon afterwards.
    CancelInvoke("GroundPoundFall");
    groundPounding = false;
    groundPoundRotating = false;
    groundPoundInWater = false;
    waterGroundPoundStartTime = 0.0f;
    SetAnimBool("isDropping", false);
    SetVelocity(Vector2::zero());
    SetGravityScale(riseGravity);
    crouchPressedInAir = false;
    spinPressed = false;
}

void PimboMovement::TimeGroundPoundInWater() {
    // The first call only starts the clock; later ones compare against it. Time spent spinning
    // counts, but the cancel waits until the spin is over.
    if (!groundPoundInWater) {
        groundPoundInWater = true;
        waterGroundPoundStartTime = Now();
    }
    if (!groundPoundRotating && Now() - waterGroundPoundStartTime > waterGroundPoundDuration)
        CancelGroundPound();
}

}  // namespace game
