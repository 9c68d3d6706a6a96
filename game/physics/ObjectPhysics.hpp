#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {
class AudioClip;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

// The kinematic body every non-player mover uses: enemies, shots, the ice block, power-up items, props.
// It keeps its own velocity, gravity, direction and state and moves its object by ray casts against the
// level's layers; the physics engine never simulates it. Subclasses change behaviour only through the
// virtual operations below; this header is the map of what they may replace.
class ObjectPhysics : public engine::Component {
  public:
    enum class UpdateType : int32_t {
        EveryPhysicsUpdate = 0,  // one step per physics step
        Rigidbody = 1,           // same schedule; poses go through the 2D body's move-position/rotation
        EveryFrame = 2,          // one step per frame with the frame time
    };
    enum class ObjectState : int32_t { falling = 0, grounded = 1, knockedAway = 2, onLava = 3 };
    enum class ObjectMovement : int32_t {
        still = 0,     // no step at all
        sliding = 1,   // moves; lands on ground
        bouncing = 2,  // moves; bounces after a high enough fall, otherwise lands
        special = 3,   // moves; ground stops its fall but it stays falling
    };
    enum class KnockAwayType : int32_t { flip = 0, rotate = 1, animation = 2 };

    // --- tuning and state (scenes set most of these per object) ---
    bool movingLeft = true;
    engine::Vector2 velocity{2.0f, 0.0f};  // x: speed as a magnitude along movingLeft; y: signed, up positive
    float gravity = 60.0f;
    float width = 1.0f;
    float height = 1.0f;
    engine::Handle<engine::Rigidbody2D> rb;
    float floorRaycastSpacing = 0.2f;
    float wallRaycastSpacing = 0.2f;
    engine::LayerMask floorMask;
    engine::LayerMask wallMask;
    float floorAngle = 0.0f;
    bool checkObjectCollision = true;
    bool ceilingDetection = true;
    bool DontFallOffLedges = false;
    bool bounceOffWalls = true;
    bool onMovingPlatform = false;
    engine::Handle<engine::Transform> ogParent;
    bool flipObject = true;
    engine::Vector2 normalScale{1.0f, 1.0f};
    float adjDeltaTime = 0.02f;
    UpdateType updateType = UpdateType::EveryPhysicsUpdate;
    bool firstframe = true;
    bool lavaKill = true;
    float sinkSpeed = 20.0f;
    engine::LayerMask lavaMask;
    engine::Handle<engine::GameObject> touchedLava;
    bool carryable = false;
    bool carried = false;
    int oldOrderInLayer = 69;
    engine::Vector2 throwVelocity{12.0f, 10.0f};
    bool hasBeenThrown = false;
    bool rotateAroundCenter = false;
    engine::Vector2 knockAwayVelocity{5.0f, 5.0f};
    bool overrideKnockAwayGravity = false;
    float knockAwayGravity = 60.0f;
    KnockAwayType knockAwayType = KnockAwayType::flip;
    float knockAwayRotationSpeed = 10.0f;
    float KnockAwayDissapearTime = -1.0f;
    std::shared_ptr<const engine::AudioClip> knockAwaySound;
    ObjectState objectState = ObjectState::falling;
    ObjectMovement movement = ObjectMovement::sliding;
    bool stopAfterLand = false;
    float bounceHeight = 0.0f;
    float minHeightToBounce = 1.0f;
    float peakHeight = 0.0f;

    static void Reflect(engine::TypeBuilder<ObjectPhysics>& t);

    // --- engine hooks ---
    // First-frame set-up: reference scale, step time, lava mask, first parent, update-type fallbacks.
    void Start() override;
    // Per-frame work: the EveryFrame step, then the knock-away spin, animation and fade.
    void Update() override;
    // Per-physics-step work: the step for the physics-step update types.
    void FixedUpdate() override;
    // A thrown object touching an enemy knocks it away. Subclasses with their own contacts replace it.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // A knocked-away object that leaves the screen is removed.
    void OnBecameInvisible() override;

