/*
 * Runs the character's physics step and the ground side of its movement. FixedUpdate drives first,
 * using the ground state left by the previous step, then spends a buffered jump or starts a pound.
 * After that it probes the floor and either settles the character on it or releases it from a
 * platform. Ceiling corners and wall slides follow, and gravity and drag come last because they
 * depend on the flags set before them. The steps talk through shared members such as onGround,
 * floorAngle, wallSliding and groundPounding, so their order matters.
 */
#include "game/player/PimboMovement.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/CameraFollow.hpp"
#include "game/level/ConveyorBelt.hpp"
#include "game/level/MovingPlatform.hpp"
#include "game/level/Slope.hpp"
#include "game/player/PimboAbility.hpp"

namespace game {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

// Drag for a grounded character that is nearly at rest without being driven; it is large enough to
// stop the body almost at once.
constexpr float kHugeDrag = 1e8f;

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The physics step

void PimboMovement::FixedUpdate() {
    if (frozen) return;
    if (!RequiredReferencesPresent()) return;
    // This runs before CheckGround, so onGround and floorAngle still describe the previous step
    // here.
    MoveCharacter(direction.x);
    const bool wallProbe = direction.x != 0.0f && CheckWall(direction.x > 0.0f);
    // jumpTimer is a deadline: a jump asked for slightly too early still fires if the character
    // becomes able to jump before it passes. Jump, SpinJump and Swim reset it to zero, so one
    // request gives one jump.
    if (Now() < jumpTimer && (onGround || swimming || wallSliding || wallProbe) && !JumpBlocked() &&
        !groundPoundLanded) {
        StartBufferedJump(wallProbe);
    }
    // A pound in its falling phase can be called off by pushing up. During the opening spin it
    // can't, and CancelGroundPound checks that again itself.
    if (groundPounding && !groundPoundRotating && direction.y > 0.0f) CancelGroundPound();
    if (canGroundPound && !onGround && crouchPressedInAir && !groundPounding && !wallSliding) GroundPound();

    StepStart start;
    // Must be read before CheckGround, which overwrites onGround. HandleGround needs the old value
    // to tell a landing from walking on.
    start.wasOnGround = onGround;
    const engine::RaycastHit2D hit = CheckGround();
    start.wasOnPlatform = onMovingPlatform;
    if (onGround && hit) {
        HandleGround(hit, start);
    } else {
        // The flag is cleared only afterwards, because TransferMovingPlatformMomentum does nothing
        // once onMovingPlatform is false.
        LeavePlatform(start);
        onMovingPlatform = false;
    }
    if (Velocity().y > 0.0f && doCornerCorrection) CornerCorrection();
    DecideWallSlide();
    SetAnimBool("isWallSliding", wallSliding);
    SetAnimBool("isSpinning", spinning);
    SetAnimBool("isLookingUp", isLookingUp);
    LookUp();
    // Comes last so that gravity and drag match the ground, slide and pound state decided in this
    // step.
    ModifyPhysics();
}

bool PimboMovement::JumpBlocked() const {
    // Empty entries in the list are skipped, and a single blocking ability is enough to hold back
    // the jump.
    for (const auto& ability : abilities) {
        if (const PimboAbility* a = ability.get(); a && a->isBlockingJump) return true;
    }
    return false;
}

// A swimmer strokes unless pounding; otherwise a wall jump beats a spin jump, which beats a plain jump.
void PimboMovement::StartBufferedJump(bool wallProbe) {
    if (swimming && !groundPounding) {
        PlayOnce(swimSound);
        Swim();
    } else if (wallProbe || wallSliding) {
        PlayOwnClip();
        WallJump();
    } else if (spinJumpQueued) {
        // No PlayOwnClip here, since SpinJump plays its own sound.
        SpinJump();
    } else {
        PlayOwnClip();
        Jump(1.0f, false);
    }
}

// Unit vector along the floor, so driving up a slope pushes parallel to it: 30 degrees gives about
// (0.87, 0.5). In the air floorAngle still holds the last floor's value, hence the separate
// horizontal answer.
Vector2 PimboMovement::GroundDirection() const {
    if (!onGround) return Vector2(1.0f, 0.0f);
    const float radians = floorAngle * Mathf::Deg2Rad;
    return Vector2(std::cos(radians), std::sin(radians));
}

// ---------------------------------------------------------------------------------------------------------
// Horizontal movement

void PimboMovement::MoveCharacter(float horizontal) {
    // The crouch state must be settled first, because UpdateCrawl and mayDrive both read it.
    UpdateCrouch();
    UpdateCrawl(horizontal);
    // A grounded crouch blocks driving unless it has become a crawl, while a crouch kept in the
    // air can still steer.
    const bool mayDrive = isCrawling || (!(inCrouchState && onGround) && !groundPounding && !wallSliding);
    const bool turning = changingDirections();
    const float speed = std::fabs(Velocity().x);
    // This latches: a turn begun at 90 percent of maxRunSpeed or more counts as a skid until the
    // turn ends, even as the speed drops. With maxRunSpeed 10, turning at 9.2 sets it and it still
    // holds at 3.
    maxSpeedSkidding = turning && (maxSpeedSkidding || speed >= 0.9f * maxRunSpeed);

    float turnFactor = 1.0f;
    // A skid weakens the turning force to 0.7, a slower ground turn keeps it at 1, and a turn in
    // the air gets 1.5.
    if (turning) turnFactor = onGround ? (maxSpeedSkidding ? 0.7f : 1.0f) : 1.5f;
    float walkCap = maxSpeed;
    if (isCrawling) {
        turnFactor = 2.0f;
        walkCap = maxSpeed / 2.0f;
    }
    if (mayDrive) Drive(horizontal, turnFactor, walkCap);
    HoldWallSlide(horizontal);
    if ((onGround || swimming) && horizontal != 0.0f && !isCapeActive && facingRight != (horizontal > 0.0f))
        Flip();

    Vector2 v = Velocity();
    // A hard cap for running only. Walking is limited inside Drive, which stops pushing above
    // walkCap instead of cutting the speed.
    if (runPressed && std::fabs(v.x) > maxRunSpeed) {
        v.x = Mathf::Sign(v.x) * maxRunSpeed;
        SetVelocity(v);
    }
    ApplyVerticalCaps();
    WriteMoveAnimation();
}

void PimboMovement::Drive(float horizontal, float turnFactor, float walkCap) {
    const Vector2 ground = GroundDirection();
    const float vx = Velocity().x;
    // Running pushes without looking at the speed and relies on the clamp in MoveCharacter.
    // Walking pushes only below walkCap or against the current motion, so a fast character can
    // always be turned round.
    if (runPressed && !swimming && !isCrawling) {
        AddForce(ground * (turnFactor * runSpeed * horizontal));
    } else if (std::fabs(vx) <= walkCap || Mathf::Sign(horizontal) != Mathf::Sign(vx)) {
        AddForce(ground * (turnFactor * moveSpeed * horizontal));
    } else if (onGround) {
        // Over the walking cap on the ground, for example after letting go of run, the character
        // is braked gradually. In the air this branch is skipped and the extra speed stays.
        AddForce(-ground * (slowDownForce * Mathf::Sign(vx)));
    }
}

void PimboMovement::HoldWallSlide(float horizontal) {
    if (!wallSliding) return;
    Vector2 v = Velocity();
    v.x = 0.0f;
    SetVelocity(v);
    // While sliding, facingRight points at the wall. A neutral stick or one held towards the wall
    // renews the deadline; holding away for longer than wallJumpHoldTime lets go. That delay
    // leaves time to press jump after steering away.
    if (horizontal == 0.0f || (horizontal > 0.0f) == facingRight) {
        wallJumpHoldTimer = Now() + wallJumpHoldTime;
    } else if (Now() > wallJumpHoldTimer) {
        wallSliding = false;
    }
}

void PimboMovement::ApplyVerticalCaps() {
    if (onGround) return;
    // The factors build on one base limit: with terminalvelocity 30, a wall slide falls at no more
    // than 10 and a pound at no more than 45. Swimming also caps the rise, at twice its limit.
    float limit = swimming ? swimTerminalVelocity : terminalvelocity;
    if (wallSliding) limit /= 3.0f;
    if (groundPounding) limit *= 1.5f;
    Vector2 v = Velocity();
    const Vector2 before = v;
    if (v.y < -limit) v.y = -limit;
    if (swimming && v.y > 2.0f * limit) v.y = 2.0f * limit;
    if (v.y != before.y) SetVelocity(v);
}

void PimboMovement::WriteMoveAnimation() {
    const float speed = std::fabs(Velocity().x);
    SetAnimFloat("Horizontal", speed * walkAnimatorSpeed);
    SetAnimBool("isRunning", speed > 0.2f);
    if (onGround) {
        if (!inCrouchState && canSkid) SetAnimBool("isSkidding", maxSpeedSkidding);
        SetAnimBool("onGround", true);
    } else {
        SetAnimBool("isSkidding", false);
        SetAnimBool("onGround", false);
    }
    SetAnimBool("isCrawling", isCrawling);
}

// ---------------------------------------------------------------------------------------------------------
// Ground

engine::RaycastHit2D PimboMovement::CheckGround() {
    // Casts two rays down, one either side of the centre, and sets onGround from them. The result
    // is empty whenever the character counts as airborne, even if a ray touched something.
    const Vector3 position = transform().position();
    float length = groundLength;
    float startY = position.y;
    if (inCrouchState) {
        // Starting lower and casting half as far keeps the end of the ray in place: from y 5 with
        // groundLength 1, both stances probe down to 4.
        startY -= groundLength / 2.0f;
        length = groundLength / 2.0f;
    }
    const engine::GameObject* pushed = PushedObject();
    // The object being pushed never counts as floor, so the character can't be lifted onto it by
    // the height snap in HandleGround.
    auto counts = [&](const engine::RaycastHit2D& hit) { return hit && hit.gameObject != pushed; };
    const Vector2 down(0.0f, -1.0f);
    engine::RaycastHit2D right =
        CastRay(Vector2(position.x + raycastSeparation + raycastOffsetX, startY), down, length, groundLayer);
    engine::RaycastHit2D left =
        CastRay(Vector2(position.x + raycastOffsetX - raycastSeparation, startY), down, length, groundLayer);
    if (!counts(right)) right = {};
    if (!counts(left)) left = {};
    if (!left && !right) {
        onGround = false;
        return {};
    }
    // Only a character that isn't rising can land. One already grounded stays so while moving up a
    // slope, but one that is airborne and rising ignores the floor, which is why the jumps clear
    // onGround.
    if (Velocity().y <= 0.01f) {
        onGround = true;
    } else if (!onGround) {
        return {};
    }
    // The higher contact wins, so a character straddling a step stands on its upper edge.
    if (left && right) return right.point.y > left.point.y ? right : left;
    return left ? left : right;
}

// Settles the character on the floor it hit: platform parenting first, then velocity along the
// slope, height, and landing effects. The hit must be a real one, because its gameObject is
// dereferenced at once.
void PimboMovement::HandleGround(const engine::RaycastHit2D& hit, const StepStart& start) {
    engine::GameObject& ground = *hit.gameObject;
    const bool onPlatform = ground.CompareTag("MovingPlatform");
    bool justLanded = false;
    if (onPlatform) {
        // Has to be worked out before the flag is set, or a landing on a platform would never be
        // noticed.
        justLanded = !onMovingPlatform;
        onMovingPlatform = true;
    }
    groundPos = hit.point;
    if (onPlatform) {
        if (transform().parent() != &ground.transform()) transform().SetParent(&ground.transform());
    } else {
        engine::Transform* parent = transform().parent();
        // Momentum goes over before the parent and the flag are cleared, since the transfer reads
        // both.
        if (start.wasOnPlatform && parent && parent->gameObject().CompareTag("MovingPlatform")) {
            TransferMovingPlatformMomentum();
            transform().SetParent(nullptr);
        }
        onMovingPlatform = false;
    }

    float angle = 0.0f;
    if (ground.CompareTag("Slope")) {
        if (const Slope* slope = ground.GetComponent<Slope>()) angle = slope->angle;
    }
    const float radians = angle * Mathf::Deg2Rad;
    const Vector2 along = Vector2(std::cos(radians), std::sin(radians)).normalized();
    // Read after the platform code so that any speed just taken over from a platform is included.
    Vector2 v = Velocity();
    if (start.wasOnGround && angle != floorAngle) {
        // The speed carries over a change of slope.
        const float length = v.x < 0.0f ? -v.magnitude() : v.magnitude();
        // The sign of v.x is kept in the length: walking right at 6 onto a 30 degree slope gives
        // about (5.2, 3.0), and walking left gives (-5.2, -3.0).
        v = along * length;
    }
    // Landing on a slope keeps only the horizontal speed, so a fall isn't turned into a slide: (4,
    // -10) on 30 degrees becomes about (3.5, 2.0).
    if (angle != 0.0f && !start.wasOnGround) v = along * v.x;
    floorAngle = angle;

    // Places the character groundSink closer than the ray's reach so that the next probe still
    // meets the floor. With floor 2, groundLength 1 and groundSink 0.05, y becomes 2.95. On a
    // platform this happens only on landing; afterwards the parent carries it.
    if (!onPlatform || justLanded) {
        Vector3 position = transform().position();
        position.y = groundPos.y + groundLength - groundSink;
        transform().SetPosition(position);
    }
    // Drops whatever part of the velocity points into or off the floor; on level ground this sets
    // the vertical speed to zero.
    v = along * Vector2::Dot(along, v);
    SetVelocity(v);

    if (ground.CompareTag("Damaging")) damagePimbo(false);
    spinning = false;
    // groundPounding stays true for a while after impact, so the landed flag keeps the impact from
    // repeating on each step.
    if (groundPounding && !groundPoundLanded) GroundPoundLand(ground);
    if (direction.x == 0.0f && !start.wasOnGround && std::fabs(v.x) > 0.01f && facingRight != (v.x > 0.0f))
        Flip();
}

void PimboMovement::LeavePlatform(const StepStart& start) {
    engine::Transform* parent = transform().parent();
    if (start.wasOnPlatform && parent && parent->gameObject().CompareTag("MovingPlatform")) {
        TransferMovingPlatformMomentum();
        transform().SetParent(nullptr);
    }
}

// Adds the platform's velocity to the character's own, so stepping or jumping off keeps the ride's
// speed. It needs the flag and the parent still in place, so callers detach afterwards.
void PimboMovement::TransferMovingPlatformMomentum() {
    if (!doMovingPlatformMomentum || !onMovingPlatform) return;
    engine::Transform* parent = transform().parent();
    if (!parent) {
        engine::Log::Info("HMM... onMovingPlatform is true but transform.parent is null");
        return;
    }
    if (const MovingPlatform* platform = parent->gameObject().GetComponent<MovingPlatform>()) {
        SetVelocity(Velocity() + platform->velocity());
    } else if (const ConveyorBelt* belt = parent->gameObject().GetComponent<ConveyorBelt>()) {
        SetVelocity(Velocity() + belt->velocity());
    }
}

// The head slides past a ceiling corner it would just clip while rising.
void PimboMovement::CornerCorrection() {
    engine::BoxCollider2D* box = boxCollider();
    if (!box) return;
    const engine::Rect bounds = box->bounds();
    const float width = bounds.width;
    const float height = bounds.height;
    const float half = width / 2.0f;
    const Vector3 position = transform().position();
    // The probe starts just above where the head will be after this step, at the centre of the
    // body, and looks sideways for the ceiling's corners.
    const Vector2 origin(
        position.x, position.y + height / 2.0f + Velocity().y * engine().time().fixedDeltaTime() + 0.01f);
    const auto left = CastRay(origin, Vector2(-1.0f, 0.0f), 1.1f * half, groundLayer);
    const auto right = CastRay(origin, Vector2(1.0f, 0.0f), 1.1f * half, groundLayer);
    if (!left && !right) return;
    // A miss counts as very far away. If both sides are hit and the gap is narrower than the body,
    // no sideways move could fit, so nothing is done.
    const float leftDistance = left ? left.distance : 999.0f;
    const float rightDistance = right ? right.distance : 999.0f;
    if (leftDistance + rightDistance < width) return;
    const float leftEdge = position.x - half;
    const float rightEdge = position.x + half;
    // Acts only when the corner overlaps the body by less than cornerCorrection. With half width
    // 0.5, x 0, cornerCorrection 0.2 and a corner at -0.4, x becomes 0.2, leaving the left edge at
    // -0.3, clear of the corner.
    if (left && left.point.x > leftEdge && left.point.x < leftEdge + cornerCorrection) {
        engine::Log::Info("CORNER CORRECTION ACTIVE LEFT");
        transform().SetPosition(Vector3(left.point.x + 1.2f * half, position.y, position.z));
    } else if (right && right.point.x > rightEdge - cornerCorrection && right.point.x < rightEdge) {
        engine::Log::Info("CORNER CORRECTION ACTIVE RIGHT");
        transform().SetPosition(Vector3(right.point.x - 1.2f * half, position.y, position.z));
    }
}

void PimboMovement::LookUp() {
    isLookingUp = !isMoving() && direction.y > 0.8f;
    CameraFollow* camera = cameraFollow.get();
    if (!camera) return;
    if (isLookingUp) {
        camera->StartCameraMoveUp();
    } else {
        camera->StopCameraMoveUp();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Gravity and drag

void PimboMovement::ModifyPhysics() {
    // The first matching state wins: pound, water, pushing, ground, then air. The early returns
    // keep later branches from overwriting its gravity and drag.
    if (groundPounding) {
        SetDrag(0.0f);
        // The character hangs still during the opening spin until GroundPoundFall clears this
        // flag.
        if (groundPoundRotating) {
            SetGravityScale(0.0f);
            SetVelocity(Vector2::zero());
        } else {
            SetGravityScale(fallgravity);
        }
        return;
    }
    if (swimming) {
        SetGravityScale(swimGravity);
        SetDrag(swimDrag);
        return;
    }
    SetAnimBool("isPushing", pushing);
    if (pushing && !changingDirections()) {
        Vector2 v = Velocity();
        v.x = facingRight ? pushingSpeed : -pushingSpeed;
        SetVelocity(v);
        SetGravityScale(onGround ? 0.0f : fallgravity);
        SetDrag(0.0f);
    } else if (onGround) {
        // HandleGround holds the height, and gravity here would make a standing character creep
        // down slopes.
        SetGravityScale(0.0f);
        SetAnimBool("isCrouching", inCrouchState);
        SetDrag(GroundDrag());
    } else {
        // Sets the default for a held rise; RisingPhase replaces it once the rise is cut short or
        // over.
        SetGravityScale(riseGravity);
        SetDrag(0.0f);
        RisingPhase();
    }
}

float PimboMovement::GroundDrag() const {
    const bool drivingAlong = !inCrouchState && direction.x != 0.0f && !changingDirections();
    if (isCrawling || drivingAlong) return 0.0f;
    const auto* rb = rb_.get();
    const float vx = rb ? rb->velocity().x : 0.0f;
    const float speed = std::fabs(vx);
    // Braking grows as the speed falls: 1.5 from speed 5 up, 2 at speed 4, 8 at speed 1, then a
    // dead stop below 0.5. Crouching or sliding backwards adds half again, so 8 becomes 12.
    float drag = speed < 0.5f ? kHugeDrag : (speed < 5.0f ? 8.0f / speed : 1.5f);
    if (inCrouchState || facingRight != (vx > 0.0f)) drag *= 1.5f;
    if (std::isinf(drag)) drag = kHugeDrag;
    return drag;
}

// Variable jump height: the rise holds while jump (or spin, in a spin jump) is held.
void PimboMovement::RisingPhase() {
    const float vy = Velocity().y;
    const float now = Now();
    if (now <= airtimer && vy >= startfallingspeed) {
        if (vy > 0.0f && !jumpPressed && !(spinPressed && spinning)) {
            SetGravityScale(fallgravity);
            // Moves the deadline into the past so that pressing jump again in mid-air can't resume
            // the rise.
            airtimer = now - 1.0f;
        }
        return;
    }
    // After the hold time, peakGravity shapes the last of the rise and fallgravity takes over on
    // the way down.
    SetGravityScale(vy > 0.0f ? peakGravity : fallgravity);
}

}  // namespace game
