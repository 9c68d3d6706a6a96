/*
 * Ties a collider's life as a component to its place in the physics world: enabling adds it,
 * disabling or destroying removes it. While it is in the world, a trigger change re-adds it and an
 * offset or size change rebuilds its shapes; outside, the new value is just stored. Point and
 * distance queries go to PhysicsQuery, whereas bounds are worked out here from the subclass's
 * quads.
 */
#include "engine/physics/Collider2D.hpp"

#include <box2d/b2_fixture.h>

#include <algorithm>
#include <limits>

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsQuery.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Field("isTrigger", &Collider2D::isTrigger_);
    t.Field("offset", &Collider2D::offset_);
}

// The stored world wins; otherwise the module is looked up, and callers must allow for null.
PhysicsWorld* Collider2D::world() const {
    return world_ ? world_ : engine().FindModule<PhysicsWorld>();
}

void Collider2D::Awake() {
    effector_ = HandleOf(GetComponent<PlatformEffector2D>());
}

void Collider2D::OnEnable() {
    engine().Module<PhysicsWorld>().AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* w = world()) w->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    if (PhysicsWorld* w = world()) w->RemoveCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (inWorld_) world_->ReaddCollider(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset.x == offset_.x && offset.y == offset_.y) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    if (inWorld_) world_->RebuildShapes(*this);
}

Rect Collider2D::bounds() const {
    std::vector<ColliderQuad> quads;
    WorldQuads(quads);
    if (quads.empty()) return Rect(transform().position().x, transform().position().y, 0.0f, 0.0f);
    Vector2 lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    // The range starts inside out, so the first corner replaces both ends.
    Vector2 hi = -lo;
    for (const ColliderQuad& q : quads) {
        for (const Vector2& p : q) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

GameObject& Collider2D::bodyObject() const {
    return rigidbody_ ? rigidbody_->gameObject() : gameObject();
}

b2Body* Collider2D::physicsBody() const {
    return rigidbody_ ? rigidbody_->physicsBody() : ownBody_;
}

// The effector is looked up once, in Awake, but its enabled state and mode are read on each call,
// so switching them needs no change here.
const PlatformEffector2D* Collider2D::OneWayEffector() const {
    const PlatformEffector2D* e = effector_.get();
    return e && e->isActiveAndEnabled() && e->useOneWay() ? e : nullptr;
}

Collider2D* Collider2D::FromFixture(const b2Fixture* fixture) {
    // Box2D offers the user data only through a non-const accessor.
    return fixture ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer)
                   : nullptr;
}

Vector2 Collider2D::ClosestPoint(Vector2 p) const {
    return PhysicsQuery::ClosestPoint(*this, p);
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    return PhysicsQuery::OverlapPoint(*this, p);
}

ColliderDistance2D Collider2D::Distance(const Collider2D& other) const {
    return PhysicsQuery::Distance(*this, other);
}

}  // namespace engine
