/*
 * Picks up, holds, puts down and throws objects, and keeps the list of usable objects in reach.
 * GrabTest casts a ray ahead and passes the first free carryable object to carry, which parents it
 * to the hold point. dropCarry and throwCarry both go through ReleaseCarried to detach and place
 * the object, then tell it how it was let go. The carried object is not stored in a field: it is
 * found again as the first child of the hold point, so that child order matters.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/level/UseableObject.hpp"
#include "game/physics/ObjectPhysics.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kGrabLength = 0.6f;
constexpr float kDropSideOffset = 1.0f;
constexpr float kWallStepBack = 0.5f;

// Heights of the grab ray and the put-down and throw probes, relative to the player's position.
struct CarryHeights {
    float grab;
    float drop;
    float toss;
};

// Big and power leave the switch and share the last return. A small player at y = 2 grabs at 1.9,
// puts down at 2.0 and throws at 2.1.
CarryHeights HeightsOf(PowerupState state) {
    switch (state) {
        case PowerupState::tiny:
            return {-0.1f, -0.5f, -0.1f};
        case PowerupState::small:
            return {-0.1f, 0.0f, 0.1f};
        case PowerupState::big:
        case PowerupState::power:
            break;
    }
    return {-0.4f, -0.5f, -0.1f};
}

}  // namespace

void PimboMovement::GrabTest() {
    if (dead) return;
    const Vector3 p = transform().position();
    const Vector2 origin{p.x, p.y + HeightsOf(powerupState).grab};
    const Vector2 dir = facingRight ? Vector2::right() : Vector2::left();
    const auto hits = engine().Module<engine::PhysicsWorld>().RaycastAll(origin, dir, kGrabLength);
    for (const engine::RaycastHit2D& hit : hits) {
        if (!hit.collider) continue;
        ObjectPhysics* obj = hit.collider->gameObject().GetComponent<ObjectPhysics>();
        // Unsuitable hits are passed over instead of ending the search, so a plain collider in
        // front does not hide an object behind it. An object already carried is left with its
        // holder.
        if (obj && obj->carryable && !obj->carried) {
            carry(*obj);
            return;
        }
    }
}

void PimboMovement::carry(ObjectPhysics& obj) {
    engine::GameObject* hold = heldObjectPosition.get();
    if (!hold) {
        engine::Log::Error(ToString() + ": heldObjectPosition is not set; nothing can be carried");
        return;
    }
    carrying = true;
    SetAnimTrigger("grab");
    // The hold point moves to the facing side before the object is attached to it.
    PlaceHoldPoint();
    obj.transform().SetParent(&hold->transform(), true);
    if (pickupSound) PlayOnce(pickupSound);
    obj.getCarried();
}

void PimboMovement::PlaceHoldPoint() {
    engine::GameObject* hold = heldObjectPosition.get();
    if (!hold || hold == relPosObj.get()) return;  // a flipped first child follows the facing by itself
    Vector3 local = hold->transform().localPosition();
    const float side = facingRight ? 1.0f : -1.0f;
    // A product of zero or more means the point is already on the facing side. With x = 0.5 and
    // facing left, the product is -0.5, so x becomes -0.5.
    if (local.x * side >= 0.0f) return;
    local.x = -local.x;
    hold->transform().SetLocalPosition(local);
}

std::optional<Vector2> PimboMovement::ThrowRaycast(float offset, float distance,
                                                   engine::LayerMask layerMask) const {
    const Vector3 p = transform().position();
    // Clears the bit of the player's own layer, so the ray cannot stop at a collider on that
    // layer. On layer 3, a mask of 15 becomes 7.
    const uint32_t mask = layerMask.value & ~(1u << static_cast<uint32_t>(gameObject().layer()));
    const Vector2 dir = facingRight ? Vector2::right() : Vector2::left();
    const engine::RaycastHit2D hit = CastRay({p.x, p.y + offset}, dir, distance, mask);
    if (!hit) return std::nullopt;
    return hit.point;
}

ObjectPhysics* PimboMovement::ReleaseCarried(float height) {
    engine::GameObject* hold = heldObjectPosition.get();
    if (!hold || hold->transform().childCount() == 0) return nullptr;
    engine::Transform* child = hold->transform().GetChild(0);
    ObjectPhysics* obj = child->gameObject().GetComponent<ObjectPhysics>();
    if (!obj) {
        engine::Log::Error(ToString() + ": " + child->gameObject().name() +
                           " under heldObjectPosition has no ObjectPhysics; it stays where it is");
        return nullptr;
    }
    // Detached before either position is set, so the object no longer follows the hold point when
    // the player steps back.
    child->SetParent(nullptr, true);
    const float side = facingRight ? 1.0f : -1.0f;
    const Vector3 p = transform().position();
    if (const auto wall = ThrowRaycast(height, obj->width / 2.0f + 1.0f, obj->wallMask)) {
        // Facing right with a width of 1 and a wall at x = 10, the object's centre goes to 9.5 and
        // the player to 8.5. Facing left mirrors both offsets through side.
        obj->transform().SetPosition({wall->x - side * obj->width / 2.0f, wall->y, 0.0f});
        // Step back so the player does not stand inside the object it put against the wall.
        transform().SetPosition({wall->x - side * (obj->width + kWallStepBack), p.y, p.z});
    } else {
        obj->transform().SetPosition({p.x + side * kDropSideOffset, p.y + height, p.z});
    }
    return obj;
}

void PimboMovement::dropCarry() {
    // Cleared before the release, so the player stops carrying even when ReleaseCarried finds
    // nothing to let go.
    carrying = false;
    SetAnimTrigger("grab");
    ObjectPhysics* obj = ReleaseCarried(HeightsOf(powerupState).drop);
    if (!obj) return;
    if (dropSound) PlayOnce(dropSound);
    obj->getDropped(facingRight);
}

void PimboMovement::throwCarry() {
    carrying = false;
    ObjectPhysics* obj = ReleaseCarried(HeightsOf(powerupState).toss);
    if (!obj) return;
    if (throwSound) PlayOnce(throwSound);
    obj->GetThrown(facingRight);
}

void PimboMovement::AddUseableObject(UseableObject* obj) {
    if (!obj) return;
    const auto same = [obj](const engine::Handle<UseableObject>& h) { return h.get() == obj; };
    // An object already listed keeps its place, so a repeated add does not make it the current
    // one.
    if (std::none_of(useableObjects.begin(), useableObjects.end(), same))
        useableObjects.push_back(engine::HandleOf(obj));
}

void PimboMovement::RemoveUseableObject(UseableObject* obj) {
    std::erase_if(useableObjects, [obj](const engine::Handle<UseableObject>& h) { return h.get() == obj; });
}

void PimboMovement::onUsePressed() {
    // Objects removed while in range leave empty handles behind.
    std::erase_if(useableObjects, [](const engine::Handle<UseableObject>& h) { return !h; });
    if (useableObjects.empty()) return;
    // The most recently added object is used. The handle is copied because Use receives the player
    // and may change the list, which would invalidate a reference into it.
    const engine::Handle<UseableObject> current = useableObjects.back();
    current->Use(*this);
}

}  // namespace game
