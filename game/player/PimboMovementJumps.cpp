/*
 * Carries out jumps, wall slides and swimming, and reacts to collisions and triggers. A jump
 * clears the vertical speed, adds an impulse, drops onGround, uses up jumpTimer and sets airtimer,
 * the deadline up to which RisingPhase allows a held rise. Wall code relies on facingRight
 * pointing at the wall during a slide. Water triggers switch the swimming flag, which changes how
 * jumping, gravity and ground pounds behave elsewhere in the class.
 */
#include "game/player/PimboMovement.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace game {

using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------------------------------------------------
// Jumps

void PimboMovement::Jump(float jumpMultiplier, bool forceWalkJumpSpeed) {
    Vector2 v = Velocity();
    // Clearing the fall speed first makes the impulse give the same height whether the character
    // was standing or falling.
    v.y = 0.0f;
    SetVelocity(v);
    const bool moving = forceWalkJumpSpeed || std::fabs(v.x) > walkJumpSpeedRequired;
    float impulse = moving ? walkJumpSpeed : jumpSpeed;
    if (swimming) impulse *= 0.5f;
    AddImpulse(Vector2(0.0f, impulse * jumpMultiplier));
    // CheckGround keeps a rising character airborne only if this is already false.
    onGround = false;
    jumpTimer = 0.0f;
    // The multiplier scales the hold time along with the impulse: 0.75 with an airtime of 0.4
    // allows 0.3 seconds of held rise.
    airtimer = Now() + jumpMultiplier * (moving ? walkJumpAirtime : airtime);
}

void PimboMovement::SpinJump() {
    PlayOnce(spinJumpSound);
    Vector2 v = Velocity();
    v.y = 0.0f;
    SetVelocity(v);
    // Slightly stronger than a standing jump but with a shorter hold, and independent of running
    // speed. The spinning flag set below also keeps DecideWallSlide from starting a slide.
    AddImpulse(Vector2(0.0f, jumpSpeed * 1.1f));
    onGround = false;
    jumpTimer = 0.0f;
    spinning = true;
    airtimer = Now() + airtime * 0.6f;
}

void PimboMovement::SpinJumpBounce(engine::GameObject& enemy) {
    engine::Log::Info("bouncing off");
    PlayOnce(spinJumpBounceSound);
    if (const engine::Collider2D* collider = enemy.GetComponentInChildren<engine::Collider2D>()) {
        const Vector2 at = collider->ClosestPoint(transform().position());
        Spawn(spinBounceEffect, Vector3(at.x, at.y, 0.0f));
    }
    // The forced walking strength makes the bounce equal at any speed. Jump leaves spinning alone,
    // so the spin carries on. An enemy without a collider merely loses the effect.
    Jump(1.0f, true);
}

void PimboMovement::SpinJumpPoof(engine::GameObject& enemy) {
    PlayOnce(spinJumpPoofSound);
    if (const engine::Collider2D* collider = enemy.GetComponentInChildren<engine::Collider2D>()) {
        const Vector2 at = collider->ClosestPoint(transform().position());
        Spawn(spinPoofEffect, Vector3(at.x, at.y, 0.0f));
    }
    // Destroyed only after its collider has supplied the position for the effect.
    engine().Destroy(enemy);
    Jump(1.0f, true);
}

// ---------------------------------------------------------------------------------------------------------
// Walls

bool PimboMovement::CheckWall(bool right) {
    if (!canWallJump || onGround || swimming) return false;
    if (carrying && !canWallJumpWhenHoldingObject) return false;
    engine::BoxCollider2D* box = boxCollider();
    if (!box) return false;
    // The reach comes from the box height, so height 2 gives 1.03 from the centre. Changing the
    // crouch collider therefore changes it as well.
    const float length = box->bounds().height / 2.0f + 0.03f;
    const Vector2 side = right ? Vector2(1.0f, 0.0f) : Vector2(-1.0f, 0.0f);
    return static_cast<bool>(CastRay(transform().position(), side, length, groundLayer));
}

void PimboMovement::DecideWallSlide() {
    // A slide starts only while falling with the stick held sideways. Once started it also
    // survives a neutral stick, and the wall is then looked for on the side the character faces.
    if ((direction.x != 0.0f || wallSliding) && Velocity().y < 0.0f) {
        const bool side = wallSliding ? facingRight : direction.x > 0.0f;
        if (CheckWall(side) && !pushing && !spinning) {
            // Turns the character to the wall, because HoldWallSlide and WallJump take the wall's
            // side from facingRight.
            if (!wallSliding && facingRight != side) Flip();
            wallSliding = true;
            return;
        }
    }
    wallSliding = false;
}

