/*
 * Moves a body without a physics solver: a step shifts it by its velocity, then casts rays at
 * walls, floor, ceiling and lava to correct the position and change objectState. Update or
 * FixedUpdate runs the step, as updateType says, and adjDeltaTime carries the matching time to the
 * helpers. velocity.x is a speed without a side; movingLeft holds the side. Carrying, throwing and
 * knocking away act by changing this shared state, which decides what the next step does. Start
 * must run first, since it fills the time step, the scale, the lava mask and the first parent.
 */
#include "game/physics/ObjectPhysics.hpp"

#include <array>
#include <cmath>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/level/Slope.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kNoSpriteOrder = 69;
constexpr int kCarriedOrder = 100;
constexpr float kRayInset = 0.02f;  // rays start this far inside the box
constexpr float kProbeLength = 0.04f;
constexpr float kLedgeRayLength = 0.5f;
// A longer frame in EveryFrame mode counts as no time at all.
constexpr float kMaxEveryFrameStep = 0.1f;
constexpr int kThrownHitPoints = 100;

}  // namespace

void ObjectPhysics::Reflect(engine::TypeBuilder<ObjectPhysics>& t) {
    t.Field("movingLeft", &ObjectPhysics::movingLeft)
        .Field("velocity", &ObjectPhysics::velocity)
        .Field("gravity", &ObjectPhysics::gravity)
        .Field("width", &ObjectPhysics::width)
        .Field("height", &ObjectPhysics::height)
        .Field("floorRaycastSpacing", &ObjectPhysics::floorRaycastSpacing)
        .Field("wallRaycastSpacing", &ObjectPhysics::wallRaycastSpacing)
        .Field("floorMask", &ObjectPhysics::floorMask)
        .Field("wallMask", &ObjectPhysics::wallMask)
        .Field("floorAngle", &ObjectPhysics::floorAngle)
        .Field("checkObjectCollision", &ObjectPhysics::checkObjectCollision)
        .Field("ceilingDetection", &ObjectPhysics::ceilingDetection)
        .Field("DontFallOffLedges", &ObjectPhysics::DontFallOffLedges)
        .Field("bounceOffWalls", &ObjectPhysics::bounceOffWalls)
        .Field("flipObject", &ObjectPhysics::flipObject)
        .Field("updateType", &ObjectPhysics::updateType)
        .Field("lavaKill", &ObjectPhysics::lavaKill)
        .Field("sinkSpeed", &ObjectPhysics::sinkSpeed)
        .Field("carryable", &ObjectPhysics::carryable)
        .Field("throwVelocity", &ObjectPhysics::throwVelocity)
        .Field("rotateAroundCenter", &ObjectPhysics::rotateAroundCenter)
        .Field("knockAwayVelocity", &ObjectPhysics::knockAwayVelocity)
        .Field("overrideKnockAwayGravity", &ObjectPhysics::overrideKnockAwayGravity)
        .Field("knockAwayGravity", &ObjectPhysics::knockAwayGravity)
        .Field("knockAwayType", &ObjectPhysics::knockAwayType)
        .Field("knockAwayRotationSpeed", &ObjectPhysics::knockAwayRotationSpeed)
        .Field("KnockAwayDissapearTime", &ObjectPhysics::KnockAwayDissapearTime)
        .Field("knockAwaySound", &ObjectPhysics::knockAwaySound)
        .Field("objectState", &ObjectPhysics::objectState)
        .Field("movement", &ObjectPhysics::movement)
        .Field("stopAfterLand", &ObjectPhysics::stopAfterLand)
        .Field("bounceHeight", &ObjectPhysics::bounceHeight)
        .Field("minHeightToBounce", &ObjectPhysics::minHeightToBounce);
    t.Method("Fall", &ObjectPhysics::Fall)
        .Method("Flip", &ObjectPhysics::Flip)
        .Method("SetDirection", &ObjectPhysics::SetDirection)
        .Method("SetXVelocity", &ObjectPhysics::SetXVelocity)
        .Method("SetYVelocity", &ObjectPhysics::SetYVelocity)
        .Method("SetObjectGravity", &ObjectPhysics::SetObjectGravity)
        .Method("SetKnockAwayToFlip", &ObjectPhysics::SetKnockAwayToFlip)
        .Method("SetKnockAwayToRotate", &ObjectPhysics::SetKnockAwayToRotate)
        .Method("SetKnockAwayTAnimation", &ObjectPhysics::SetKnockAwayTAnimation)
        .Method("SetRotation", &ObjectPhysics::SetRotation)
        .Method("AddRotation", &ObjectPhysics::AddRotation)
        .Method("escapePimbo", &ObjectPhysics::escapePimbo);
}