    // --- the step and the reactions a subclass may replace ---
    // One ray-cast step: walls, vertical and horizontal motion, ground, ceiling, lava, ledges, facing.
    virtual void UpdatePosition();
    // The ground test bounced the body back up instead of landing it.
    virtual void OnBounced() {}
    // Moves p by the horizontal speed, along the incline while grounded on a slope.
    virtual engine::Vector3 HorizontalMovement(engine::Vector3 p);
    // Moves p by the vertical speed, then applies gravity (or the lava sinking rate).
    virtual engine::Vector3 VerticalMovement(engine::Vector3 p);
    // Before the move: tests for a wall ahead (direction −1 or +1); true when one was touched.
    virtual bool CheckWalls(engine::Vector3 p, float direction);
    // The wall test found `other` ahead; turns around, or stops when bounceOffWalls is off.
    virtual void onTouchWall(engine::GameObject& other);
    // The ground test landed the body on `other`.
    virtual void Land(engine::GameObject& other);
    // A rising body hit `other` from below; falls back with half its speed.
    virtual void HitCeiling(engine::GameObject& other);
    // The defeat fling, at most once; `direction` true flies toward −x (away from an attacker on the right).
    virtual void KnockAway(bool direction, bool sound,
                           std::optional<KnockAwayType> overrideType = std::nullopt,
                           std::optional<engine::Vector2> overrideVelocity = std::nullopt);
    // The player picked the object up (it already hangs under the hold point).
    virtual void getCarried();
    // The player put it down; `direction` is the player's facing-right flag.
    virtual void getDropped(bool direction);
    // The player threw it the way it faces; `direction` is the player's facing-right flag.
    virtual void GetThrown(bool direction);
    // Makes the player holding this object let go of it.
    virtual void escapePimbo();
    virtual void Flip();
    virtual void SetDirection(bool direction);

    // --- the tests of the step ---
    struct Hit {
        engine::Collider2D* collider = nullptr;
        engine::Vector2 point;
        float distance = 0.0f;
    };
    std::optional<Hit> RaycastWalls(engine::Vector3 p, float direction) const;
    engine::Vector3 CheckGround(engine::Vector3 p);
    engine::Vector3 CheckCeiling(engine::Vector3 p);
    void CheckLava(engine::Vector3 p);
    void CheckLedges(engine::Vector3 p);

    // --- public operations ---
    // Signed velocity: x negative when moving left.
    engine::Vector2 realVelocity() const;
    void SetRealVelocity(engine::Vector2 v);
    // Starts a fall: no vertical speed, back under the first parent.
    void Fall();
    void SetXVelocity(float x) { velocity.x = x; }
    void SetYVelocity(float y) { velocity.y = y; }
    void SetObjectGravity(float newGravity) { gravity = newGravity; }
    void SetKnockAwayToFlip() { knockAwayType = KnockAwayType::flip; }
    void SetKnockAwayToRotate() { knockAwayType = KnockAwayType::rotate; }
    void SetKnockAwayTAnimation() { knockAwayType = KnockAwayType::animation; }
    void SetPosition(engine::Vector3 p);
    void SetRotation(float angle);
    void AddRotation(float angle);
    void RotateAroundSpriteCenter();
    bool checkifObjectCollideValid(const ObjectPhysics& other) const;
    // −1 when moving left, +1 otherwise.
    float Direction() const { return movingLeft ? -1.0f : 1.0f; }
    // The first collider on the object itself; nullptr when it has none.
    engine::Collider2D* OwnCollider() const;

  protected:
    struct Ray {
        engine::Vector2 origin;
        engine::Vector2 direction;
        float length = 0.0f;
    };
    // The nearest hit of the rays that passes the hit filter; ties go to the earlier ray, then the earlier
    // hit.
    std::optional<Hit> NearestHit(std::span<const Ray> rays, uint32_t mask, bool skipSlopes) const;
    bool PassesFilter(const engine::Collider2D& collider, bool skipSlopes) const;

  private:
    // Scene errors are logged once, at the first frame; the body works on without them.
    void ReportMissingPieces() const;
    void KnockedAwayFrame(float frameTime);
    void FadeOut(float frameTime);
    void SetColliderEnabled(bool on) const;
    void SetSortingOrder(int order) const;
    void ReturnToFirstParent();
};

}  // namespace game

template <>
struct engine::EnumNames<game::ObjectPhysics::UpdateType> {
    using E = game::ObjectPhysics::UpdateType;
    static constexpr std::pair<const char*, E> values[] = {{"EveryPhysicsUpdate", E::EveryPhysicsUpdate},
                                                           {"Rigidbody", E::Rigidbody},
                                                           {"EveryFrame", E::EveryFrame}};
};
template <>
struct engine::EnumNames<game::ObjectPhysics::ObjectState> {
    using E = game::ObjectPhysics::ObjectState;
    static constexpr std::pair<const char*, E> values[] = {{"falling", E::falling},
                                                           {"grounded", E::grounded},
                                                           {"knockedAway", E::knockedAway},
                                                           {"onLava", E::onLava}};
};
template <>
struct engine::EnumNames<game::ObjectPhysics::ObjectMovement> {
    using E = game::ObjectPhysics::ObjectMovement;
    static constexpr std::pair<const char*, E> values[] = {
        {"still", E::still}, {"sliding", E::sliding}, {"bouncing", E::bouncing}, {"special", E::special}};
};
template <>
struct engine::EnumNames<game::ObjectPhysics::KnockAwayType> {
    using E = game::ObjectPhysics::KnockAwayType;
    static constexpr std::pair<const char*, E> values[] = {
        {"flip", E::flip}, {"rotate", E::rotate}, {"animation", E::animation}};
};