void PimboMovement::WallJump() {
    spinning = false;
    Jump(0.75f, true);
    // During a slide this pushes away from the wall. The direction must be read before Flip turns
    // the character round.
    AddImpulse(Vector2(facingRight ? -jumpSpeed : jumpSpeed, 0.0f));
    Flip();
}

void PimboMovement::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !groundLayer.Contains(collision.gameObject->layer())) return;
    float push = 0.0f;
    for (const engine::ContactPoint2D& contact : collision.contacts) {
        // Adds up the vertical part of each contact's impulse, with the tangent taken as the
        // normal turned by 90 degrees. A ceiling normal of (0, -1) with impulse 3 adds -3, a floor
        // adds +3.
        push += contact.normal.y * contact.normalImpulse - contact.normal.x * contact.tangentImpulse;
    }
    // A push downward means the head hit something.
    if (push < 0.0f) PlayOnce(bonkSound, 0.5f);
}

void PimboMovement::OnCollisionStay2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Damaging")) damagePimbo(false);
}

// ---------------------------------------------------------------------------------------------------------
// Water

bool PimboMovement::IsWater(const engine::Collider2D& other) const {
    return other.gameObject().layer() == engine().layers().NameToLayer("Water");
}

void PimboMovement::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("AnimationYeah")) PlayYeahAnimation();
    if (IsWater(other)) EnterWater();
    DamageContacts(other);
}

void PimboMovement::OnTriggerStay2D(engine::Collider2D& other) {
    DamageContacts(other);
    // EnterWater can't cancel a pound that is still spinning, so such a pound goes on under water
    // and is timed here on each stay call.
    if (IsWater(other) && groundPounding) TimeGroundPoundInWater();
}

void PimboMovement::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsWater(other)) LeaveWater();
}

void PimboMovement::DamageContacts(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Damaging")) damagePimbo(false);
    if (other.gameObject().CompareTag("Deadly")) toDead();
}

void PimboMovement::EnterWater() {
    spinning = false;
    swimming = true;
    waterGroundPoundStartTime = 0.0f;
    SetAnimTrigger("enterWater");
    if (groundPounding) {
        // swimming is already true, so the cancel raises the enterWater trigger again after ending
        // the drop animation.
        CancelGroundPound();
        groundPoundInWater = false;
    }
}

bool PimboMovement::StillInWater() const {
    const int water = engine().layers().NameToLayer("Water");
    const Vector2 centre = transform().position();
    for (const engine::Collider2D* collider :
         engine().Module<engine::PhysicsWorld>().OverlapCircleAll(centre, 0.1f, engine::LayerMask::All())) {
        if (collider && collider->gameObject().layer() == water) return true;
    }
    return false;
}

void PimboMovement::LeaveWater() {
    // Water may consist of several overlapping colliders, and leaving one of them must not end the
    // swim while the centre is still inside another.
    if (StillInWater()) return;
    // Cleared before any cancel below, because CancelGroundPound would otherwise trigger the
    // enterWater animation on the way out.
    swimming = false;
    SetAnimTrigger("exitWater");
    groundPoundInWater = false;
    waterGroundPoundStartTime = 0.0f;
    // Only a character moving upwards gets the extra hop; one that sinks or drifts out just starts
    // falling.
    if (Velocity().y > 0.0f) {
        if (groundPounding) {
            CancelGroundPound();
        } else {
            JumpOutOfWater();
        }
    } else if (groundPounding) {
        CancelGroundPound();
    }
}

void PimboMovement::Swim() {
    if (groundPounding) return;
    onGround = false;
    // The vertical speed isn't reset, so quick strokes add up until ApplyVerticalCaps stops them
    // at twice swimTerminalVelocity.
    AddImpulse(Vector2(0.0f, swimForce));
    SetAnimTrigger("swim");
    jumpTimer = 0.0f;
}

void PimboMovement::JumpOutOfWater() {
    Vector2 v = Velocity();
    v.y = 0.0f;
    SetVelocity(v);
    AddImpulse(Vector2(0.0f, jumpSpeed * 0.75f));
    jumpTimer = 0.0f;
    airtimer = Now() + airtime;
    Spawn(waterSplash, transform().position());
}

engine::Routine PimboMovement::BreathBubbles() {
    while (true) {
        // The wait comes first and runs on dry land too, so the first bubble after a dive appears
        // at the next tick, not at once.
        co_await engine::Wait::Seconds(bubbleSpawnDelay);
        if (swimming && bubble) Spawn(bubble, transform().position());
    }
}

}  // namespace game
