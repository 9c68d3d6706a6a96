#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "game/player/PowerStates.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class BoxCollider2D;
class Collider2D;
class PlayerInput;
class Rigidbody2D;
class SpriteLibraryAsset;
class SpriteRenderer;
class Template;
struct Collision2D;
class CallbackContext;
}  // namespace engine

namespace game {

class CameraFollow;
class ObjectPhysics;
class PlayerTransformation;
class PimboAbility;
class UseableObject;

// The playable character of one player form. Each form is its own template with its own tuning; the
// component drives its own dynamic body every physics step and takes its actions from the per-player
// input component and the on-screen controls.
class PimboMovement : public engine::Component {
  public:
    enum class CarryMethod { inFront = 0, onHand = 1 };

    static constexpr float lowerDeadzone = 0.3f;
    static constexpr float upperDeadzone = 0.9f;
    static constexpr float wallJumpHoldTime = 0.25f;

    using TemplateRef = std::shared_ptr<const engine::Template>;
    using ClipRef = std::shared_ptr<const engine::AudioClip>;

    // --- identity and form ---
    int playerNumber = 0;
    PowerupState powerupState = PowerupState::small;
    std::string currentPowerupType;

    // --- horizontal movement ---
    float moveSpeed = 10.0f;
    float runSpeed = 20.0f;
    float slowDownForce = 5.0f;
    float maxSpeed = 7.0f;
    float maxRunSpeed = 10.0f;
    bool canSkid = true;
    float walkAnimatorSpeed = 0.125f;
    bool doCornerCorrection = true;
    float cornerCorrection = 0.1f;
    bool doMovingPlatformMomentum = true;

    // --- ground contact ---
    engine::LayerMask groundLayer;
    float groundLength = 0.6f;
    float groundSink = 0.1f;
    float raycastSeparation = 0.35f;
    float raycastOffsetX = 0.0f;

    // --- jump, gravity and water ---
    float jumpSpeed = 11.0f;
    float walkJumpSpeed = 12.0f;
    float walkJumpSpeedRequired = 1.0f;
    float jumpDelay = 0.25f;
    float airtime = 1.0f;
    float walkJumpAirtime = 1.5f;
    float startfallingspeed = 1.0f;
    float terminalvelocity = 10.0f;
    float riseGravity = 0.0f;
    float peakGravity = 1.0f;
    float fallgravity = 5.0f;
    float swimForce = 5.0f;
    float swimGravity = 1.0f;
    float swimDrag = 3.0f;
    float swimTerminalVelocity = 2.0f;
    float bubbleSpawnDelay = 2.5f;
    float waterGroundPoundDuration = 1.0f;

    // --- crouch, damage and ground pound ---
    bool canCrouch = true;
    float crouchColOffset = -0.25f;
    float crouchColHeight = 0.5f;
    float damageinvinctime = 3.0f;
    float groundPoundSpinTime = 0.5f;
    const std::array<engine::Color, 4> StarColors{engine::Color(0, 1, 0, 1),
                                                  engine::Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1),
                                                  engine::Color(0, 0, 1, 1), engine::Color(1, 0, 0, 1)};

    // --- move switches and carrying ---
    bool canCrawl = false;
    bool canWallJump = false;
    bool canWallJumpWhenHoldingObject = false;
    bool canSpinJump = false;
    bool canGroundPound = false;
    bool pressRunToGrab = false;
    bool crouchToGrab = false;
    CarryMethod carryMethod = CarryMethod::onHand;

    // --- input state ---
    engine::Vector2 moveInput;
    engine::Vector2 direction;
    bool crouchPressed = false;
    bool crouchPressedInAir = false;
    bool jumpPressed = false;
    bool runPressed = false;
    bool spinPressed = false;
    float jumpTimer = 0.0f;
    bool spinJumpQueued = false;

    // --- movement state ---
    bool facingRight = true;
    bool onGround = false;
    bool wasGrounded = false;
    float floorAngle = 0.0f;
    engine::Vector2 groundPos;
    bool onMovingPlatform = false;
    bool maxSpeedSkidding = false;
    float airtimer = 0.0f;
    bool inCrouchState = false;
    bool isCrawling = false;
    bool isLookingUp = false;
    bool swimming = false;
    bool wallSliding = false;
    float wallJumpHoldTimer = 0.0f;
    bool spinning = false;
    bool groundPounding = false;
    bool groundPoundRotating = false;
    bool groundPoundLanded = false;
    bool groundPoundInWater = false;
    float waterGroundPoundStartTime = 0.0f;
    bool isCapeActive = false;
    bool carrying = false;
    bool pushing = false;
    engine::Handle<ObjectPhysics> pushingObject;
    float pushingSpeed = 0.0f;
    bool frozen = false;
    float colliderY = 0.0f;
    float collideroffsetY = 0.0f;

    // --- damage and star ---
    float invincetimeremain = 0.0f;
    bool flashing = false;
    bool damaged = false;
    bool dead = false;
    bool starPower = false;
    float starPowerRemainingTime = 0.0f;
    int selectedStarColor = 0;
    bool isYeahAnimationPlaying = false;
    bool hasEnteredAnimationYeahTrigger = false;

