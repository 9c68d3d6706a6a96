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
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/CameraFollow.hpp"
#include "game/core/GameManager.hpp"
#include "game/level/MovingPlatform.hpp"
#include "game/player/PimboAbility.hpp"

namespace game {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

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

}  // namespace game