// --- hooks ---

void ObjectPhysics::Start() {
    const Vector3 scale = transform().localScale();
    // Kept as the unflipped size: UpdatePosition sets the x scale to plus or minus this value, so
    // a later change of x scale is overwritten while flipObject is on.
    normalScale = {scale.x, scale.y};
    // This value stays in use for the two physics modes; in EveryFrame mode Update replaces it
    // each frame.
    adjDeltaTime = engine().time().fixedDeltaTime();
    lavaMask = engine().layers().GetMask({"Lava"});
    // Starting at the current height makes the first landing measure its drop from here.
    peakHeight = transform().position().y;
    // Remembered so that a body leaving a moving platform can go back under it.
    ogParent = engine::HandleOf(transform().parent());
    rb = engine::HandleOf(GetComponent<engine::Rigidbody2D>());

    // Both fallbacks keep the body in the fixed step and just change how it is moved, from the
    // rigidbody to the transform.
    if (updateType == UpdateType::Rigidbody && !rb) {
        engine::Log::Warning(
            "A Rigidbody2D is required for UpdateType.Rigidbody. Changing to UpdateType.EveryPhysicsUpdate "
            "for " +
            gameObject().name());
        updateType = UpdateType::EveryPhysicsUpdate;
    }
    if (rb && updateType == UpdateType::Rigidbody && rotateAroundCenter) {
        engine::Log::Warning(
            "Rotate around center is not supported with UpdateType.Rigidbody. Changing to "
            "UpdateType.EveryPhysicsUpdate for " +
            gameObject().name());
        updateType = UpdateType::EveryPhysicsUpdate;
    }
    const auto* sprite = GetComponent<engine::SpriteRenderer>();
    oldOrderInLayer = sprite ? sprite->sortingOrder : kNoSpriteOrder;
    ReportMissingPieces();
}

void ObjectPhysics::ReportMissingPieces() const {
    const std::string who = TypeName() + " on '" + gameObject().name() + "'";
    // These are warnings alone; the body still runs without its collider or the lava layer.
    if (!OwnCollider())
        engine::Log::Warning(who + ": required collider is missing; nothing can touch the body");
    if (engine().layers().NameToLayer("Lava") < 0)
        engine::Log::Warning(who + ": there is no layer \"Lava\"; the body cannot sink in lava");
}

void ObjectPhysics::Update() {
    const float frameTime = engine().time().deltaTime();
    if (updateType == UpdateType::EveryFrame) {
        // A 0.3 second hitch gives a step of 0, so the body waits a frame where it would otherwise
        // jump far, perhaps past a thin floor.
        adjDeltaTime = frameTime > kMaxEveryFrameStep ? 0.0f : frameTime;
        // A knocked-away body moves even if it was still before. The first frame is left out in
        // this mode.
        if ((movement != ObjectMovement::still || objectState == ObjectState::knockedAway) && !firstframe)
            UpdatePosition();
    }
    firstframe = false;
    if (objectState == ObjectState::knockedAway) KnockedAwayFrame(frameTime);
}

void ObjectPhysics::FixedUpdate() {
    // EveryFrame bodies are stepped in Update; without this return they would move twice.
    if (updateType == UpdateType::EveryFrame) return;
    if (movement != ObjectMovement::still || objectState == ObjectState::knockedAway) UpdatePosition();
}