    // --- written by the form's animations ---
    engine::Vector3 animationScale = engine::Vector3::one();
    float animationRotation = 0.0f;
    engine::Vector3 originalScale = engine::Vector3::one();
    bool wasScaledNormal = true;

    // --- references ---
    std::vector<engine::Handle<PimboAbility>> abilities;
    engine::Handle<engine::GameObject> relPosObj;
    engine::Handle<engine::GameObject> heldObjectPosition;
    engine::Handle<CameraFollow> cameraFollow;
    std::vector<engine::Handle<UseableObject>> useableObjects;
    engine::Handle<engine::PlayerInput> playerInput;

    // --- templates and sounds ---
    TemplateRef transformPimbo;
    TemplateRef powerDownPimbo;
    TemplateRef deadPimbo;
    TemplateRef groundPoundParticles;
    TemplateRef bubble;
    TemplateRef waterSplash;
    TemplateRef spinBounceEffect;
    TemplateRef spinPoofEffect;
    ClipRef damageSound;
    ClipRef bonkSound;
    ClipRef swimSound;
    ClipRef spinJumpSound;
    ClipRef yeahSound;
    ClipRef pickupSound;
    ClipRef dropSound;
    ClipRef throwSound;
    ClipRef spinJumpBounceSound;
    ClipRef spinJumpPoofSound;
    ClipRef groundPoundSound;
    ClipRef groundPoundLandSound;
    ClipRef capeSound;

    static void Reflect(engine::TypeBuilder<PimboMovement>& t);

    // --- hooks ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // --- public state ---
    // Rightward speed above 0.01, or in the air. Walking left reads as not moving.
    bool isMoving() const;
    bool changingDirections() const;
    bool Dead() const { return dead; }

    // --- small entry points ---
    void Flip();
    void FlipTo(bool right);
    bool IsBelowBlock(float blockYPosition) const;
    void PlayCapeSound();
    void Freeze();
    void Unfreeze();
    void DisableInputs();
    void EnableInputs();

    // --- action handlers (per-player input component) ---
    void Move(const engine::CallbackContext& context);
    void Run(const engine::CallbackContext& context);
    void Jump(const engine::CallbackContext& context);
    void Crouch(const engine::CallbackContext& context);
    void Spin(const engine::CallbackContext& context);
    void Use(const engine::CallbackContext& context);
    void Shoot(const engine::CallbackContext& context);
    void ExtraAction(const engine::CallbackContext& context);

    // --- touch handlers (on-screen controls) ---
    void onMobileLeftPressed();
    void onMobileLeftReleased();
    void onMobileRightPressed();
    void onMobileRightReleased();
    void onMobileUpPressed();
    void onMobileUpReleased();
    void onMobileDownPressed();
    void onMobileDownReleased();
    void onRunPressed();
    void onRunReleased();
    void onJumpPressed();
    void onJumpReleased();
    void onMobileCrouchPressed();
    void onMobileCrouchReleased();
    void onSpinPressed();
    void onSpinReleased();
    void onUsePressed();
    void onShootPressed();
    void onExtraActionPressed();

    // --- ground ---
    // The two downward rays; sets onGround. The higher counting hit, or an empty hit.
    engine::RaycastHit2D CheckGround();

    // --- jumps, walls and water ---
    void Jump(float jumpMultiplier, bool forceWalkJumpSpeed);
    void SpinJump();
    void SpinJumpBounce(engine::GameObject& enemy);
    void SpinJumpPoof(engine::GameObject& enemy);
    bool CheckWall(bool right);
    void WallJump();
    void Swim();
    void JumpOutOfWater();

    // --- ground pound ---
    void StopGroundPound();
    void GroundPoundFall();
    void FinishGroundPoundLand();

    // --- carrying, pushing and usable objects ---
    void dropCarry();
    void AddUseableObject(UseableObject* obj);
    void RemoveUseableObject(UseableObject* obj);
    void StartPushing(ObjectPhysics* body, float speed);
    void StopPushing();

    // --- forms, damage and star power ---
    // Copies the running state onto the PimboMovement of newPimbo and returns it (nullptr when it has
    // none): velocity, parent, facing, grab options, number, invincibility, star power, input devices, the
    // carried object, held input and the move switches.
    PimboMovement* transferProperties(engine::GameObject& newPimbo);
    // Changes to the form of the template through the transformation object.
    void ChangePowerup(const TemplateRef& newPimboObject);
    // After damage: invincibility, the damage sound and the change to powerDownPimbo.
    void powerDown();
    void resetSpriteLibrary();
    // Ignored while invincible; also while damaged or under star power unless forced. Shrinks a big-sized
    // form and kills a small-sized one.
    void damagePimbo(bool force = false);
    // A custom death: the player is replaced by the given death object (refused while invincible).
    void TransformIntoObject(const TemplateRef& newPimbo);
    // Star power for `time` seconds; -1 is endless.
    void startStarPower(float time);
    void stopStarPower();
    // Run by the repeating call "changeRainbowColor": the next star colour.
    void changeRainbowColor();
    void PlayYeahAnimation();
    void playDamageSound();
    // The ordinary death: one frame later the death object replaces the player. Acts once.
    void toDead();

