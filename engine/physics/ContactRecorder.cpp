#include "engine/physics/ContactRecorder.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PlatformEffector2D.hpp"

namespace engine {
namespace {

// Speed along the solid direction still taken as resting on the face, not leaving it.
constexpr float kRestSpeed = 0.05f;

// Extent of a fixture's polygon along a world direction: {min, max}.
std::pair<float, float> Extent(const b2Fixture& f, b2Vec2 dir) {
    float lo = std::numeric_limits<float>::max();
    float hi = -lo;
    if (f.GetType() != b2Shape::e_polygon) return {0.0f, 0.0f};
    const auto& poly = static_cast<const b2PolygonShape&>(*f.GetShape());
    const b2Transform& xf = f.GetBody()->GetTransform();
    for (int i = 0; i < poly.m_count; ++i) {
        const float d = b2Dot(b2Mul(xf, poly.m_vertices[i]), dir);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    return {lo, hi};
}

// How far a box's top may stand above a body's feet (or its bottom below the body's head) and still be
// a joint rather than a wall.
constexpr float kJointTolerance = 0.03f;

// A body sliding along a row of separate boxes meets the side face of the next box at their joint and
// Box2D may push it back sideways. A box whose top is level with the body's feet (or whose bottom is level
// with its head) cannot hold it sideways, so such a push is a joint catch, never a wall.
bool CatchesOnJoint(const b2Contact& contact) {
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    if (std::fabs(manifold.normal.y) > 0.5f) return false;
    const auto catches = [](const b2Fixture& mover, const b2Fixture& still) {
        if (mover.GetBody()->GetType() != b2_dynamicBody || still.GetBody()->GetType() == b2_dynamicBody)
            return false;
        const b2Vec2 up(0.0f, 1.0f);
        const auto [moverLow, moverHigh] = Extent(mover, up);
        const auto [stillLow, stillHigh] = Extent(still, up);
        return moverLow >= stillHigh - kJointTolerance || moverHigh <= stillLow + kJointTolerance;
    };
    return catches(*contact.GetFixtureA(), *contact.GetFixtureB()) ||
           catches(*contact.GetFixtureB(), *contact.GetFixtureA());
}

}  // namespace

void ContactRecorder::BeginStep(float h) {
    stepTime_ = h;
    ++step_;
    events_.clear();
    stepping_ = true;
}

const ContactRecorder::Impulses* ContactRecorder::ImpulsesOf(const b2Contact* contact) const {
    auto it = states_.find(contact);
    if (it == states_.end() || it->second.impulseStep != step_) return nullptr;
    return &it->second.impulses;
}

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = Collider2D::FromFixture(fixtureA);
    const Collider2D* b = Collider2D::FromFixture(fixtureB);
    if (!a || !b) return false;
    return layers_.Collide(a->gameObject().layer(), b->gameObject().layer());
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    State& s = states_[contact];
    s = State{};
    if (!stepping_) return;
    s.beginEvent = events_.size();
    events_.push_back({Event::Kind::Begin, contact, contact->GetFixtureA(), contact->GetFixtureB()});
}

void ContactRecorder::EndContact(b2Contact* contact) {
    states_.erase(contact);
    if (stepping_) {
        events_.push_back({Event::Kind::End, contact, contact->GetFixtureA(), contact->GetFixtureB()});
    } else if (outsideEnd_) {
        outsideEnd_(contact);
    }
}

void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold*) {
    const Collider2D* a = Collider2D::FromFixture(contact->GetFixtureA());
    const Collider2D* b = Collider2D::FromFixture(contact->GetFixtureB());
    if (!a || !b) return;
    if (CatchesOnJoint(*contact)) {
        contact->SetEnabled(false);
        return;
    }
    const PlatformEffector2D* ea = a->OneWayEffector();
    const PlatformEffector2D* eb = b->OneWayEffector();
    State& s = states_[contact];
    if (!ea && !eb) {
        // One-way mode went off while the contact lasted: from now on it is an ordinary contact.
        if (s.rejected && stepping_) {
            s.rejected = false;
            events_.push_back({Event::Kind::Begin, contact, contact->GetFixtureA(), contact->GetFixtureB()});
        }
        return;
    }
    if (!s.decided) {
        s.decided = true;
        s.rejected = (ea && !Accepts(*ea, *contact->GetFixtureA(), *contact->GetFixtureB())) ||
                     (eb && !Accepts(*eb, *contact->GetFixtureB(), *contact->GetFixtureA()));
        if (s.rejected && s.beginEvent < events_.size()) events_[s.beginEvent].rejected = true;
    }
    if (s.rejected) contact->SetEnabled(false);
}

bool ContactRecorder::Accepts(const PlatformEffector2D& effector, const b2Fixture& block,
                              const b2Fixture& other) const {
    const b2Vec2 up = ToB2(effector.SolidDirection());
    const b2Vec2 relative = other.GetBody()->GetLinearVelocity() - block.GetBody()->GetLinearVelocity();
    const float approach = b2Dot(relative, up);
    if (approach > kRestSpeed) return false;
    // On the solid side within the slop, allowing for the distance it came in this step.
    const float face = Extent(block, up).second;
    const float bottom = Extent(other, up).first;
    const float tolerance = b2_linearSlop + std::max(0.0f, -approach) * stepTime_;
    return bottom >= face - tolerance;
}

void ContactRecorder::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    State& s = states_[contact];
    if (s.impulseStep != step_) {
        s.impulseStep = step_;
        s.impulses = Impulses{};
    }
    const int n = std::min(impulse->count, 2);
    s.impulses.count = std::max(s.impulses.count, n);
    for (int i = 0; i < n; ++i) {
        s.impulses.normal[i] += impulse->normalImpulses[i];
        s.impulses.tangent[i] += impulse->tangentImpulses[i];
    }
}

}  // namespace engine