// Handles just the look of a knocked-away body, from Update in each mode and with real frame time;
// the flight itself is done by UpdatePosition.
void ObjectPhysics::KnockedAwayFrame(float frameTime) {
    switch (knockAwayType) {
        case KnockAwayType::animation:
            if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("KnockAwayTrigger");
            movement = ObjectMovement::still;
            break;
        case KnockAwayType::rotate:
            if (rotateAroundCenter)
                RotateAroundSpriteCenter();
            else
                AddRotation(knockAwayRotationSpeed * frameTime);
            break;
        // Nothing to do per frame: KnockAway has already turned the sprite over.
        case KnockAwayType::flip:
            break;
    }
    // Guards the division in FadeOut; at 0 or below the body does not fade and is removed on
    // leaving the screen.
    if (KnockAwayDissapearTime > 0.0f) FadeOut(frameTime);
}

void ObjectPhysics::FadeOut(float frameTime) {
    auto* sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    if (!sprite) return;
    // With a time of 2, an alpha of 1 loses 0.5 per second and reaches 0 after 2 seconds, when the
    // object is destroyed.
    sprite->color.a -= frameTime / KnockAwayDissapearTime;
    if (sprite->color.a <= 0.0f) engine().Destroy(gameObject());
}

void ObjectPhysics::OnTriggerEnter2D(engine::Collider2D& other) {
    GameObject& target = other.gameObject();
    // Just a thrown body still in the air hits enemies; one that was merely dropped, or has
    // landed, does not.
    if (!target.CompareTag("Enemy") || !hasBeenThrown || objectState != ObjectState::falling) return;
    // An enemy already flung by something else is not flung a second time, but the hit still scores.
    if (auto* enemy = target.GetComponent<EnemyAI>();
        enemy && enemy->objectState != ObjectState::knockedAway) {
        enemy->objectState = ObjectState::falling;
        // True means leftward, so an enemy standing to the left of this body flies left, away from
        // it.
        enemy->KnockAway(transform().position().x > target.transform().position().x, true);
    }
    if (GameManager* manager = GameManager::Instance()) manager->AddScorePoints(kThrownHitPoints);
}

void ObjectPhysics::OnBecameInvisible() {
    // A knocked-away body skips the ground tests and would fall on without end.
    if (objectState == ObjectState::knockedAway) engine().Destroy(gameObject());
}

// --- the step ---

void ObjectPhysics::UpdatePosition() {
    // A carried body follows its parent, and the animation type leaves the motion to the animator.
    if (carried || (objectState == ObjectState::knockedAway && knockAwayType == KnockAwayType::animation))
        return;
    // The step works on the copy p and writes it back near the end; p0 stays as the mark for
    // noticing outside moves.
    const Vector3 p0 = transform().position();
    Vector3 p = p0;

    bool skipVertical = false;
    if (objectState != ObjectState::knockedAway) {
        // Tested from the old position and before the horizontal move, so a turn or stop made by
        // onTouchWall already counts in this step.
        if (velocity.x != 0.0f) CheckWalls(p0, Direction());
        // Read after the wall test, since a wall reaction may change the state. A grounded body
        // gets no gravity; CheckGround holds it to the floor.
        skipVertical = objectState == ObjectState::grounded;
    }
    if (!skipVertical) p = VerticalMovement(p);
    p = HorizontalMovement(p);

    bool runTests = true;
    switch (objectState) {
        case ObjectState::grounded:
            velocity.y = 0.0f;
            // Cleared on each step; CheckGround sets it again if the body still stands on a
            // platform.
            onMovingPlatform = false;
            p = CheckGround(p);
            break;
        case ObjectState::knockedAway:
        case ObjectState::onLava:
            onMovingPlatform = false;
            // Flung or sinking bodies pass through everything, so no further tests are made.
            runTests = false;
            break;
        case ObjectState::falling:
            onMovingPlatform = false;
            // A rising body skips the floor test; otherwise the probe could pull it back down just
            // after a bounce or throw.
            if (velocity.y <= 0.0f) p = CheckGround(p);
            break;
    }
    if (runTests) {
        // Velocity is read again here: a bounce in CheckGround has just made it positive, so the
        // ceiling is tested in the same step.
        if (velocity.y > 0.0f && ceilingDetection) p = CheckCeiling(p);
        if (lavaKill) CheckLava(p);
        // CheckGround or CheckLava may have changed the state above, hence the fresh look at
        // grounded.
        if (DontFallOffLedges && objectState == ObjectState::grounded) CheckLedges(p);
    }

    // Sprites are drawn facing left.
    const Vector3 scale = transform().localScale();
    const float scaleX = flipObject ? (movingLeft ? normalScale.x : -normalScale.x) : scale.x;
    // A reaction that moved the object during this step wins over the step's own move.
    if (transform().position() == p0) {
        SetPosition(p);
        transform().SetLocalScale({scaleX, transform().localScale().y, transform().localScale().z});
    }

    if (objectState == ObjectState::onLava) {
        GameObject* lava = touchedLava.get();
        // Gone once its top edge is below the lava object's origin: with height 1 and lava at y 0,
        // that is when the body's y drops under -0.5.
        if (lava && lava->transform().position().y > transform().position().y + height / 2.0f)
            engine().Destroy(gameObject());
    }
}

