/*
 * Keeps a Box2D world in step with the scene's transforms and components. Each fixed step pushes
 * changed transforms, pending moves and changed shapes into Box2D, steps it while the recorder
 * notes contacts, writes body poses back to the transforms, and then lets the dispatcher handle
 * what was recorded. Between steps, components are added, changed and removed through methods that
 * refuse to act while the world is locked. A collider belongs to the nearest body at or above it,
 * or to a static body of its own. Changes to bodies, fixtures, poses or layers must invalidate the
 * query grid, or queries may read old boxes or destroyed fixtures.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ContactDispatcher.hpp"
#include "engine/physics/ContactRecorder.hpp"
#include "engine/physics/PhysicsQuery.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// The default surface of the engine the tuning was made on; no part sets another.
constexpr float kFriction = 0.4f;
// Bounds the loop in RemoveWhere, should exit hooks keep asking for removals without end.
constexpr int kMaxRemovalRounds = 8;
// Box2D divides by the mass, so zero or a negative one must not reach it.
constexpr float kMinMass = 1e-4f;
constexpr float kPi = 3.14159265f;

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

float AngleOf(const Transform& t) {
    return t.eulerAngles().z * kDegToRad;
}

// The frame colliders' shapes are expressed in: the body object's world position and turn.
b2Transform FrameOf(const Transform& t) {
    const Vector3 p = t.position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(AngleOf(t)));
}

// Brings an angle into the range from -pi up to but not including pi. fmod keeps the sign of its
// input, so a negative rest is lifted by a full turn: -3.5 becomes -0.358, then 5.925, and ends as
// 2.783.
float WrapAngle(float a) {
    a = std::fmod(a + kPi, 2.0f * kPi);
    if (a < 0.0f) a += 2.0f * kPi;
    return a - kPi;
}

// A root object has depth 0. WriteBack sorts by this to write parents before children.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

// Exact on purpose: it asks whether the scale is still the stored one, not whether it is near. z
// plays no part in 2D shapes.
bool SameScale(Vector3 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

// Box2D looks for new pairs of a touched proxy only at the end of the next step; setting the pose it has
// makes it look at the start of that step, so a change made now shows in the next step's contacts.
void Touch(b2Body& body) {
    body.SetTransform(body.GetPosition(), body.GetAngle());
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : EngineModule(engine),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      recorder_(std::make_unique<ContactRecorder>(engine.layers())),
      dispatcher_(std::make_unique<ContactDispatcher>(engine.layers(), *world_, *recorder_)),
      query_(std::make_unique<PhysicsQuery>(*world_)) {
    // Box2D keeps these as raw pointers and does not own the recorder, so it must live as long as
    // they are set.
    world_->SetContactListener(recorder_.get());
    world_->SetContactFilter(recorder_.get());
    // Resting bodies stay awake, so their contacts are solved and reported in each step.
    world_->SetAllowSleeping(false);
    // Destroying a fixture or body outside a step makes Box2D end its contacts at once; the
    // dispatcher must drop such a contact before its pointer goes stale.
    recorder_->SetOutsideEndHandler([this](b2Contact* c) { dispatcher_->ContactDestroyed(c); });
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave first; any left keep no pointer into the world that goes now.
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->world_ = nullptr;
    }
    for (Collider2D* c : colliders_) {
        c->fixtures_.clear();
        c->geometry_.clear();
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->inWorld_ = false;
        c->world_ = nullptr;
    }
    // Detached first, so the world holds no pointer to the recorder while both are being
    // destroyed.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

Vector2 PhysicsWorld::gravity() const {
    return FromB2(world_->GetGravity());
}
void PhysicsWorld::SetGravity(Vector2 g) {
    // A gravity that is not finite is ignored and the old one stays, since it would spread into
    // the velocity of each falling body.
    if (IsFinite(g)) world_->SetGravity(ToB2(g));
}
size_t PhysicsWorld::contactPairCount() const {
    return dispatcher_->pairCount();
}

// Guards the changes Box2D forbids while it steps. Callers return without doing anything when this
// is false, so a refused change is logged and not carried out later.
bool PhysicsWorld::Unlocked(const char* what) const {
    if (!world_->IsLocked()) return true;
    Log::Error(std::string("Physics: ") + what + " refused inside the physics step");
    return false;
}

// --- the step ---

void PhysicsWorld::FixedStep(float h) {
    // Exits still waiting from changes between steps go out before the poses are read, so what
    // their hooks move is part of this step.
    dispatcher_->FlushExits();
    PushPoses(h);
    recorder_->BeginStep(h);
    world_->Step(h, kVelocityIterations, kPositionIterations);
    // The step moves bodies without changing the body or proxy counts, so the grid could not
    // notice by itself.
    query_->Invalidate();
    recorder_->EndStep();
    // Transforms are written before the dispatcher runs, so code it calls sees the poses the
    // contacts belong to.
    WriteBack();
    dispatcher_->AfterStep(colliders_);
}

void PhysicsWorld::BeforeRemovals() {
    RemoveWhere([](const Component& c) { return c.destroyRequested(); });
}

// Pairs with the scene's objects end while both sides still answer, so persistent objects get their exits.
void PhysicsWorld::BeforeSceneUnload() {
    RemoveWhere([this](const Component& c) { return !engine().IsPersistent(c.gameObject()); });
}

void PhysicsWorld::AfterSceneLoad() {
    dispatcher_->FlushExits();
}

void PhysicsWorld::OnLayerChanged(GameObject& object) {
    for (Collider2D* c : object.GetComponents<Collider2D>()) {
        // Refilter has Box2D check the existing contacts against the layer matrix again; the touch
        // below lets newly allowed pairs be found in the next step.
        for (b2Fixture* f : c->fixtures_) f->Refilter();
        if (b2Body* body = c->physicsBody(); body && !world_->IsLocked()) Touch(*body);
    }
    // The grid stores each fixture's layer bit when it is built, so it must read the layers again.
    query_->Invalidate();
}

void PhysicsWorld::RemoveWhere(const std::function<bool(const Component&)>& going) {
    // Exit hooks may ask for more removals; settle them before the objects go.
    for (int round = 0; round < kMaxRemovalRounds; ++round) {
        // Gathered first, because removing a component erases it from the list being walked.
        std::vector<Collider2D*> colliders;
        for (Collider2D* c : colliders_) {
            if (going(*c)) colliders.push_back(c);
        }
        std::vector<Rigidbody2D*> bodies;
        for (Rigidbody2D* rb : bodies_) {
            if (going(*rb)) bodies.push_back(rb);
        }
        // Colliders go before bodies: RemoveBody adds its remaining colliders again, and those on
        // their way out should no longer be among them.
        for (Collider2D* c : colliders) RemoveCollider(*c);
        for (Rigidbody2D* rb : bodies) RemoveBody(*rb);
        const bool exits = dispatcher_->HasPendingExits();
        dispatcher_->FlushExits();
        // A round that found nothing to remove and no exits to deliver means the hooks have
        // settled. Otherwise one more round looks for what they asked for.
        if (colliders.empty() && bodies.empty() && !exits) return;
    }
}

// --- bodies ---

b2Body* PhysicsWorld::CreateBody(const Transform& t, int type) {
    b2BodyDef def;
    def.type = static_cast<b2BodyType>(type);
    const Vector3 p = t.position();
    // A position that is not finite leaves the body at the origin, as Box2D asserts on such
    // values.
    if (std::isfinite(p.x) && std::isfinite(p.y)) def.position.Set(p.x, p.y);
    const float angle = AngleOf(t);
    def.angle = std::isfinite(angle) ? angle : 0.0f;
    def.allowSleep = false;
    query_->Invalidate();
    return world_->CreateBody(&def);
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    // Adding a body twice does nothing, so callers need not check first.
    if (rb.body_ || !Unlocked("adding a body")) return;
    rb.world_ = this;
    rb.body_ = CreateBody(rb.transform(), ToB2(rb.bodyType_));
    // Marks the pose as already known, so the next PushPoses does not take it for a move.
    rb.sync_.Record(rb.transform());
    bodies_.push_back(&rb);
    ApplyBodySettings(rb);
    rb.body_->SetLinearVelocity(ToB2(rb.velocity_));
    rb.body_->SetAngularVelocity(rb.angularVelocity_ * kDegToRad);
    // Colliders below that had another body (or none) are this body's shapes now.
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>()) {
        // A collider with a nearer body of its own keeps it. NearestBody can already find this
        // one, because body_ was set above.
        if (c->inWorld_ && c->rigidbody_ != &rb && NearestBody(*c) == &rb) ReaddCollider(*c);
    }
    // Needed even when no collider moved over: the settings were applied before the shapes were
    // known.
    ApplyMass(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    if (!rb.body_ || !Unlocked("removing a body")) return;
    // Remembered before removal, which clears rigidbody_ and would leave no way to find them
    // again.
    std::vector<Collider2D*> attached;
    for (Collider2D* c : colliders_) {
        if (c->rigidbody_ == &rb) attached.push_back(c);
    }
    for (Collider2D* c : attached) RemoveCollider(*c);
    // Saved on the component, so a body that is added again later starts with the velocity it had.
    rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
    world_->DestroyBody(rb.body_);
    query_->Invalidate();
    // Must be cleared before the colliders are added again, because NearestBody skips components
    // without a body. Otherwise they would attach to the destroyed one.
    rb.body_ = nullptr;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
    // While the engine shuts down there is no use in giving the colliders a new body.
    if (engine().hasQuit()) return;
    // Colliders that stay go to the next body up, or stand alone.
    for (Collider2D* c : attached) {
        if (c->isActiveAndEnabled() && !c->destroyRequested()) AddCollider(*c);
    }
}

void PhysicsWorld::ApplyBodySettings(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || !Unlocked("changing a body")) return;
    // Scene data may hold anything; keep what Box2D is given sane.
    rb.mass_ = std::max(rb.mass_, kMinMass);
    rb.drag_ = std::max(rb.drag_, 0.0f);
    rb.angularDrag_ = std::max(rb.angularDrag_, 0.0f);
    b->SetGravityScale(rb.gravityScale_);
    b->SetLinearDamping(rb.drag_);
    b->SetAngularDamping(rb.angularDrag_);
    b->SetFixedRotation(rb.freezeRotation());
    b->SetEnabled(rb.simulated_);
    query_->Invalidate();
    // Comes last: Box2D recomputes the mass from the fixtures when fixed rotation changes, and
    // theirs have density 0.
    ApplyMass(rb);
}

// Sets mass, centre and inertia by hand, since Box2D cannot derive them from fixtures of density
// 0. To be called after anything that changes the body's shapes, type or mass; bodies that are not
// dynamic are left alone.
void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody || !Unlocked("setting a mass")) return;
    // The mass is the body's own; its shapes only place the centre and spread the inertia.
    std::vector<const BoxGeometry*> solid;
    std::vector<const BoxGeometry*> any;
    for (const Collider2D* c : colliders_) {
        if (c->rigidbody_ != &rb) continue;
        // Trigger shapes count only when the body has no solid one, so a large trigger area around
        // a character does not shift its centre.
        for (const BoxGeometry& g : c->geometry_) (c->isTrigger_ ? any : solid).push_back(&g);
    }
    const std::vector<const BoxGeometry*>& shapes = solid.empty() ? any : solid;
    float area = 0.0f;
    b2Vec2 center(0.0f, 0.0f);
    for (const BoxGeometry* g : shapes) {
        area += g->area();
        center += g->area() * g->center;
    }
    float unitInertia = 1.0f / 6.0f;  // a unit box
    // Without shapes, or with shapes of no area, the centre stays at the body origin and the
    // inertia is that of a unit box, which avoids a division by zero.
    if (area > 1e-12f) {
        center = (1.0f / area) * center;
        unitInertia = 0.0f;
        for (const BoxGeometry* g : shapes) {
            // Each shape adds its own inertia plus its squared distance from the common centre,
            // weighted by its share of the area. Two equal boxes with a unit inertia of 1/6, at x
            // = -1 and x = 1, give 1/6 + 1 = 1.167.
            unitInertia += g->area() / area * (g->unitInertia() + b2DistanceSquared(g->center, center));
        }
    } else {
        center.SetZero();
    }
    // Box2D takes the inertia about the body origin and subtracts m·|c|² again; keep what remains positive.
    const float c2 = b2Dot(center, center);
    unitInertia = std::max(unitInertia, 1e-6f + 1e-5f * c2);
    b2MassData md;
    md.mass = rb.mass_;
    md.center = center;
    // With mass 3, unit inertia 1/6 and a centre 2 units from the origin this is 3 * (1/6 + 4) =
    // 12.5; Box2D takes off 3 * 4 and keeps 0.5.
    md.I = rb.mass_ * (unitInertia + c2);
    b->SetMassData(&md);
}

void PhysicsWorld::ChangeBodyType(Rigidbody2D& rb) {
    if (!rb.body_ || !Unlocked("changing a body type")) return;
    // Pairs are ended before the switch, because SetType destroys the body's contacts.
    EndPairsOfBody(rb);
    rb.body_->SetType(ToB2(rb.bodyType_));
    Touch(*rb.body_);
    query_->Invalidate();
    // SetType recomputes the mass from the fixtures, so the explicit one is set again.
    ApplyMass(rb);
}

void PhysicsWorld::ChangeSimulated(Rigidbody2D& rb) {
    if (!rb.body_ || !Unlocked("switching a body's simulation")) return;
    if (!rb.simulated_) {
        // Disabling destroys the body's contacts, so the pairs are ended while these still exist.
        // The colliders stay registered and attached.
        EndPairsOfBody(rb);
        rb.body_->SetEnabled(false);
        query_->Invalidate();
        return;
    }
    // The pose is set before enabling, so the broad-phase proxies are created where the transform
    // is now.
    PushBody(*rb.body_, rb.transform());
    rb.sync_.Record(rb.transform());
    rb.body_->SetEnabled(true);
    Touch(*rb.body_);
    query_->Invalidate();
}

void PhysicsWorld::EndPairsOfBody(const Rigidbody2D& rb) {
    for (const Collider2D* c : colliders_) {
        if (c->rigidbody_ == &rb) dispatcher_->EndPairsOf(*c);
    }
}

// Starts at the collider's own object and climbs to the root. Rigidbody2D components without a
// Box2D body are passed over, so a collider may attach to one further up.
Rigidbody2D* PhysicsWorld::NearestBody(const Collider2D& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (Rigidbody2D* rb : t->gameObject().GetComponents<Rigidbody2D>()) {
            if (rb->body_) return rb;
        }
    }
    return nullptr;
}

// --- colliders ---

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.inWorld_ || !Unlocked("adding a collider")) return;
    c.world_ = this;
    // Given once and kept through removal and adding again, so a collider holds its place in the
    // ordered query results.
    if (c.serial_ == 0) c.serial_ = nextSerial_++;
    c.rigidbody_ = NearestBody(c);
    // With no body above it, the collider gets a static one of its own. Exactly one of rigidbody_
    // and ownBody_ is set while it is in the world.
    if (!c.rigidbody_) {
        c.ownBody_ = CreateBody(c.transform(), b2_staticBody);
        c.ownSync_.Record(c.transform());
    }
    c.inWorld_ = true;
    // The list stays sorted by serial: with 3, 5 and 9 present, a returning 4 goes between 3 and
    // 5.
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), c.serial_,
                               [](const Collider2D* x, uint64_t s) { return x->serial_ < s; });
    colliders_.insert(at, &c);
    // Comes after the body is chosen, as the fixtures are created on it and their shapes are
    // expressed in its frame.
    CreateFixtures(c);
    if (c.rigidbody_) ApplyMass(*c.rigidbody_);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    if (!c.inWorld_ || !Unlocked("removing a collider")) return;
    // Ends the pairs while the fixtures and the collider's links are still whole.
    dispatcher_->EndPairsOf(c);
    // Kept in a local, since the field is cleared before the body's mass is worked out again from
    // the shapes that remain.
    Rigidbody2D* rb = c.rigidbody_;
    // Must run before the links are cleared, because it finds the fixtures' body through the
    // collider.
    DestroyFixtures(c);
    if (c.ownBody_) world_->DestroyBody(c.ownBody_);
    query_->Invalidate();
    c.ownBody_ = nullptr;
    c.rigidbody_ = nullptr;
    c.inWorld_ = false;
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), c.serial_,
                               [](const Collider2D* x, uint64_t s) { return x->serial_ < s; });
    // Serials are unique, so the search lands on this collider if it is listed.
    if (at != colliders_.end() && *at == &c) colliders_.erase(at);
    if (rb) ApplyMass(*rb);
}

void PhysicsWorld::ReaddCollider(Collider2D& c) {
    RemoveCollider(c);
    // A collider disabled or marked for destruction meanwhile is just removed.
    if (c.isActiveAndEnabled() && !c.destroyRequested()) AddCollider(c);
}

void PhysicsWorld::CreateFixtures(Collider2D& c) {
    b2Body* body = c.physicsBody();
    if (!body) return;
    std::vector<ColliderQuad> quads;
    c.WorldQuads(quads);
    // Taken from the transform and not from the body, so the shapes fit the object even when the
    // body's pose has not been pushed yet.
    const b2Transform frame = FrameOf(c.bodyObject().transform());
    for (const ColliderQuad& q : quads) {
        const BoxGeometry g = BoxGeometry::FromQuad(q, frame);
        b2PolygonShape shape;
        shape.SetAsBox(g.halfWidth, g.halfHeight, g.center, g.angle);
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 0.0f;  // masses are explicit
        def.friction = kFriction;
        def.restitution = 0.0f;
        def.isSensor = c.isTrigger_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        // fixtures_ and geometry_ run in parallel: entry i of one describes entry i of the other,
        // and UpdateShapes relies on it.
        c.fixtures_.push_back(body->CreateFixture(&def));
        query_->Invalidate();
        c.geometry_.push_back(g);
    }
    // Notes what the shapes were built from. PushPoses compares against these values to skip
    // colliders that did not change.
    c.shapeVersion_ = c.transform().version();
    c.builtScale_ = c.transform().lossyScale();
    c.MarkSourceBuilt();
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    // For a collider with its own body only the fixtures go here; the body is destroyed by
    // RemoveCollider.
    if (b2Body* body = c.physicsBody()) {
        for (b2Fixture* f : c.fixtures_) body->DestroyFixture(f);
        query_->Invalidate();
    }
    c.fixtures_.clear();
    c.geometry_.clear();
}

void PhysicsWorld::RebuildShapes(Collider2D& c) {
    if (!c.inWorld_ || !Unlocked("resizing a collider")) return;
    // Returns early when each piece is the same as before, which spares the broad-phase update and
    // the new mass.
    if (!UpdateShapes(c)) return;
    // Moves the broad-phase proxies to the new shape; contacts are kept.
    Touch(*c.physicsBody());
    query_->Invalidate();
    if (c.rigidbody_) ApplyMass(*c.rigidbody_);
}

// Brings the fixtures in line with the collider's current quads and tells whether anything
// changed. The number of pieces decides whether the fixtures can be reused.
bool PhysicsWorld::UpdateShapes(Collider2D& c) {
    std::vector<ColliderQuad> quads;
    c.WorldQuads(quads);
    if (quads.size() != c.fixtures_.size()) {
        // A different number of pieces (a tile grid changed): new fixtures; pairs keep going if still
        // touching.
        DestroyFixtures(c);
        CreateFixtures(c);
        return true;
    }
    const b2Transform frame = FrameOf(c.bodyObject().transform());
    bool changed = false;
    for (size_t i = 0; i < quads.size(); ++i) {
        const BoxGeometry g = BoxGeometry::FromQuad(quads[i], frame);
        // Unchanged pieces are skipped, so turning or moving a whole body, which leaves its shapes
        // alike in the body's frame, changes nothing here.
        if (g.SameAs(c.geometry_[i])) continue;
        // Writes into the shape Box2D owns, so the fixture and its contacts live on. The cast
        // holds because CreateFixtures makes nothing but polygons. The proxies still have the old
        // box until the caller touches the body.
        static_cast<b2PolygonShape*>(c.fixtures_[i]->GetShape())
            ->SetAsBox(g.halfWidth, g.halfHeight, g.center, g.angle);
        c.geometry_[i] = g;
        changed = true;
    }
    c.shapeVersion_ = c.transform().version();
    c.builtScale_ = c.transform().lossyScale();
    c.MarkSourceBuilt();
    return changed;
}

// --- pose sync ---

void PhysicsWorld::PushBody(b2Body& body, const Transform& t) {
    const Vector3 p = t.position();
    const float angle = AngleOf(t);
    // A pose that is not finite is dropped and the body stays where it was.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) return;
    body.SetTransform(b2Vec2(p.x, p.y), angle);
    query_->Invalidate();
}

void PhysicsWorld::PushPoses(float h) {
    for (Rigidbody2D* rb : bodies_) {
        const Transform& t = rb->transform();
        // A transform still at its recorded pose leaves the body alone, so the simulation carries
        // on from Box2D's own values. Only outside changes are pushed.
        if (!rb->sync_.Matches(t)) {
            PushBody(*rb->body_, t);
            rb->sync_.Record(t);
        }
        // Runs after the push, since the velocity for a move is worked out from the body's
        // position.
        ApplyMoves(*rb, h);
    }
    // Collected first, because adding a collider again erases from and inserts into colliders_
    // during the walk.
    std::vector<Collider2D*> reattach;
    std::vector<Collider2D*> reshaped;
    for (Collider2D* c : colliders_) {
        const Transform& t = c->transform();
        if (c->ownBody_ && !c->ownSync_.Matches(t)) {
            PushBody(*c->ownBody_, t);
            c->ownSync_.Record(t);
        }
        // Tells of changes in the collider's own data, which the transform's version would not
        // show.
        const bool source = c->SourceChanged();
        if (c->shapeVersion_ == t.version() && !source) continue;
        const bool onBodyObject = &c->bodyObject() == &c->gameObject();
        // A change of parent may give a child or bodyless collider another body.
        if ((!onBodyObject || !c->rigidbody_) && NearestBody(*c) != c->rigidbody_) {
            reattach.push_back(c);
            continue;
        }
        // On its body's object only the scale shapes it.
        if (onBodyObject && !source && SameScale(t.lossyScale(), c->builtScale_)) {
            c->shapeVersion_ = t.version();
            continue;
        }
        reshaped.push_back(c);
    }
    // Attachment is settled before shapes are rebuilt.
    for (Collider2D* c : reattach) ReaddCollider(*c);
    for (Collider2D* c : reshaped) RebuildShapes(*c);
}

void PhysicsWorld::ApplyMoves(Rigidbody2D& rb, float h) {
    // Cleared in each step, so WriteBack stops a kinematic body only after a move made in this
    // one.
    rb.movedThisStep_ = false;
    if (!rb.movePosition_ && !rb.moveRotation_) return;
    b2Body& b = *rb.body_;
    if (rb.movePosition_) {
        const b2Vec2 target = engine::ToB2(*rb.movePosition_);
        const b2Vec2 delta = target - b.GetPosition();
        // Box2D clamps a step's travel to 2 units; a longer move is a teleport.
        if (delta.Length() > b2_maxTranslation) {
            b.SetTransform(target, b.GetAngle());
            query_->Invalidate();
        } else
            b.SetLinearVelocity((1.0f / h) * delta);
    }
    // Wrapping picks the short way round: from 170 to -170 degrees the difference is -340, which
    // becomes a turn of 20.
    if (rb.moveRotation_) b.SetAngularVelocity(WrapAngle(*rb.moveRotation_ * kDegToRad - b.GetAngle()) / h);
    // A move request counts for one step; the targets are dropped once they are turned into
    // motion.
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
    rb.movedThisStep_ = true;
}

void PhysicsWorld::WriteBack() {
    std::vector<std::pair<int, Rigidbody2D*>> moving;
    for (Rigidbody2D* rb : bodies_) {
        const b2Body* b = rb->body_;
        // Static and disabled bodies are not moved by the step, so their transforms have nothing
        // to take over.
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        const bool kinematicMoving = rb->movedThisStep_ || b->GetLinearVelocity().LengthSquared() > 0.0f ||
                                     b->GetAngularVelocity() != 0.0f;
        if (b->GetType() == b2_dynamicBody || kinematicMoving)
            moving.emplace_back(Depth(rb->transform()), rb);
    }
    // Parents first, so a child's own pose wins.
    std::stable_sort(moving.begin(), moving.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, rb] : moving) {
        Transform& t = rb->transform();
        b2Body& b = *rb->body_;
        const Vector3 current = t.position();
        const b2Vec2 p = b.GetPosition();
        // Written only when it differs, and with the object's own z, which physics does not know.
        if (p.x != current.x || p.y != current.y) t.SetPosition(Vector3(p.x, p.y, current.z));
        // The angle makes a round trip through a quaternion and degrees; the tolerance keeps that
        // rounding from causing a write in each step.
        if (std::fabs(WrapAngle(b.GetAngle() - AngleOf(t))) > 1e-6f)
            t.SetRotation(Quaternion::Euler(0.0f, 0.0f, b.GetAngle() * kRadToDeg));
        // The velocity was set just to reach the target within this step. Left in place, it would
        // carry the body past the target in the next one.
        if (rb->movedThisStep_ && b.GetType() == b2_kinematicBody) {
            b.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            b.SetAngularVelocity(0.0f);
        }
    }
    // A second pass, because writing a parent also moves its children. Recorded any earlier, a
    // pose could be out of date and be taken for an outside change in the next step.
    for (const auto& [depth, rb] : moving) rb->sync_.Record(rb->transform());
}

// --- queries ---

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) const {
    return query_->Raycast(origin, direction, distance, mask);
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   LayerMask mask) const {
    return query_->RaycastAll(origin, direction, distance, mask);
}

RaycastHit2D PhysicsWorld::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                   float distance, LayerMask mask) const {
    auto hits = query_->BoxCastAll(origin, size, angle, direction, distance, mask);
    // Hits are sorted nearest first, so the front one is the answer; an empty result means nothing
    // was hit.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> PhysicsWorld::BoxCastAll(Vector2 origin, Vector2 size, float angle,
                                                   Vector2 direction, float distance, LayerMask mask) const {
    return query_->BoxCastAll(origin, size, angle, direction, distance, mask);
}

Collider2D* PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask mask) const {
    auto all = query_->OverlapBoxAll(center, size, angle, mask);
    // Overlaps come in creation order, so the single-result form gives the oldest matching
    // collider, not the closest.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                     LayerMask mask) const {
    return query_->OverlapBoxAll(center, size, angle, mask);
}

Collider2D* PhysicsWorld::OverlapArea(Vector2 pointA, Vector2 pointB, LayerMask mask) const {
    auto all = OverlapAreaAll(pointA, pointB, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapAreaAll(Vector2 pointA, Vector2 pointB, LayerMask mask) const {
    // The corners may come in any order: (3, 1) and (1, 4) give a size of (2, 3) around the centre
    // (2, 2.5).
    const Vector2 size(std::fabs(pointB.x - pointA.x), std::fabs(pointB.y - pointA.y));
    return query_->OverlapBoxAll((pointA + pointB) * 0.5f, size, 0.0f, mask);
}

Collider2D* PhysicsWorld::OverlapCircle(Vector2 center, float radius, LayerMask mask) const {
    auto all = query_->OverlapCircleAll(center, radius, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) const {
    return query_->OverlapCircleAll(center, radius, mask);
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, LayerMask mask) const {
    auto all = query_->OverlapPointAll(point, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point, LayerMask mask) const {
    return query_->OverlapPointAll(point, mask);
}

ColliderDistance2D PhysicsWorld::Distance(const Collider2D& a, const Collider2D& b) const {
    return PhysicsQuery::Distance(a, b);
}

}  // namespace engine
