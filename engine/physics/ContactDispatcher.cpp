/*
 * Keeps one record per touching pair of colliders, filed by serial key and by creation number, and
 * turns changes in it into hook calls. AfterStep first collects the step's events, then reads all
 * contact data, and only then calls hooks, since a hook may change the world. Events and queued
 * exits share ownership of their pair, so an exit can still be delivered once the pair has left
 * both maps. The delivered flags on a pair match exits to enters, side by side.
 */
#include "engine/physics/ContactDispatcher.hpp"

#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <set>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/ContactRecorder.hpp"
#include "engine/physics/TriggerOverlaps.hpp"

namespace engine {
namespace {

// Exits raised by exit hooks settle within this many rounds; more means hooks keep toggling each other.
constexpr int kMaxExitRounds = 64;

void CallHook(Component& c, bool trigger, int kind, Collider2D& other, const Collision2D& collision) {
    if (trigger) {
        if (kind == 0)
            c.OnTriggerEnter2D(other);
        else if (kind == 1)
            c.OnTriggerStay2D(other);
        else
            c.OnTriggerExit2D(other);
    } else {
        if (kind == 0)
            c.OnCollisionEnter2D(collision);
        else if (kind == 1)
            c.OnCollisionStay2D(collision);
        else
            c.OnCollisionExit2D(collision);
    }
}

}  // namespace

ContactDispatcher::PairPtr ContactDispatcher::Find(const Key& key) const {
    auto it = pairs_.find(key);
    return it == pairs_.end() ? nullptr : it->second;
}

// The caller passes the lower serial as lo and has checked that no pair has this key; an existing
// one would be replaced in pairs_ but stay in bySeq_.
ContactDispatcher::PairPtr ContactDispatcher::Create(Collider2D& lo, Collider2D& hi, bool trigger, bool own) {
    auto p = std::make_shared<Pair>();
    p->seq = nextSeq_++;
    p->key = {lo.serial(), hi.serial()};
    p->a = HandleOf(&lo);
    p->b = HandleOf(&hi);
    // Left empty when the body sits on the collider's own object, so DeliverSide does not call the
    // same components twice.
    if (&lo.bodyObject() != &lo.gameObject()) p->bodyObjectA = lo.bodyObject().handle();
    if (&hi.bodyObject() != &hi.gameObject()) p->bodyObjectB = hi.bodyObject().handle();
    p->trigger = trigger;
    p->own = own;
    p->beganStep = step_;
    pairs_[p->key] = p;
    bySeq_[p->seq] = p;
    return p;
}

void ContactDispatcher::Erase(const PairPtr& pair) {
    pairs_.erase(pair->key);
    bySeq_.erase(pair->seq);
}

void ContactDispatcher::AfterStep(const std::vector<Collider2D*>& colliders) {
    // Advanced before any pair is created, so that new pairs carry this step's number and AddStays
    // can skip them.
    ++step_;
    std::vector<Event> events;
    ApplyRecords(events);
    CloseEmptyPairs(events);
    ApplyTriggerSets(colliders, events);
    AddStays(events);
    // Everything is read before any hook runs: hooks may remove the contacts it comes from.
    for (Event& e : events) {
        if (!e.pair->trigger && e.kind != Kind::Exit) e.points = PointsOf(*e.pair);
        const Collider2D* a = e.pair->a.get();
        const Collider2D* b = e.pair->b.get();
        // A removal requested before the first hook does not block delivery; StillValid compares
        // against this to spot one requested during the batch.
        e.removalPendingA = a && a->destroyRequested();
        e.removalPendingB = b && b->destroyRequested();
    }
    // Hooks called here can end further pairs, whose exits wait for the flush below.
    for (const Event& e : events) Deliver(e);
    FlushExits();
}

void ContactDispatcher::ApplyRecords(std::vector<Event>& events) {
    for (const ContactRecorder::Event& r : recorder_.events()) {
        Collider2D* ca = Collider2D::FromFixture(r.fixtureA);
        Collider2D* cb = Collider2D::FromFixture(r.fixtureB);
        if (!ca || !cb || ca == cb) continue;
        Collider2D& lo = ca->serial() < cb->serial() ? *ca : *cb;
        Collider2D& hi = &lo == ca ? *cb : *ca;
        const Key key{lo.serial(), hi.serial()};
        PairPtr p = Find(key);
        if (r.kind == ContactRecorder::Event::Kind::Begin) {
            if (r.rejected) continue;
            if (!p) {
                p = Create(lo, hi, r.fixtureA->IsSensor() || r.fixtureB->IsSensor(), false);
                events.push_back({Kind::Enter, p});
            }
            // Each contact is listed once, so a single End is enough to remove it.
            if (std::find(p->contacts.begin(), p->contacts.end(), r.contact) == p->contacts.end())
                p->contacts.push_back(r.contact);
            continue;
        }
        // An End without a pair is normal: a contact rejected by a one-way effector never created
        // one.
        if (!p || p->own) continue;
        auto it = std::find(p->contacts.begin(), p->contacts.end(), r.contact);
        if (it == p->contacts.end()) continue;
        p->contacts.erase(it);
        // With two contacts, losing one keeps the pair; losing the second ends it.
        if (!p->contacts.empty()) continue;
        Erase(p);
        events.push_back({Kind::Exit, p});
    }
}

// ContactDestroyed can empty a pair without raising an event. Running this after ApplyRecords lets
// rebuilt shapes that touch again in the same step refill the pair first, so no exit and enter are
// raised for them.
void ContactDispatcher::CloseEmptyPairs(std::vector<Event>& events) {
    std::vector<PairPtr> empty;
    for (const auto& [seq, p] : bySeq_) {
        if (!p->own && p->contacts.empty()) empty.push_back(p);
    }
    // Erased in a second pass because Erase changes the map walked above.
    for (const PairPtr& p : empty) {
        Erase(p);
        events.push_back({Kind::Exit, p});
    }
}

void ContactDispatcher::ApplyTriggerSets(const std::vector<Collider2D*>& colliders,
                                         std::vector<Event>& events) {
    const auto now = TriggerOverlaps::Find(world_, layers_, colliders);
    std::set<Key> current;
    for (const auto& [lo, hi] : now) current.insert({lo->serial(), hi->serial()});
    std::vector<PairPtr> gone;
    for (const auto& [seq, p] : bySeq_) {
        if (p->own && !current.count(p->key)) gone.push_back(p);
    }
    for (const PairPtr& p : gone) {
        Erase(p);
        events.push_back({Kind::Exit, p});
    }
    for (const auto& [lo, hi] : now) {
        // A pair already known under this key, from either source, gets no second enter.
        if (Find({lo->serial(), hi->serial()})) continue;
        events.push_back({Kind::Enter, Create(*lo, *hi, true, true)});
    }
}

// Walks in creation order. A pair begun in step 5 gets its first stay in step 6.
void ContactDispatcher::AddStays(std::vector<Event>& events) {
    for (const auto& [seq, p] : bySeq_) {
        if (p->beganStep != step_) events.push_back({Kind::Stay, p});
    }
}

std::vector<ContactPoint2D> ContactDispatcher::PointsOf(const Pair& pair) const {
    std::vector<ContactPoint2D> out;
    for (b2Contact* c : pair.contacts) {
        const int n = c->GetManifold()->pointCount;
        if (n <= 0) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to B; ours from side a toward side b.
        const Collider2D* fa = Collider2D::FromFixture(c->GetFixtureA());
        // The key's first serial is side a, so the normal is turned round when Box2D's fixture A
        // belongs to side b.
        const b2Vec2 normal = fa && fa->serial() == pair.key.first ? wm.normal : -wm.normal;
        const ContactRecorder::Impulses* imp = recorder_.ImpulsesOf(c);
        for (int i = 0; i < n && i < 2; ++i) {
            ContactPoint2D p;
            p.point = FromB2(wm.points[i]);
            p.normal = FromB2(normal);
            p.separation = wm.separations[i];
            // A contact not solved in this step has no impulses, and its points keep zeros.
            if (imp && i < imp->count) {
                p.normalImpulse = imp->normal[i];
                p.tangentImpulse = imp->tangent[i];
            }
            out.push_back(p);
        }
    }
    return out;
}

bool ContactDispatcher::StillValid(const Event& e) const {
    const Pair& p = *e.pair;
    if (p.invalidated) return false;
    const Collider2D* a = p.a.get();
    const Collider2D* b = p.b.get();
    if (!a || !b || !a->inWorld() || !b->inWorld()) return false;
    // Removed since the step by an earlier hook of this batch; a removal pending before still receives.
    if (a->destroyRequested() && !e.removalPendingA) return false;
    if (b->destroyRequested() && !e.removalPendingB) return false;
    return true;
}

void ContactDispatcher::Deliver(const Event& e) {
    Pair& p = *e.pair;
    switch (e.kind) {
        case Kind::Enter:
            if (!StillValid(e)) return;
            // Set before the hook runs: if the hook takes a collider out of the world, EndPairsOf
            // sees the flag and queues the exit. Side b, not yet told, then gets neither enter nor
            // exit.
            p.deliveredA = true;
            DeliverSide(Kind::Enter, p, false, e.points);
            if (!StillValid(e)) return;
            p.deliveredB = true;
            DeliverSide(Kind::Enter, p, true, e.points);
            return;
        case Kind::Stay:
            if (!StillValid(e)) return;
            if (p.deliveredA) DeliverSide(Kind::Stay, p, false, e.points);
            if (!StillValid(e)) return;
            if (p.deliveredB) DeliverSide(Kind::Stay, p, true, e.points);
            return;
        case Kind::Exit:
            // Skips StillValid, since an exit must also reach sides whose collider has just left
            // the world.
            DeliverExit(p);
            return;
    }
}

void ContactDispatcher::DeliverExit(Pair& pair) {
    static const std::vector<ContactPoint2D> none;
    if (pair.deliveredA) {
        // Cleared before the call, so one enter leads to at most one exit.
        pair.deliveredA = false;
        DeliverSide(Kind::Exit, pair, false, none);
    }
    if (pair.deliveredB) {
        pair.deliveredB = false;
        DeliverSide(Kind::Exit, pair, true, none);
    }
}

void ContactDispatcher::DeliverSide(Kind kind, const Pair& pair, bool sideB,
                                    const std::vector<ContactPoint2D>& points) {
    const Handle<Collider2D> selfH = sideB ? pair.b : pair.a;
    const Handle<Collider2D> otherH = sideB ? pair.a : pair.b;
    Collider2D* self = selfH.get();
    Collider2D* other = otherH.get();
    if (!self || !other) return;
    Collision2D collision;
    if (!pair.trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attachedRigidbody();
        collision.otherRigidbody = self->attachedRigidbody();
        collision.gameObject = &other->gameObject();
        collision.transform = &other->transform();
        collision.contacts = points;
        if (!sideB) {
            // Stored normals point toward side b and a receiver expects them toward itself. With b
            // above a, (0, 1) stays as it is for b and becomes (0, -1) for a.
            for (ContactPoint2D& c : collision.contacts) c.normal = -c.normal;
        }
    }
    const int hook = kind == Kind::Enter ? 0 : (kind == Kind::Stay ? 1 : 2);
    std::vector<Handle<GameObject>> receivers{self->gameObject().handle()};
    if (const Handle<GameObject>& body = sideB ? pair.bodyObjectB : pair.bodyObjectA)
        receivers.push_back(body);
    for (const Handle<GameObject>& h : receivers) {
        // The object, its active state and its component count are read again on each turn,
        // because the hook just called may have changed them.
        for (size_t i = 0;; ++i) {
            GameObject* go = h.get();
            if (!go || !go->activeInHierarchy() || i >= go->components().size()) break;
            Collider2D* otherNow = otherH.get();
            if (!otherNow || !selfH) return;
            CallHook(*go->components()[i], pair.trigger, hook, *otherNow, collision);
        }
    }
}

void ContactDispatcher::EndPairsOf(const Collider2D& collider) {
    const uint64_t s = collider.serial();
    std::vector<PairPtr> ending;
    for (const auto& [seq, p] : bySeq_) {
        if (p->key.first == s || p->key.second == s) ending.push_back(p);
    }
    for (const PairPtr& p : ending) {
        // Stops events of this pair still waiting in the current batch.
        p->invalidated = true;
        Erase(p);
        // A pair that neither side has heard of ends silently.
        if (p->deliveredA || p->deliveredB) pendingExits_.push_back(p);
    }
}

void ContactDispatcher::ContactDestroyed(b2Contact* contact) {
    const Collider2D* ca = Collider2D::FromFixture(contact->GetFixtureA());
    const Collider2D* cb = Collider2D::FromFixture(contact->GetFixtureB());
    if (!ca || !cb) return;
    const Key key{std::min(ca->serial(), cb->serial()), std::max(ca->serial(), cb->serial())};
    // An emptied pair stays filed until CloseEmptyPairs runs after the next step.
    if (PairPtr p = Find(key))
        p->contacts.erase(std::remove(p->contacts.begin(), p->contacts.end(), contact), p->contacts.end());
}

void ContactDispatcher::FlushExits() {
    for (int round = 0; round < kMaxExitRounds && !pendingExits_.empty(); ++round) {
        std::vector<PairPtr> batch;
        // Exit hooks may queue more exits, so the list is emptied before the batch is walked.
        // Those form the next round, and whatever is left after the last round waits for a later
        // flush.
        batch.swap(pendingExits_);
        for (const PairPtr& p : batch) DeliverExit(*p);
    }
}

}  // namespace engine