Vector3 ObjectPhysics::VerticalMovement(Vector3 p) {
    // Moves with the speed from before this step's gravity; the new speed counts from the next
    // step and also sets the length of this step's floor or ceiling rays.
    p.y += velocity.y * adjDeltaTime;
    // The highest point since the last ground contact, which CheckGround uses to measure the drop.
    if (p.y > peakHeight) peakHeight = p.y;
    velocity.y =
        objectState == ObjectState::onLava ? -sinkSpeed * adjDeltaTime : velocity.y - gravity * adjDeltaTime;
    return p;
}

Vector3 ObjectPhysics::HorizontalMovement(Vector3 p) {
    float c = 1.0f;
    float s = 0.0f;
    // On a slope the move is turned along the surface. At 45 degrees a step of 0.04 becomes about
    // 0.028 in both x and y, and a negative step goes down by as much. In the air the angle is
    // ignored.
    if (objectState == ObjectState::grounded && floorAngle != 0.0f) {
        c = std::cos(floorAngle * engine::Mathf::Deg2Rad);
        s = std::sin(floorAngle * engine::Mathf::Deg2Rad);
    }
    const float m = velocity.x * adjDeltaTime * Direction();
    p.x += c * m;
    p.y += s * m;
    return p;
}

bool ObjectPhysics::CheckWalls(Vector3 p, float direction) {
    // A hit means the wall is nearer than this step's move. The position is not corrected;
    // onTouchWall changes side or speed instead.
    const std::optional<Hit> hit = RaycastWalls(p, direction);
    if (!hit) return false;
    GameObject& other = hit->collider->gameObject();
    // Flying debris is no wall.
    if (const auto* body = other.GetComponent<ObjectPhysics>();
        body && body->objectState == ObjectState::knockedAway)
        return false;
    onTouchWall(other);
    return true;
}

std::optional<ObjectPhysics::Hit> ObjectPhysics::RaycastWalls(Vector3 p, float direction) const {
    const float w = width / 2.0f;
    const float h = height / 2.0f;
    const float x = p.x + w * direction;
    // Rays start on the leading edge and reach as far as this step moves: speed 5 and a step of
    // 0.02 look 0.1 ahead.
    const float length = velocity.x * adjDeltaTime;
    const Vector2 dir{direction, 0.0f};
    // The outer rays are drawn in by the spacing, so that floor or ceiling level with the box's
    // edge is not taken for a wall. Height 1 and spacing 0.1 give rays at 0.4, 0 and -0.4 from the
    // middle.
    const std::array<Ray, 3> rays{Ray{{x, p.y + h - wallRaycastSpacing}, dir, length},
                                  Ray{{x, p.y}, dir, length},
                                  Ray{{x, p.y - h + wallRaycastSpacing}, dir, length}};
    // Slopes are skipped so that a body can walk onto them; CheckGround then lifts it.
    return NearestHit(rays, wallMask, true);
}

