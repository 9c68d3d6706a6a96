#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/physics/ContactPoint2D.hpp"

class b2Contact;
class b2World;

namespace engine {

class Collider2D;
class ContactRecorder;
class GameObject;
class Layers;

// The touching pairs of colliders and their hooks. After each step it turns what Box2D recorded, plus its
// own trigger sets, into enter / stay / exit and delivers them, outside the step. A pair that ends because a
// collider leaves the world (switched off, deactivated, removed, its body changed) queues an exit for each
// side that saw the enter; those are delivered at the end of the dispatch in progress, or at the next flush.
class ContactDispatcher {
  public:
    ContactDispatcher(const Layers& layers, const b2World& world, const ContactRecorder& recorder)
        : layers_(layers), world_(world), recorder_(recorder) {}

    void AfterStep(const std::vector<Collider2D*>& colliders);
    void EndPairsOf(const Collider2D& collider);
    // Box2D dropped a contact outside a step (shapes rebuilt); the pair keeps its other contacts.
    void ContactDestroyed(b2Contact* contact);
    void FlushExits();
    bool HasPendingExits() const { return !pendingExits_.empty(); }
    size_t pairCount() const { return bySeq_.size(); }

  private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Pair {
        uint64_t seq = 0;
        Key key;
        Handle<Collider2D> a;  // lower serial
        Handle<Collider2D> b;
        // The objects carrying each side's body, when not the collider's own; fixed for the pair's life, so
        // an exit reaches whoever got the enter even after the collider left its body.
        Handle<GameObject> bodyObjectA;
        Handle<GameObject> bodyObjectB;
        bool trigger = false;
        bool own = false;  // from our trigger sets rather than Box2D
        std::vector<b2Contact*> contacts;
        uint64_t beganStep = 0;
        bool deliveredA = false;
        bool deliveredB = false;
        bool invalidated = false;  // ended by a collider leaving the world
    };
    using PairPtr = std::shared_ptr<Pair>;
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Event(Kind k, PairPtr p) : kind(k), pair(std::move(p)) {}
        Kind kind;
        PairPtr pair;
        std::vector<ContactPoint2D> points;  // normals toward side b
        bool removalPendingA = false;
        bool removalPendingB = false;
    };

    PairPtr Find(const Key& key) const;
    PairPtr Create(Collider2D& lo, Collider2D& hi, bool trigger, bool own);
    void Erase(const PairPtr& pair);
    void ApplyRecords(std::vector<Event>& events);
    void CloseEmptyPairs(std::vector<Event>& events);
    void ApplyTriggerSets(const std::vector<Collider2D*>& colliders, std::vector<Event>& events);
    void AddStays(std::vector<Event>& events);
    std::vector<ContactPoint2D> PointsOf(const Pair& pair) const;
    bool StillValid(const Event& e) const;
    void Deliver(const Event& e);
    void DeliverExit(Pair& pair);
    void DeliverSide(Kind kind, const Pair& pair, bool sideB, const std::vector<ContactPoint2D>& points);

    const Layers& layers_;
    const b2World& world_;
    const ContactRecorder& recorder_;
    std::map<Key, PairPtr> pairs_;
    std::map<uint64_t, PairPtr> bySeq_;
    std::vector<PairPtr> pendingExits_;
    uint64_t step_ = 0;
    uint64_t nextSeq_ = 1;
};

}  // namespace engine
