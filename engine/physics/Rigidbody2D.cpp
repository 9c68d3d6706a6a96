/*
 * Holds a body's settings and forwards changes to Box2D while the body is in the world. Setters
 * store the value first and touch Box2D only when body_ is set, so they also work on a disabled
 * component. Changes that need more than one plain Box2D call go through PhysicsWorld, which
 * receives just this object and so must find the new value already in its field. Velocity and pose
 * getters prefer the live body and fall back to stored or transform values.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {
namespace {

// The smallest mass a body may have; Box2D would silently take 1 for zero.
constexpr float kMinMass = 1e-4f;

}  // namespace

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType_);
    t.Field("simulated", &Rigidbody2D::simulated_);
    t.Field("mass", &Rigidbody2D::mass_);
    t.Field("gravityScale", &Rigidbody2D::gravityScale_);
    t.Field("drag", &Rigidbody2D::drag_);
    t.Field("angularDrag", &Rigidbody2D::angularDrag_);
    t.Field("constraints", &Rigidbody2D::constraints_);
    t.Field("interpolation", &Rigidbody2D::interpolation_);
}

// Falls back to a lookup that may give null, so callers check the result before use.
PhysicsWorld* Rigidbody2D::world() const {
    return world_ ? world_ : engine().FindModule<PhysicsWorld>();
}

void Rigidbody2D::OnEnable() {
    engine().Module<PhysicsWorld>().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* w = world()) w->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
    if (PhysicsWorld* w = world()) w->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (body_) world_->ChangeBodyType(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (body_) world_->ChangeSimulated(*this);
}

// The finite check must come first: std::max(NaN, kMinMass) returns NaN. Zero or negative input
// ends up as 0.0001.
void Rigidbody2D::SetMass(float mass) {
    if (!std::isfinite(mass)) return;
    mass_ = std::max(mass, kMinMass);
    if (body_) world_->ApplyMass(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    if (!std::isfinite(drag)) return;
    drag_ = std::max(drag, 0.0f);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!std::isfinite(drag)) return;
    angularDrag_ = std::max(drag, 0.0f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    if (constraints == constraints_) return;
    constraints_ = constraints;
    if (body_) world_->ApplyBodySettings(*this);
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

// Written to both places, because velocity() reads velocity_ only when there is no body.
void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!IsFinite(v)) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

// Degrees outside, radians in Box2D: 180 is stored as 180 and handed over as about 3.14.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vector2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : Vector2(transform().position());
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRadToDeg : transform().eulerAngles().z;
}

// Only records the request; the body does not move here. A later call replaces the target, while a
// non-finite one leaves the earlier target standing.
void Rigidbody2D::MovePosition(Vector2 target) {
    if (IsFinite(target)) movePosition_ = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (std::isfinite(degrees)) moveRotation_ = degrees;
}

// Without a body the force is dropped, not kept for later as a velocity would be. The true
// argument wakes the body.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_ || !IsFinite(force)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

// Torque goes to Box2D as given, with no degree conversion.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

}  // namespace engine