Vector3 ObjectPhysics::CheckGround(Vector3 p) {
    const float w = width / 2.0f;
    const float h = height / 2.0f;
    // Starting inside the box still finds a floor the body has sunk into slightly.
    const float y = p.y - h + kRayInset;
    // At rest the ray is 0.04 long and reaches 0.02 below the feet. Falling at 6 with a step of
    // 0.02 adds 0.12, so faster bodies look further.
    const float length = kProbeLength - velocity.y * adjDeltaTime;
    const Vector2 down = Vector2::down();
    const std::array<Ray, 3> rays{Ray{{p.x - w + floorRaycastSpacing, y}, down, length},
                                  Ray{{p.x, y}, down, length},
                                  Ray{{p.x + w - floorRaycastSpacing, y}, down, length}};
    const std::optional<Hit> hit = NearestHit(rays, floorMask, false);
    if (!hit) {
        // A grounded body has walked off its floor. One already falling is left alone, as Fall
        // would reset its speed each step.
        if (objectState != ObjectState::falling) Fall();
        return p;
    }

    // Tags and slopes are read on the object of the collider's body (the collider's own when bodyless).
    GameObject& ground = hit->collider->bodyObject();
    velocity.y = 0.0f;
    // Cleared first, so that going from a slope to flat floor levels the motion.
    floorAngle = 0.0f;
    if (ground.CompareTag("Slope")) {
        if (const auto* slope = ground.GetComponent<Slope>()) floorAngle = slope->angle;
    }
    // Places the feet exactly on the hit point, whether the body was above or below it.
    const float newY = hit->point.y + h;
    switch (movement) {
        case ObjectMovement::bouncing:
            // Decided by the height fallen: with a minimum of 1, a peak of 3 and a rest height of
            // 1.5 bounce, while a peak of 2 lands.
            if (peakHeight - newY >= minHeightToBounce) {
                velocity.y = bounceHeight;
                OnBounced();
            } else {
                Land(ground);
            }
            break;
        case ObjectMovement::sliding:
            Land(ground);
            break;
        case ObjectMovement::still:
        // The body is stopped and put on the floor, but its state is not changed here.
        case ObjectMovement::special:
            break;
    }
    // Must follow the bounce test; the next drop is measured from this height.
    peakHeight = newY;
    if (ground.CompareTag("MovingPlatform")) {
        onMovingPlatform = true;
        // As a child of the platform the body is carried along by it.
        transform().SetParent(&ground.transform(), true);
    } else {
        onMovingPlatform = false;
        ReturnToFirstParent();
    }
    return {p.x, newY, p.z};
}

Vector3 ObjectPhysics::CheckCeiling(Vector3 p) {
    const float w = width / 2.0f;
    const float h = height / 2.0f;
    const float y = p.y + h - kRayInset;
    // Looks as far as the next step would rise, less the inset.
    const float length = velocity.y * adjDeltaTime;
    const Vector2 up = Vector2::up();
    const std::array<Ray, 3> rays{Ray{{p.x - w + floorRaycastSpacing, y}, up, length},
                                  Ray{{p.x, y}, up, length},
                                  Ray{{p.x + w - floorRaycastSpacing, y}, up, length}};
    const std::optional<Hit> hit = NearestHit(rays, floorMask | wallMask, false);
    if (!hit) return p;
    // Puts the top edge at the hit point; HitCeiling then handles the speed.
    const float newY = hit->point.y - h;
    HitCeiling(hit->collider->gameObject());
    return {p.x, newY, p.z};
}