    // --- sibling components, taken again when a reference has gone ---
    engine::Rigidbody2D* body();
    engine::BoxCollider2D* boxCollider();
    engine::Animator* animator();
    engine::AudioSource* audioSource();
    engine::SpriteRenderer* sprite();

  private:
    struct StepStart {
        bool wasOnGround = false;
        bool wasOnPlatform = false;
    };

    // --- the physics step ---
    void MoveCharacter(float horizontal);
    void UpdateCrouch();
    void CrouchDown();
    void StandUp();
    void UpdateCrawl(float horizontal);
    void Drive(float horizontal, float turnFactor, float walkCap);
    void HoldWallSlide(float horizontal);
    void ApplyVerticalCaps();
    void WriteMoveAnimation();
    bool JumpBlocked() const;
    void StartBufferedJump(bool wallProbe);
    void HandleGround(const engine::RaycastHit2D& hit, const StepStart& start);
    void LeavePlatform(const StepStart& start);
    void TransferMovingPlatformMomentum();
    void CornerCorrection();
    void DecideWallSlide();
    void LookUp();
    void ModifyPhysics();
    float GroundDrag() const;
    void RisingPhase();
    engine::Vector2 GroundDirection() const;

    // --- ground pound ---
    void GroundPound();
    void GroundPoundLand(engine::GameObject& hitObject);
    void CancelGroundPound();
    void TimeGroundPoundInWater();

    // --- water ---
    void EnterWater();
    void LeaveWater();
    bool StillInWater() const;
    bool IsWater(const engine::Collider2D& other) const;
    engine::Routine BreathBubbles();

    // --- per-frame work ---
    void ApplyAnimationScale();
    void ApplyAnimationRotation();
    void CountDownInvincibility();
    void CountDownStarPower();
    void GrabAndLetGo();
    void GrabTest();
    void carry(ObjectPhysics& obj);
    void throwCarry();
    // Detaches the carried body and places it ahead of the player at `height`, against a wall when one is
    // near (stepping the player back); nullptr when nothing hangs under the hold point.
    ObjectPhysics* ReleaseCarried(float height);
    // One ray toward the facing at y + offset on layerMask without the player's own layer.
    std::optional<engine::Vector2> ThrowRaycast(float offset, float distance,
                                                engine::LayerMask layerMask) const;
    // Keeps the hold point on the side the player faces.
    void PlaceHoldPoint();
    void DamageContacts(engine::Collider2D& other);
    engine::Routine DieAfterFrame();

    // --- helpers ---
    float Now() const;
    engine::Vector2 Velocity();
    void SetVelocity(engine::Vector2 v);
    void AddForce(engine::Vector2 force);
    void AddImpulse(engine::Vector2 impulse);
    void SetGravityScale(float scale);
    void SetDrag(float drag);
    engine::RaycastHit2D CastRay(engine::Vector2 origin, engine::Vector2 dir, float length,
                                 engine::LayerMask mask) const;
    void SetAnimBool(const std::string& name, bool value);
    void SetAnimFloat(const std::string& name, float value);
    void SetAnimInt(const std::string& name, int value);
    void SetAnimTrigger(const std::string& name);
    void PlayOnce(const ClipRef& clip, float volume = 1.0f);
    void PlayOwnClip();
    void Spawn(const TemplateRef& tmpl, engine::Vector3 position);
    bool RequiredReferencesPresent();
    const engine::GameObject* PushedObject() const;

    // --- forms, damage, death and star power ---
    void ValidateFormReferences() const;
    PlayerTransformation* BeginFormChange(const TemplateRef& form);
    void HandOverStarPower(PimboMovement& target) const;
    void HandOverInputDevices(engine::GameObject& target) const;
    void HandOverCarried(PimboMovement& target);
    void SetSpriteAlpha(float alpha);
    engine::Routine Flashing();
    engine::Routine Cheer();
    engine::Routine TransformAfterFrame(TemplateRef newPimbo);

    engine::Handle<engine::Rigidbody2D> rb_;
    engine::Handle<engine::BoxCollider2D> box_;
    engine::Handle<engine::Animator> animator_;
    engine::Handle<engine::AudioSource> audio_;
    engine::Handle<engine::SpriteRenderer> sprite_;
    // The form's own sprite library, as it was at set-up.
    std::shared_ptr<const engine::SpriteLibraryAsset> ownSpriteLibrary_;
    bool reportedMissing_ = false;
    bool reportedNoManager_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::PimboMovement::CarryMethod> {
    static constexpr std::pair<const char*, game::PimboMovement::CarryMethod> values[] = {
        {"inFront", game::PimboMovement::CarryMethod::inFront},
        {"onHand", game::PimboMovement::CarryMethod::onHand}};
};
