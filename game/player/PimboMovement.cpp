#include "game/player/PimboMovement.hpp"

#include <cmath>
#include <sstream>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Template.hpp"
#include "engine/input/CallbackContext.hpp"
#include "engine/input/InputHandler.hpp"
#include "engine/input/InputValueTypeError.hpp"
#include "engine/input/PlayerInput.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/CameraFollow.hpp"
#include "game/core/GameManager.hpp"
#include "game/level/ConveyorBelt.hpp"
#include "game/level/IGroundPoundable.hpp"
#include "game/level/MovingPlatform.hpp"
#include "game/level/Slope.hpp"
#include "game/physics/ObjectPhysics.hpp"
#include "game/player/DeadPimbo.hpp"
#include "game/player/PimboAbility.hpp"
#include "game/player/PlayerTransformation.hpp"

namespace game {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kHugeDrag = 1e8f;

// Dead zones of one stick axis: small values vanish, values near the end snap to it.
float ApplyDeadzone(float axis) {
    const float magnitude = std::fabs(axis);
    if (magnitude < PimboMovement::lowerDeadzone) return 0.0f;
    if (magnitude > PimboMovement::upperDeadzone) return Mathf::Sign(axis);
    return axis;
}

std::string FormatValue(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void PimboMovement::Reflect(engine::TypeBuilder<PimboMovement>& t) {
    t.Field("playerNumber", &PimboMovement::playerNumber);
    t.Field("powerupState", &PimboMovement::powerupState);
    t.Field("currentPowerupType", &PimboMovement::currentPowerupType);

    t.Field("moveSpeed", &PimboMovement::moveSpeed);
    t.Field("runSpeed", &PimboMovement::runSpeed);
    t.Field("slowDownForce", &PimboMovement::slowDownForce);
    t.Field("maxSpeed", &PimboMovement::maxSpeed);
    t.Field("maxRunSpeed", &PimboMovement::maxRunSpeed);
    t.Field("canSkid", &PimboMovement::canSkid);
    t.Field("walkAnimatorSpeed", &PimboMovement::walkAnimatorSpeed);
    t.Field("doCornerCorrection", &PimboMovement::doCornerCorrection);
    t.Field("cornerCorrection", &PimboMovement::cornerCorrection);
    t.Field("doMovingPlatformMomentum", &PimboMovement::doMovingPlatformMomentum);

    t.Field("groundLayer", &PimboMovement::groundLayer);
    t.Field("groundLength", &PimboMovement::groundLength);
    t.Field("groundSink", &PimboMovement::groundSink);
    t.Field("raycastSeparation", &PimboMovement::raycastSeparation);
    t.Field("raycastOffsetX", &PimboMovement::raycastOffsetX);

    t.Field("jumpSpeed", &PimboMovement::jumpSpeed);
    t.Field("walkJumpSpeed", &PimboMovement::walkJumpSpeed);
    t.Field("walkJumpSpeedRequired", &PimboMovement::walkJumpSpeedRequired);
    t.Field("jumpDelay", &PimboMovement::jumpDelay);
    t.Field("airtime", &PimboMovement::airtime);
    t.Field("walkJumpAirtime", &PimboMovement::walkJumpAirtime);
    t.Field("startfallingspeed", &PimboMovement::startfallingspeed);
    t.Field("terminalvelocity", &PimboMovement::terminalvelocity);
    t.Field("riseGravity", &PimboMovement::riseGravity);
    t.Field("peakGravity", &PimboMovement::peakGravity);
    t.Field("fallgravity", &PimboMovement::fallgravity);
    t.Field("swimForce", &PimboMovement::swimForce);
    t.Field("swimGravity", &PimboMovement::swimGravity);
    t.Field("swimDrag", &PimboMovement::swimDrag);
    t.Field("swimTerminalVelocity", &PimboMovement::swimTerminalVelocity);
    t.Field("bubbleSpawnDelay", &PimboMovement::bubbleSpawnDelay);
    t.Field("waterGroundPoundDuration", &PimboMovement::waterGroundPoundDuration);

    t.Field("canCrouch", &PimboMovement::canCrouch);
    t.Field("crouchColOffset", &PimboMovement::crouchColOffset);
    t.Field("crouchColHeight", &PimboMovement::crouchColHeight);
    t.Field("damageinvinctime", &PimboMovement::damageinvinctime);
    t.Field("groundPoundSpinTime", &PimboMovement::groundPoundSpinTime);

    t.Field("canCrawl", &PimboMovement::canCrawl);
    t.Field("canWallJump", &PimboMovement::canWallJump);
    t.Field("canWallJumpWhenHoldingObject", &PimboMovement::canWallJumpWhenHoldingObject);
    t.Field("canSpinJump", &PimboMovement::canSpinJump);
    t.Field("canGroundPound", &PimboMovement::canGroundPound);
    t.Field("pressRunToGrab", &PimboMovement::pressRunToGrab);
    t.Field("crouchToGrab", &PimboMovement::crouchToGrab);
    t.Field("carryMethod", &PimboMovement::carryMethod);

    t.Field("facingRight", &PimboMovement::facingRight);
    t.Field("animationScale", &PimboMovement::animationScale);
    t.Field("animationRotation", &PimboMovement::animationRotation);

    t.Field("heldObjectPosition", &PimboMovement::heldObjectPosition);
    t.Field("cameraFollow", &PimboMovement::cameraFollow);
    t.Field("playerInput", &PimboMovement::playerInput);

    t.Field("transformPimbo", &PimboMovement::transformPimbo);
    t.Field("powerDownPimbo", &PimboMovement::powerDownPimbo);
    t.Field("deadPimbo", &PimboMovement::deadPimbo);
    t.Field("groundPoundParticles", &PimboMovement::groundPoundParticles);
    t.Field("bubble", &PimboMovement::bubble);
    t.Field("waterSplash", &PimboMovement::waterSplash);
    t.Field("spinBounceEffect", &PimboMovement::spinBounceEffect);
    t.Field("spinPoofEffect", &PimboMovement::spinPoofEffect);
    t.Field("damageSound", &PimboMovement::damageSound);
    t.Field("bonkSound", &PimboMovement::bonkSound);
    t.Field("swimSound", &PimboMovement::swimSound);
    t.Field("spinJumpSound", &PimboMovement::spinJumpSound);
    t.Field("yeahSound", &PimboMovement::yeahSound);
    t.Field("pickupSound", &PimboMovement::pickupSound);
    t.Field("dropSound", &PimboMovement::dropSound);
    t.Field("throwSound", &PimboMovement::throwSound);
    t.Field("spinJumpBounceSound", &PimboMovement::spinJumpBounceSound);
    t.Field("spinJumpPoofSound", &PimboMovement::spinJumpPoofSound);
    t.Field("groundPoundSound", &PimboMovement::groundPoundSound);
    t.Field("groundPoundLandSound", &PimboMovement::groundPoundLandSound);
    t.Field("capeSound", &PimboMovement::capeSound);

    engine::BindInputHandler(t, "Move", &PimboMovement::Move);
    engine::BindInputHandler(t, "Run", &PimboMovement::Run);
    engine::BindInputHandler(t, "Jump", &PimboMovement::Jump);
    engine::BindInputHandler(t, "Crouch", &PimboMovement::Crouch);
    engine::BindInputHandler(t, "Spin", &PimboMovement::Spin);
    engine::BindInputHandler(t, "Use", &PimboMovement::Use);
    engine::BindInputHandler(t, "Shoot", &PimboMovement::Shoot);
    engine::BindInputHandler(t, "ExtraAction", &PimboMovement::ExtraAction);

    // Called by name: delayed calls, animation events, event lists and the on-screen controls.
    t.Method("GroundPoundFall", &PimboMovement::GroundPoundFall);
    t.Method("FinishGroundPoundLand", &PimboMovement::FinishGroundPoundLand);
    t.Method("StopGroundPound", &PimboMovement::StopGroundPound);
    t.Method("PlayCapeSound", &PimboMovement::PlayCapeSound);
    t.Method("Flip", &PimboMovement::Flip);
    t.Method("FlipTo", &PimboMovement::FlipTo);
    t.Method("Freeze", &PimboMovement::Freeze);
    t.Method("Unfreeze", &PimboMovement::Unfreeze);
    t.Method("DisableInputs", &PimboMovement::DisableInputs);
    t.Method("EnableInputs", &PimboMovement::EnableInputs);
    t.Method("stopStarPower", &PimboMovement::stopStarPower);
    t.Method("changeRainbowColor", &PimboMovement::changeRainbowColor);
    t.Method("startStarPower", &PimboMovement::startStarPower);
    t.Method("damagePimbo", &PimboMovement::damagePimbo);
    t.Method("dropCarry", &PimboMovement::dropCarry);
    t.Method("StopPushing", &PimboMovement::StopPushing);
    t.Method("resetSpriteLibrary", &PimboMovement::resetSpriteLibrary);
    t.Method("playDamageSound", &PimboMovement::playDamageSound);
    t.Method("PlayYeahAnimation", &PimboMovement::PlayYeahAnimation);
    t.Method("onMobileLeftPressed", &PimboMovement::onMobileLeftPressed);
    t.Method("onMobileLeftReleased", &PimboMovement::onMobileLeftReleased);
    t.Method("onMobileRightPressed", &PimboMovement::onMobileRightPressed);
    t.Method("onMobileRightReleased", &PimboMovement::onMobileRightReleased);
    t.Method("onMobileUpPressed", &PimboMovement::onMobileUpPressed);
    t.Method("onMobileUpReleased", &PimboMovement::onMobileUpReleased);
    t.Method("onMobileDownPressed", &PimboMovement::onMobileDownPressed);
    t.Method("onMobileDownReleased", &PimboMovement::onMobileDownReleased);
    t.Method("onRunPressed", &PimboMovement::onRunPressed);
    t.Method("onRunReleased", &PimboMovement::onRunReleased);
    t.Method("onJumpPressed", &PimboMovement::onJumpPressed);
    t.Method("onJumpReleased", &PimboMovement::onJumpReleased);
    t.Method("onMobileCrouchPressed", &PimboMovement::onMobileCrouchPressed);
    t.Method("onMobileCrouchReleased", &PimboMovement::onMobileCrouchReleased);
    t.Method("onSpinPressed", &PimboMovement::onSpinPressed);
    t.Method("onSpinReleased", &PimboMovement::onSpinReleased);
    t.Method("onUsePressed", &PimboMovement::onUsePressed);
    t.Method("onShootPressed", &PimboMovement::onShootPressed);
    t.Method("onExtraActionPressed", &PimboMovement::onExtraActionPressed);
}

// ---------------------------------------------------------------------------------------------------------
// Set-up and per-frame work

void PimboMovement::Awake() {
    // Sibling components are taken at creation, so calls that arrive before the first frame find them.
    body();
    boxCollider();
    animator();
    audioSource();
    sprite();
}

void PimboMovement::Start() {
    audioSource();
    sprite();
    if (engine::BoxCollider2D* box = boxCollider()) {
        colliderY = box->size().y;
        collideroffsetY = box->offset().y;
    }
    relPosObj = transform().childCount() > 0 ? HandleOf(&transform().GetChild(0)->gameObject())
                                             : engine::Handle<engine::GameObject>();
    SetAnimInt("grabMethod", static_cast<int>(carryMethod));
    originalScale = transform().lossyScale();
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetPlayer(this, playerNumber);
    } else {
        engine::Log::Error(ToString() + ": no GameManager in the scene to register with");
    }
    abilities.clear();
    for (PimboAbility* ability : gameObject().GetComponents<PimboAbility>())
        abilities.push_back(HandleOf(ability));
    if (const auto* library = GetComponent<engine::SpriteLibrary>())
        ownSpriteLibrary_ = library->spriteLibraryAsset;
    StartCoroutine(BreathBubbles());
    RequiredReferencesPresent();
    ValidateFormReferences();
}

bool PimboMovement::RequiredReferencesPresent() {
    const bool present = body() && boxCollider();
    if (!present && !reportedMissing_) {
        engine::Log::Error(ToString() + ": missing " + std::string(body() ? "" : "rb (Rigidbody2D) ") +
                           std::string(boxCollider() ? "" : "collider (BoxCollider2D)") +
                           "; movement skipped");
        reportedMissing_ = true;
    }
    return present;
}

void PimboMovement::Update() {
    direction = moveInput;
    if (GameManager* manager = GameManager::Instance()) {
        if (manager->currentTime <= 0.0f) toDead();
    } else if (!reportedNoManager_) {
        engine::Log::Error(ToString() + ": no GameManager in the scene; the level timer is not watched");
        reportedNoManager_ = true;
    }
    ApplyAnimationScale();
    ApplyAnimationRotation();
    CountDownInvincibility();
    CountDownStarPower();
    GrabAndLetGo();
    if (onGround) crouchPressedInAir = false;
}

// The scale is applied off any parent (a platform), so it is the object's own.
void PimboMovement::ApplyAnimationScale() {
    if (animationScale == Vector3::one()) return;
    engine::Transform* parent = transform().parent();
    if (parent) transform().SetParent(nullptr);
    if (wasScaledNormal) {
        originalScale = transform().localScale();
        wasScaledNormal = false;
    }
    transform().SetLocalScale(Vector3::Scale(originalScale, animationScale));
    if (parent) transform().SetParent(parent);
}

void PimboMovement::ApplyAnimationRotation() {
    const float magnitude = std::fabs(animationRotation);
    animationRotation = facingRight ? -magnitude : magnitude;
    const engine::Quaternion rotation = engine::Quaternion::Euler(0.0f, 0.0f, animationRotation);
    if (!(transform().rotation() == rotation)) transform().SetRotation(rotation);
}

void PimboMovement::CountDownInvincibility() {
    if (invincetimeremain > 0.0f) {
        invincetimeremain -= engine().time().deltaTime();
        if (!flashing) StartCoroutine(Flashing());
    } else {
        invincetimeremain = 0.0f;
    }
}

void PimboMovement::CountDownStarPower() {
    if (!starPower || starPowerRemainingTime <= 0.0f) return;
    starPowerRemainingTime -= engine().time().deltaTime();
    if (starPowerRemainingTime <= 0.0f) stopStarPower();
}

void PimboMovement::GrabAndLetGo() {
    if (carrying) PlaceHoldPoint();
    if (!pressRunToGrab && runPressed && (!crouchToGrab || crouchPressed) && !carrying) GrabTest();
    if (carrying && !runPressed) {
        if (crouchPressed) {
            dropCarry();
        } else {
            throwCarry();
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Public state and small entry points

bool PimboMovement::isMoving() const {
    const auto* rb = rb_.get();
    const float vx = rb ? rb->velocity().x : 0.0f;
    return vx > 0.01f || !onGround;
}

bool PimboMovement::changingDirections() const {
    const auto* rb = rb_.get();
    const float vx = rb ? rb->velocity().x : 0.0f;
    return (direction.x > 0.0f && vx < 0.0f) || (direction.x < 0.0f && vx > 0.0f);
}

void PimboMovement::Flip() {
    if (groundPounding || groundPoundRotating) return;
    facingRight = !facingRight;
    if (engine::SpriteRenderer* renderer = sprite()) renderer->flipX = !facingRight;
    if (!relPosObj && transform().childCount() > 0)
        relPosObj = HandleOf(&transform().GetChild(0)->gameObject());
    if (engine::GameObject* rel = relPosObj.get()) {
        rel->transform().SetLocalScale(facingRight ? Vector3(1, 1, 1) : Vector3(-1, 1, 1));
    }
}

void PimboMovement::FlipTo(bool right) {
    if (facingRight != right) Flip();
}

bool PimboMovement::IsBelowBlock(float blockYPosition) const {
    return transform().position().y < blockYPosition - 0.5f;
}

void PimboMovement::PlayCapeSound() {
    if (capeSound) PlayOnce(capeSound);
}

void PimboMovement::Freeze() {
    if (engine::Animator* anim = animator()) anim->SetEnabled(false);
    if (engine::Rigidbody2D* rb = body()) {
        rb->SetVelocity(Vector2::zero());
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    frozen = true;
}

void PimboMovement::Unfreeze() {
    if (engine::Animator* anim = animator()) anim->SetEnabled(true);
    if (engine::Rigidbody2D* rb = body()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    frozen = false;
}

void PimboMovement::DisableInputs() {
    engine::PlayerInput* input = playerInput.get();
    if (!input || !gameObject().activeInHierarchy()) return;
    input->DeactivateInput();
    input->SetEnabled(false);
}

void PimboMovement::EnableInputs() {
    engine::PlayerInput* input = playerInput.get();
    if (!input || !gameObject().activeInHierarchy()) return;
    if (!input->enabled()) input->SetEnabled(true);
    input->ActivateInput();
}

// ---------------------------------------------------------------------------------------------------------
// Action handlers

void PimboMovement::Move(const engine::CallbackContext& context) {
    const Vector2 raw = context.ReadValue<Vector2>();
    moveInput = Vector2(ApplyDeadzone(raw.x), ApplyDeadzone(raw.y));
}

void PimboMovement::Run(const engine::CallbackContext& context) {
    if (context.performed()) onRunPressed();
    if (context.canceled()) runPressed = false;
}

void PimboMovement::Jump(const engine::CallbackContext& context) {
    if (context.performed()) onJumpPressed();
    if (context.canceled()) jumpPressed = false;
}

void PimboMovement::Crouch(const engine::CallbackContext& context) {
    try {
        const float value = context.ReadValue<float>();
        engine::Log::Info("crouch value: " + FormatValue(value));
        if (value > 0.5f) {
            crouchPressed = true;
            if (!onGround) crouchPressedInAir = true;
        } else {
            crouchPressed = false;
        }
    } catch (const engine::InputValueTypeError&) {
        // A direction binding reports no single value; its phases still tell press and release.
        if (context.started() && !onGround) crouchPressedInAir = true;
        if (context.performed()) crouchPressed = true;
        if (context.canceled()) crouchPressed = false;
    }
}

void PimboMovement::Spin(const engine::CallbackContext& context) {
    if (context.performed()) onSpinPressed();
    if (context.canceled()) spinPressed = false;
}

void PimboMovement::Use(const engine::CallbackContext& context) {
    if (context.performed()) onUsePressed();
}

void PimboMovement::Shoot(const engine::CallbackContext& context) {
    if (context.performed()) onShootPressed();
}

void PimboMovement::ExtraAction(const engine::CallbackContext& context) {
    if (context.performed()) onExtraActionPressed();
}

// ---------------------------------------------------------------------------------------------------------
// Touch handlers

void PimboMovement::onMobileLeftPressed() {
    moveInput.x = -1.0f;
}
void PimboMovement::onMobileLeftReleased() {
    moveInput.x = 0.0f;
}
void PimboMovement::onMobileRightPressed() {
    moveInput.x = 1.0f;
}
void PimboMovement::onMobileRightReleased() {
    moveInput.x = 0.0f;
}
void PimboMovement::onMobileUpPressed() {
    moveInput.y = 1.0f;
}
void PimboMovement::onMobileUpReleased() {
    moveInput.y = 0.0f;
}
void PimboMovement::onMobileDownPressed() {
    moveInput.y = -1.0f;
}
void PimboMovement::onMobileDownReleased() {
    moveInput.y = 0.0f;
}

void PimboMovement::onRunPressed() {
    runPressed = true;
    if (pressRunToGrab && (!crouchToGrab || crouchPressed) && !carrying) GrabTest();
}

void PimboMovement::onRunReleased() {
    runPressed = false;
}

void PimboMovement::onJumpPressed() {
    jumpPressed = true;
    spinJumpQueued = false;
    jumpTimer = Now() + jumpDelay;
}

void PimboMovement::onJumpReleased() {
    jumpPressed = false;
}

void PimboMovement::onMobileCrouchPressed() {
    if (!onGround) crouchPressedInAir = true;
    crouchPressed = true;
}

void PimboMovement::onMobileCrouchReleased() {
    crouchPressed = false;
}

void PimboMovement::onSpinPressed() {
    if (!canSpinJump) return;
    engine::Log::Info("spin!");
    spinPressed = true;
    spinJumpQueued = true;
    jumpTimer = Now() + jumpDelay;
}

void PimboMovement::onSpinReleased() {
    spinPressed = false;
}

void PimboMovement::onShootPressed() {
    const auto list = abilities;
    for (const auto& ability : list) {
        if (PimboAbility* a = ability.get()) a->onShootPressed();
    }
}

void PimboMovement::onExtraActionPressed() {
    const auto list = abilities;
    for (const auto& ability : list) {
        if (PimboAbility* a = ability.get()) a->onExtraActionPressed();
    }
}

// ---------------------------------------------------------------------------------------------------------
// The physics step

void PimboMovement::FixedUpdate() {
    if (frozen) return;
    if (!RequiredReferencesPresent()) return;
    MoveCharacter(direction.x);
    const bool wallProbe = direction.x != 0.0f && CheckWall(direction.x > 0.0f);
    if (Now() < jumpTimer && (onGround || swimming || wallSliding || wallProbe) && !JumpBlocked() &&
        !groundPoundLanded) {
        StartBufferedJump(wallProbe);
    }
    if (groundPounding && !groundPoundRotating && direction.y > 0.0f) CancelGroundPound();
    if (canGroundPound && !onGround && crouchPressedInAir && !groundPounding && !wallSliding) GroundPound();

    StepStart start;
    start.wasOnGround = onGround;
    const engine::RaycastHit2D hit = CheckGround();
    start.wasOnPlatform = onMovingPlatform;
    if (onGround && hit) {
        HandleGround(hit, start);
    } else {
        LeavePlatform(start);
        onMovingPlatform = false;
    }
    if (Velocity().y > 0.0f && doCornerCorrection) CornerCorrection();
    DecideWallSlide();
    SetAnimBool("isWallSliding", wallSliding);
    SetAnimBool("isSpinning", spinning);
    SetAnimBool("isLookingUp", isLookingUp);
    LookUp();
    ModifyPhysics();
}

bool PimboMovement::JumpBlocked() const {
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
        SpinJump();
    } else {
        PlayOwnClip();
        Jump(1.0f, false);
    }
}

Vector2 PimboMovement::GroundDirection() const {
    if (!onGround) return Vector2(1.0f, 0.0f);
    const float radians = floorAngle * Mathf::Deg2Rad;
    return Vector2(std::cos(radians), std::sin(radians));
}

// ---------------------------------------------------------------------------------------------------------
// Horizontal movement

void PimboMovement::MoveCharacter(float horizontal) {
    UpdateCrouch();
    UpdateCrawl(horizontal);
    const bool mayDrive = isCrawling || (!(inCrouchState && onGround) && !groundPounding && !wallSliding);
    const bool turning = changingDirections();
    const float speed = std::fabs(Velocity().x);
    maxSpeedSkidding = turning && (maxSpeedSkidding || speed >= 0.9f * maxRunSpeed);

    float turnFactor = 1.0f;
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
    if (runPressed && !swimming && !isCrawling) {
        AddForce(ground * (turnFactor * runSpeed * horizontal));
    } else if (std::fabs(vx) <= walkCap || Mathf::Sign(horizontal) != Mathf::Sign(vx)) {
        AddForce(ground * (turnFactor * moveSpeed * horizontal));
    } else if (onGround) {
        AddForce(-ground * (slowDownForce * Mathf::Sign(vx)));
    }
}

void PimboMovement::HoldWallSlide(float horizontal) {
    if (!wallSliding) return;
    Vector2 v = Velocity();
    v.x = 0.0f;
    SetVelocity(v);
    if (horizontal == 0.0f || (horizontal > 0.0f) == facingRight) {
        wallJumpHoldTimer = Now() + wallJumpHoldTime;
    } else if (Now() > wallJumpHoldTimer) {
        wallSliding = false;
    }
}

void PimboMovement::ApplyVerticalCaps() {
    if (onGround) return;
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
// Crouch and crawl

void PimboMovement::UpdateCrouch() {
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
    isCrawling = inCrouchState && onGround && !carrying && !swimming && !groundPounding &&
                 powerupState == PowerupState::small && canCrawl && std::fabs(horizontal) > 0.5f &&
                 (std::fabs(Velocity().x) < 0.05f || isCrawling);
}

// ---------------------------------------------------------------------------------------------------------
// Ground

engine::RaycastHit2D PimboMovement::CheckGround() {
    const Vector3 position = transform().position();
    float length = groundLength;
    float startY = position.y;
    if (inCrouchState) {
        startY -= groundLength / 2.0f;
        length = groundLength / 2.0f;
    }
    const engine::GameObject* pushed = PushedObject();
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
    if (Velocity().y <= 0.01f) {
        onGround = true;
    } else if (!onGround) {
        return {};
    }
    if (left && right) return right.point.y > left.point.y ? right : left;
    return left ? left : right;
}

void PimboMovement::HandleGround(const engine::RaycastHit2D& hit, const StepStart& start) {
    engine::GameObject& ground = *hit.gameObject;
    const bool onPlatform = ground.CompareTag("MovingPlatform");
    bool justLanded = false;
    if (onPlatform) {
        justLanded = !onMovingPlatform;
        onMovingPlatform = true;
    }
    groundPos = hit.point;
    if (onPlatform) {
        if (transform().parent() != &ground.transform()) transform().SetParent(&ground.transform());
    } else {
        engine::Transform* parent = transform().parent();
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
    Vector2 v = Velocity();
    if (start.wasOnGround && angle != floorAngle) {
        // The speed carries over a change of slope.
        const float length = v.x < 0.0f ? -v.magnitude() : v.magnitude();
        v = along * length;
    }
    if (angle != 0.0f && !start.wasOnGround) v = along * v.x;
    floorAngle = angle;

    if (!onPlatform || justLanded) {
        Vector3 position = transform().position();
        position.y = groundPos.y + groundLength - groundSink;
        transform().SetPosition(position);
    }
    v = along * Vector2::Dot(along, v);
    SetVelocity(v);

    if (ground.CompareTag("Damaging")) damagePimbo(false);
    spinning = false;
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
    const Vector2 origin(
        position.x, position.y + height / 2.0f + Velocity().y * engine().time().fixedDeltaTime() + 0.01f);
    const auto left = CastRay(origin, Vector2(-1.0f, 0.0f), 1.1f * half, groundLayer);
    const auto right = CastRay(origin, Vector2(1.0f, 0.0f), 1.1f * half, groundLayer);
    if (!left && !right) return;
    const float leftDistance = left ? left.distance : 999.0f;
    const float rightDistance = right ? right.distance : 999.0f;
    if (leftDistance + rightDistance < width) return;
    const float leftEdge = position.x - half;
    const float rightEdge = position.x + half;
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
    if (groundPounding) {
        SetDrag(0.0f);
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
        SetGravityScale(0.0f);
        SetAnimBool("isCrouching", inCrouchState);
        SetDrag(GroundDrag());
    } else {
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
            airtimer = now - 1.0f;
        }
        return;
    }
    SetGravityScale(vy > 0.0f ? peakGravity : fallgravity);
}

// ---------------------------------------------------------------------------------------------------------
// Jumps

void PimboMovement::Jump(float jumpMultiplier, bool forceWalkJumpSpeed) {
    Vector2 v = Velocity();
    v.y = 0.0f;
    SetVelocity(v);
    const bool moving = forceWalkJumpSpeed || std::fabs(v.x) > walkJumpSpeedRequired;
    float impulse = moving ? walkJumpSpeed : jumpSpeed;
    if (swimming) impulse *= 0.5f;
    AddImpulse(Vector2(0.0f, impulse * jumpMultiplier));
    onGround = false;
    jumpTimer = 0.0f;
    airtimer = Now() + jumpMultiplier * (moving ? walkJumpAirtime : airtime);
}

void PimboMovement::SpinJump() {
    PlayOnce(spinJumpSound);
    Vector2 v = Velocity();
    v.y = 0.0f;
    SetVelocity(v);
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
    Jump(1.0f, true);
}

void PimboMovement::SpinJumpPoof(engine::GameObject& enemy) {
    PlayOnce(spinJumpPoofSound);
    if (const engine::Collider2D* collider = enemy.GetComponentInChildren<engine::Collider2D>()) {
        const Vector2 at = collider->ClosestPoint(transform().position());
        Spawn(spinPoofEffect, Vector3(at.x, at.y, 0.0f));
    }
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
    const float length = box->bounds().height / 2.0f + 0.03f;
    const Vector2 side = right ? Vector2(1.0f, 0.0f) : Vector2(-1.0f, 0.0f);
    return static_cast<bool>(CastRay(transform().position(), side, length, groundLayer));
}

void PimboMovement::DecideWallSlide() {
    if ((direction.x != 0.0f || wallSliding) && Velocity().y < 0.0f) {
        const bool side = wallSliding ? facingRight : direction.x > 0.0f;
        if (CheckWall(side) && !pushing && !spinning) {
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
    AddImpulse(Vector2(facingRight ? -jumpSpeed : jumpSpeed, 0.0f));
    Flip();
}

void PimboMovement::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !groundLayer.Contains(collision.gameObject->layer())) return;
    float push = 0.0f;
    for (const engine::ContactPoint2D& contact : collision.contacts) {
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
    if (StillInWater()) return;
    swimming = false;
    SetAnimTrigger("exitWater");
    groundPoundInWater = false;
    waterGroundPoundStartTime = 0.0f;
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
        co_await engine::Wait::Seconds(bubbleSpawnDelay);
        if (swimming && bubble) Spawn(bubble, transform().position());
    }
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
    Invoke("GroundPoundFall", groundPoundSpinTime);
}

void PimboMovement::GroundPoundFall() {
    if (!groundPounding) return;
    groundPoundRotating = false;
    Vector2 v = Velocity();
    v.y = -1.5f * jumpSpeed;
    SetVelocity(v);
}

void PimboMovement::CancelGroundPound() {
    if (!groundPounding || groundPoundRotating) return;
    groundPounding = false;
    groundPoundRotating = false;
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
    groundPoundLanded = true;
    groundPoundInWater = false;
    waterGroundPoundStartTime = 0.0f;
    PlayOnce(groundPoundLandSound);
    if (IGroundPoundable* target = hitObject.GetComponent<IGroundPoundable>()) target->OnGroundPound(*this);
    const Vector3 position = transform().position();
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
    if (!groundPoundInWater) {
        groundPoundInWater = true;
        waterGroundPoundStartTime = Now();
    }
    if (!groundPoundRotating && Now() - waterGroundPoundStartTime > waterGroundPoundDuration)
        CancelGroundPound();
}

// ---------------------------------------------------------------------------------------------------------
// Helpers

float PimboMovement::Now() const {
    return engine().time().time();
}

engine::Rigidbody2D* PimboMovement::body() {
    if (!rb_) rb_ = engine::HandleOf(GetComponent<engine::Rigidbody2D>());
    return rb_.get();
}

engine::BoxCollider2D* PimboMovement::boxCollider() {
    if (!box_) box_ = engine::HandleOf(GetComponent<engine::BoxCollider2D>());
    return box_.get();
}

engine::Animator* PimboMovement::animator() {
    if (!animator_) animator_ = engine::HandleOf(GetComponent<engine::Animator>());
    return animator_.get();
}

engine::AudioSource* PimboMovement::audioSource() {
    if (!audio_) audio_ = engine::HandleOf(GetComponent<engine::AudioSource>());
    return audio_.get();
}

engine::SpriteRenderer* PimboMovement::sprite() {
    if (!sprite_) sprite_ = engine::HandleOf(GetComponent<engine::SpriteRenderer>());
    return sprite_.get();
}

Vector2 PimboMovement::Velocity() {
    engine::Rigidbody2D* rb = body();
    return rb ? rb->velocity() : Vector2::zero();
}

void PimboMovement::SetVelocity(Vector2 v) {
    if (engine::Rigidbody2D* rb = body()) rb->SetVelocity(v);
}

void PimboMovement::AddForce(Vector2 force) {
    if (engine::Rigidbody2D* rb = body()) rb->AddForce(force, engine::ForceMode2D::Force);
}

void PimboMovement::AddImpulse(Vector2 impulse) {
    if (engine::Rigidbody2D* rb = body()) rb->AddForce(impulse, engine::ForceMode2D::Impulse);
}

void PimboMovement::SetGravityScale(float scale) {
    if (engine::Rigidbody2D* rb = body()) rb->SetGravityScale(scale);
}

void PimboMovement::SetDrag(float drag) {
    if (engine::Rigidbody2D* rb = body()) rb->SetDrag(drag);
}

engine::RaycastHit2D PimboMovement::CastRay(Vector2 origin, Vector2 dir, float length,
                                            engine::LayerMask mask) const {
    return engine().Module<engine::PhysicsWorld>().Raycast(origin, dir, length, mask);
}

void PimboMovement::SetAnimBool(const std::string& name, bool value) {
    if (engine::Animator* anim = animator()) anim->SetBool(name, value);
}

void PimboMovement::SetAnimFloat(const std::string& name, float value) {
    if (engine::Animator* anim = animator()) anim->SetFloat(name, value);
}

void PimboMovement::SetAnimInt(const std::string& name, int value) {
    if (engine::Animator* anim = animator()) anim->SetInteger(name, value);
}

void PimboMovement::SetAnimTrigger(const std::string& name) {
    if (engine::Animator* anim = animator()) anim->SetTrigger(name);
}

void PimboMovement::PlayOnce(const ClipRef& clip, float volume) {
    engine::AudioSource* source = audioSource();
    if (source && clip) source->PlayOneShot(clip, volume);
}

void PimboMovement::PlayOwnClip() {
    if (engine::AudioSource* source = audioSource()) source->Play();
}

void PimboMovement::Spawn(const TemplateRef& tmpl, Vector3 position) {
    if (tmpl) engine().Instantiate(*tmpl, position);
}

// ---------------------------------------------------------------------------------------------------------
// Carrying, pushing and usable objects

void PimboMovement::StartPushing(ObjectPhysics* body, float speed) {
    pushing = true;
    pushingObject = engine::HandleOf(body);
    pushingSpeed = speed;
}

const engine::GameObject* PimboMovement::PushedObject() const {
    const ObjectPhysics* pushed = pushingObject.get();
    return pushed ? &pushed->gameObject() : nullptr;
}

void PimboMovement::StopPushing() {
    pushing = false;
    pushingObject.reset();
}

// ---------------------------------------------------------------------------------------------------------
// Forms, damage, death and star power

void PimboMovement::ValidateFormReferences() const {
    if (!deadPimbo)
        engine::Log::Error(ToString() +
                           ": deadPimbo is not set; a death takes the life without a death object");
    if (PowerStates::IsBig(powerupState) && !powerDownPimbo)
        engine::Log::Error(ToString() + ": powerDownPimbo is not set; damage cannot shrink this form");
}

PimboMovement* PimboMovement::transferProperties(engine::GameObject& newPimbo) {
    PimboMovement* target = newPimbo.GetComponent<PimboMovement>();
    if (!target) {
        engine::Log::Error(ToString() + ": " + newPimbo.name() +
                           " has no PimboMovement; nothing is handed over");
        return nullptr;
    }
    if (engine::Rigidbody2D* targetBody = target->body()) {
        targetBody->SetVelocity(Velocity());
    } else {
        engine::Log::Error(target->ToString() + ": no Rigidbody2D to take the velocity");
    }
    if (engine::Transform* parent = transform().parent()) {
        newPimbo.transform().SetParent(parent, true);
        // The new form leaves the platform by the same rules as the one it replaces.
        target->onMovingPlatform = onMovingPlatform;
    }
    if (target->facingRight != facingRight) target->Flip();
    target->pressRunToGrab = pressRunToGrab;
    target->crouchToGrab = crouchToGrab;
    target->carryMethod = carryMethod;
    target->playerNumber = playerNumber;
    target->invincetimeremain = invincetimeremain;
    if (starPower) HandOverStarPower(*target);
    HandOverInputDevices(newPimbo);
    if (carrying) HandOverCarried(*target);
    target->jumpPressed = jumpPressed;
    target->runPressed = runPressed;
    target->moveInput = moveInput;
    target->crouchPressed = false;
    target->canCrawl = canCrawl;
    target->canWallJump = canWallJump;
    target->canWallJumpWhenHoldingObject = canWallJumpWhenHoldingObject;
    target->canSpinJump = canSpinJump;
    target->canGroundPound = canGroundPound;
    target->yeahSound = yeahSound;
    target->groundLayer = groundLayer;
    return target;
}

void PimboMovement::HandOverStarPower(PimboMovement& target) const {
    target.starPower = true;
    target.starPowerRemainingTime = starPowerRemainingTime;
    target.selectedStarColor = 0;
    target.CancelInvoke("changeRainbowColor");
    target.CancelInvoke("stopStarPower");
    target.InvokeRepeating("changeRainbowColor", 0.0f, 0.1f);
    if (starPowerRemainingTime > 0.0f) target.Invoke("stopStarPower", starPowerRemainingTime);
}

void PimboMovement::HandOverInputDevices(engine::GameObject& target) const {
    const engine::PlayerInput* from = GetComponent<engine::PlayerInput>();
    engine::PlayerInput* to = target.GetComponent<engine::PlayerInput>();
    if (!from || !to || !to->SwitchCurrentControlScheme(from->devices()))
        engine::Log::Info("Could not transfer input device to new pimbo. This is probably fine.");
}

void PimboMovement::HandOverCarried(PimboMovement& target) {
    engine::GameObject* hold = heldObjectPosition.get();
    if (!hold || hold->transform().childCount() == 0) return;
    engine::Transform* carried = hold->transform().GetChild(0);
    engine::GameObject* targetHold = target.heldObjectPosition.get();
    if (!targetHold) {
        // Left behind under the old form, it would go with it.
        engine::Log::Error(target.ToString() + ": no heldObjectPosition; the carried object is put down");
        carried->SetParent(nullptr, true);
        if (ObjectPhysics* body = carried->gameObject().GetComponent<ObjectPhysics>())
            body->getDropped(facingRight);
        carrying = false;
        return;
    }
    carried->SetParent(&targetHold->transform(), true);
    carried->SetLocalPosition(Vector3::zero());
    target.carrying = true;
}

PlayerTransformation* PimboMovement::BeginFormChange(const TemplateRef& form) {
    if (!transformPimbo) {
        engine::Log::Error(ToString() + ": transformPimbo is not set; the form does not change");
        return nullptr;
    }
    engine::GameObject* object = engine().Instantiate(*transformPimbo, transform().position());
    PlayerTransformation* change = object ? object->GetComponent<PlayerTransformation>() : nullptr;
    if (!change) {
        engine::Log::Error(ToString() + ": transformPimbo " + transformPimbo->path() +
                           " has no PlayerTransformation; the form does not change");
        if (object) engine().Destroy(*object);
        return nullptr;
    }
    transferProperties(*object);
    change->oldPlayer = engine::HandleOf(&gameObject());
    change->newPlayer = form;
    return change;
}

void PimboMovement::ChangePowerup(const TemplateRef& newPimboObject) {
    // A death already under way is not undone by an item.
    if (dead) return;
    if (!newPimboObject) {
        engine::Log::Error(ToString() + ": ChangePowerup without a form template");
        return;
    }
    PlayerTransformation* change = BeginFormChange(newPimboObject);
    if (!change) return;
    if (PimboMovement* stand = change->GetComponent<PimboMovement>()) {
        if (auto peeked = newPimboObject->Peek<PimboMovement>(engine()))
            stand->currentPowerupType = peeked->currentPowerupType;
    }
    change->startTransformation();
    engine().Destroy(gameObject());
}

void PimboMovement::powerDown() {
    invincetimeremain = damageinvinctime;
    if (!powerDownPimbo) {
        engine::Log::Error(ToString() + ": powerDownPimbo is not set; the form cannot shrink");
        return;
    }
    PlayerTransformation* change = BeginFormChange(powerDownPimbo);
    if (!change) return;
    if (PimboMovement* stand = change->GetComponent<PimboMovement>()) stand->playDamageSound();
    change->startTransformation();
    engine().Destroy(gameObject());
}

void PimboMovement::resetSpriteLibrary() {
    if (auto* library = GetComponent<engine::SpriteLibrary>())
        library->spriteLibraryAsset = ownSpriteLibrary_;
}

void PimboMovement::damagePimbo(bool force) {
    // Nothing undoes a death already under way.
    if (dead) return;
    if (invincetimeremain != 0.0f) return;
    if (!force && (damaged || starPower)) return;
    damaged = true;
    if (PowerStates::IsBig(powerupState)) {
        powerDown();
    } else {
        toDead();
    }
}

void PimboMovement::TransformIntoObject(const TemplateRef& newPimbo) {
    if (invincetimeremain > 0.0f || starPower) {
        engine::Log::Info("Pimbo is invincible. Transformation ignored.");
        return;
    }
    if (dead) return;
    if (carrying) dropCarry();
    dead = true;
    StartCoroutine(TransformAfterFrame(newPimbo));
}

engine::Routine PimboMovement::TransformAfterFrame(TemplateRef newPimbo) {
    co_await engine::Wait::NextFrame();
    engine::GameObject* object = newPimbo ? engine().Instantiate(*newPimbo, transform().position()) : nullptr;
    if (!object) {
        engine::Log::Error(ToString() + ": no custom death object to turn into; the life is taken at once");
        if (GameManager* manager = GameManager::Instance()) manager->DecrementLives();
    } else {
        if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) {
            if (!facingRight) renderer->flipX = true;
        } else {
            engine::Log::Warning(object->name() + ": the custom death object has no sprite renderer");
        }
        if (auto* death = object->GetComponent<DeadPimbo>()) {
            const float speed = std::fabs(death->velocity.x);
            death->velocity.x = facingRight ? speed : -speed;
        } else {
            engine::Log::Warning(object->name() + ": the custom death object has no DeadPimbo");
        }
    }
    engine().Destroy(gameObject());
}

void PimboMovement::startStarPower(float time) {
    CancelInvoke("stopStarPower");
    CancelInvoke("changeRainbowColor");
    InvokeRepeating("changeRainbowColor", 0.0f, 0.1f);
    starPower = true;
    starPowerRemainingTime = time;
    if (time != -1.0f) Invoke("stopStarPower", time);
}

void PimboMovement::changeRainbowColor() {
    engine::SpriteRenderer* renderer = sprite();
    if (!renderer) {
        engine::Log::Warning(ToString() + ": no sprite renderer to show the star colours on");
        return;
    }
    renderer->color = StarColors[static_cast<size_t>(selectedStarColor) % StarColors.size()];
    selectedStarColor = (selectedStarColor + 1) % static_cast<int>(StarColors.size());
}

void PimboMovement::stopStarPower() {
    CancelInvoke("changeRainbowColor");
    starPower = false;
    starPowerRemainingTime = 0.0f;
    if (engine::SpriteRenderer* renderer = sprite()) {
        renderer->color = engine::Color(1.0f, 1.0f, 1.0f, renderer->color.a);
    } else {
        engine::Log::Warning(ToString() + ": no sprite renderer to end the star colours on");
    }
}

void PimboMovement::SetSpriteAlpha(float alpha) {
    if (engine::SpriteRenderer* renderer = sprite()) renderer->SetAlpha(alpha);
}

engine::Routine PimboMovement::Flashing() {
    flashing = true;
    while (invincetimeremain > 0.0f) {
        SetSpriteAlpha(0.5f);
        co_await engine::Wait::Seconds(0.05f);
        SetSpriteAlpha(1.0f);
        co_await engine::Wait::Seconds(0.05f);
    }
    if (engine::SpriteRenderer* renderer = sprite()) {
        renderer->SetAlpha(1.0f);
        renderer->SetEnabled(true);
    }
    flashing = false;
}

void PimboMovement::PlayYeahAnimation() {
    if (isYeahAnimationPlaying || hasEnteredAnimationYeahTrigger) return;
    StartCoroutine(Cheer());
}

engine::Routine PimboMovement::Cheer() {
    isYeahAnimationPlaying = true;
    hasEnteredAnimationYeahTrigger = true;
    SetAnimBool("yeah", true);
    if (yeahSound) {
        PlayOnce(yeahSound);
        co_await engine::Wait::Seconds(yeahSound->length() + 0.2f);
    } else {
        co_await engine::Wait::Seconds(0.7f);
    }
    SetAnimBool("yeah", false);
    isYeahAnimationPlaying = false;
}

void PimboMovement::playDamageSound() {
    PlayOnce(damageSound);
}

void PimboMovement::toDead() {
    if (dead) return;
    if (carrying) dropCarry();
    dead = true;
    StartCoroutine(DieAfterFrame());
}

engine::Routine PimboMovement::DieAfterFrame() {
    co_await engine::Wait::NextFrame();
    if (deadPimbo) {
        engine().Instantiate(*deadPimbo, transform().position());
    } else {
        // Without a death object nobody would take the life; the level would wait for ever.
        engine::Log::Error(ToString() + ": deadPimbo is not set; the life is taken at once");
        if (GameManager* manager = GameManager::Instance()) manager->DecrementLives();
    }
    engine().Destroy(gameObject());
}

}  // namespace game