void ObjectPhysics::CheckLava(Vector3 p) {
    // A single ray under the middle, so a body with just one edge over lava does not sink yet.
    const Vector2 origin{p.x, p.y - height / 2.0f + kRayInset};
    const float length = kProbeLength - velocity.y * adjDeltaTime;
    const auto hits =
        engine().Module<engine::PhysicsWorld>().RaycastAll(origin, Vector2::down(), length, lavaMask);
    if (hits.empty()) return;
    // From the next step VerticalMovement uses the sink speed and the floor tests stop.
    objectState = ObjectState::onLava;
    touchedLava = engine::HandleOf(&hits.front().collider->gameObject());
    // A mask at the lava surface hides the sunken part.
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        sprite->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
}

void ObjectPhysics::CheckLedges(Vector3 p) {
    // Cast from the lower front corner. A drop of 0.3 is within the ray and is walked down; a drop
    // of 0.6 turns the body round.
    const Vector2 origin{p.x + width / 2.0f * Direction(), p.y - height / 2.0f};
    const auto hit =
        engine().Module<engine::PhysicsWorld>().Raycast(origin, Vector2::down(), kLedgeRayLength, floorMask);
    // The move of this step is already made; the turn shows in the next one.
    if (!hit) movingLeft = !movingLeft;
}

// Takes all hits of each ray and filters them, because a ray that starts inside the box can meet
// the body's own collider before the real target. Distances compare fairly since callers give
// their rays one shared direction and length; a tie keeps the earlier ray.
std::optional<ObjectPhysics::Hit> ObjectPhysics::NearestHit(std::span<const Ray> rays, uint32_t mask,
                                                            bool skipSlopes) const {
    auto& world = engine().Module<engine::PhysicsWorld>();
    std::optional<Hit> best;
    for (const Ray& ray : rays) {
        for (const auto& hit : world.RaycastAll(ray.origin, ray.direction, ray.length, mask)) {
            if (!hit.collider || !PassesFilter(*hit.collider, skipSlopes)) continue;
            if (!best || hit.distance < best->distance) best = Hit{hit.collider, hit.point, hit.distance};
        }
    }
    return best;
}

bool ObjectPhysics::PassesFilter(const engine::Collider2D& collider, bool skipSlopes) const {
    const GameObject& other = collider.gameObject();
    if (&other == &gameObject()) return false;
    // Another body blocks this one just when both agree to collide; objects without ObjectPhysics
    // are not asked.
    if (const auto* body = other.GetComponent<ObjectPhysics>(); body && !checkifObjectCollideValid(*body))
        return false;
    return !(skipSlopes && other.CompareTag("Slope"));
}

// --- reactions ---

void ObjectPhysics::onTouchWall(GameObject& /*other*/) {
    if (bounceOffWalls)
        movingLeft = !movingLeft;
    else
        velocity.x = 0.0f;
}

// CheckGround calls this on each grounded step of a sliding body and not just at touchdown, so
// stopAfterLand keeps holding the speed at 0.
void ObjectPhysics::Land(GameObject& /*other*/) {
    objectState = ObjectState::grounded;
    if (stopAfterLand) velocity.x = 0.0f;
}

void ObjectPhysics::HitCeiling(GameObject& /*other*/) {
    // Sends the body back down at half speed: 8 becomes -4.
    velocity.y = -0.5f * velocity.y;
}

void ObjectPhysics::KnockAway(bool direction, bool sound, std::optional<KnockAwayType> overrideType,
                              std::optional<Vector2> overrideVelocity) {
    // The first knock-away wins; later ones change neither speed nor side and play no sound.
    if (objectState == ObjectState::knockedAway) return;
    objectState = ObjectState::knockedAway;
    velocity = overrideVelocity.value_or(knockAwayVelocity);
    if (overrideKnockAwayGravity) gravity = knockAwayGravity;
    if (sound && knockAwaySound) {
        if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot(knockAwaySound);
    }
    movingLeft = direction;
    // Stored in the field because KnockedAwayFrame and UpdatePosition read the type on later
    // frames.
    if (overrideType) knockAwayType = *overrideType;
    if (knockAwayType == KnockAwayType::flip) {
        if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->flipY = true;
    }
    SetColliderEnabled(false);
    // Sets the body upright, so that a spin or flip starts from the same pose.
    SetRotation(0.0f);
}

void ObjectPhysics::getCarried() {
    carried = true;
    // Zero is the parent's origin, so the body must be put under its holder before this call.
    transform().SetLocalPosition(Vector3::zero());
    SetColliderEnabled(false);
    SetSortingOrder(kCarriedOrder);
}

void ObjectPhysics::getDropped(bool direction) {
    carried = false;
    velocity = Vector2::zero();
    // Here true faces left, while in GetThrown true faces right.
    movingLeft = direction;
    SetColliderEnabled(true);
    SetSortingOrder(oldOrderInLayer);
    objectState = ObjectState::falling;
}

void ObjectPhysics::GetThrown(bool direction) {
    carried = false;
    velocity = throwVelocity;
    movingLeft = !direction;
    SetColliderEnabled(true);
    SetSortingOrder(oldOrderInLayer);
    objectState = ObjectState::falling;
    // Arms OnTriggerEnter2D, which ignores bodies that were not thrown.
    hasBeenThrown = true;
}

void ObjectPhysics::escapePimbo() {
    // Expects the body under a hold point that is itself a child of the player; with any other
    // nesting nothing happens.
    engine::Transform* hold = transform().parent();
    engine::Transform* holder = hold ? hold->parent() : nullptr;
    if (!holder) return;
    if (auto* player = holder->gameObject().GetComponent<PimboMovement>()) player->dropCarry();
}

void ObjectPhysics::Flip() {
    movingLeft = !movingLeft;
}

void ObjectPhysics::SetDirection(bool direction) {
    movingLeft = direction;
}

// --- public operations ---

Vector2 ObjectPhysics::realVelocity() const {
    return {movingLeft ? -velocity.x : velocity.x, velocity.y};
}

void ObjectPhysics::SetRealVelocity(Vector2 v) {
    // Splits a signed velocity into speed and side: (-3, 2) is stored as (3, 2) with movingLeft
    // true. An x of 0 faces right.
    velocity = {std::fabs(v.x), v.y};
    movingLeft = v.x < 0.0f;
}

void ObjectPhysics::Fall() {
    // Starts the drop from rest, whatever vertical speed was left over.
    velocity.y = 0.0f;
    objectState = ObjectState::falling;
    onMovingPlatform = false;
    ReturnToFirstParent();
}

void ObjectPhysics::ReturnToFirstParent() {
    transform().SetParent(ogParent.get(), true);
}

void ObjectPhysics::SetPosition(Vector3 p) {
    // In Rigidbody mode position and rotation go through the body, so that physics and transform
    // do not both drive the object.
    if (updateType == UpdateType::Rigidbody && rb)
        rb->MovePosition(p.xy());
    else
        transform().SetPosition(p);
}

void ObjectPhysics::SetRotation(float angle) {
    if (updateType == UpdateType::Rigidbody && rb)
        rb->MoveRotation(angle);
    else
        transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

void ObjectPhysics::AddRotation(float angle) {
    if (updateType == UpdateType::Rigidbody && rb)
        rb->MoveRotation(rb->rotation() + angle);
    else
        transform().Rotate({0.0f, 0.0f, angle});
}

void ObjectPhysics::RotateAroundSpriteCenter() {
    const auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    // Turns about the middle of the drawn sprite, which also shifts the position when the object's
    // origin lies elsewhere, for example at the feet.
    transform().RotateAround(sprite->bounds().center(), Vector3::forward(),
                             knockAwayRotationSpeed * engine().time().deltaTime());
}

bool ObjectPhysics::checkifObjectCollideValid(const ObjectPhysics& other) const {
    return checkObjectCollision && other.checkObjectCollision;
}

engine::Collider2D* ObjectPhysics::OwnCollider() const {
    return GetComponent<engine::Collider2D>();
}

void ObjectPhysics::SetColliderEnabled(bool on) const {
    if (auto* collider = OwnCollider()) collider->SetEnabled(on);
}

void ObjectPhysics::SetSortingOrder(int order) const {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = order;
}

}  // namespace game
