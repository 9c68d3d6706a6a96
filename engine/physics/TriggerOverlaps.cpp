/*
 * Finds overlapping pairs that involve a trigger and have no dynamic body on either side. Find
 * takes each qualifying trigger fixture, asks the world's broad phase for fixtures near its
 * bounding box, and a Collector filters those candidates, runs the exact shape test and records
 * each pair once. The output list and the set of seen pairs are shared by all queries of one call,
 * then the list is sorted by serial.
 */
#include "engine/physics/TriggerOverlaps.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <set>

#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine {
namespace {

// Dynamic bodies are left out because Box2D reports their sensor contacts itself. A collider
// without a body, or with a disabled one, cannot take part.
bool Qualifies(const Collider2D& c) {
    const b2Body* body = c.physicsBody();
    return body && body->IsEnabled() && body->GetType() != b2_dynamicBody;
}

class Collector : public b2QueryCallback {
  public:
    Collector(const Layers& layers, const Collider2D& trigger, const b2Fixture& fixture,
              std::vector<std::pair<Collider2D*, Collider2D*>>& out,
              std::set<std::pair<uint64_t, uint64_t>>& seen)
        : layers_(layers), trigger_(trigger), fixture_(fixture), out_(out), seen_(seen) {}

    // Returns true on every path, since false would make Box2D end the query and miss the
    // remaining candidates. The cheap rejections come before the exact shape test.
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* other = Collider2D::FromFixture(f);
        if (!other || other == &trigger_ || !Qualifies(*other)) return true;
        if (f->GetBody() == fixture_.GetBody()) return true;
        if (!trigger_.attachedRigidbody() && !other->attachedRigidbody()) return true;
        if (!layers_.Collide(trigger_.gameObject().layer(), other->gameObject().layer())) return true;
        // Ordering by serial gives a pair one key whichever side finds it: trigger 7 meeting 3 and
        // trigger 3 meeting 7 both yield (3, 7).
        Collider2D* lo = trigger_.serial() < other->serial() ? const_cast<Collider2D*>(&trigger_) : other;
        Collider2D* hi = lo == other ? const_cast<Collider2D*>(&trigger_) : other;
        const std::pair<uint64_t, uint64_t> key{lo->serial(), hi->serial()};
        if (seen_.count(key)) return true;
        if (!b2TestOverlap(fixture_.GetShape(), 0, f->GetShape(), 0, fixture_.GetBody()->GetTransform(),
                           f->GetBody()->GetTransform()))
            return true;
        // Recorded only after a real overlap, because a collider can have several fixtures and a
        // later one may touch where this one did not.
        seen_.insert(key);
        out_.emplace_back(lo, hi);
        return true;
    }

  private:
    const Layers& layers_;
    const Collider2D& trigger_;
    const b2Fixture& fixture_;
    std::vector<std::pair<Collider2D*, Collider2D*>>& out_;
    std::set<std::pair<uint64_t, uint64_t>>& seen_;
};

}  // namespace

std::vector<std::pair<Collider2D*, Collider2D*>> TriggerOverlaps::Find(
    const b2World& world, const Layers& layers, const std::vector<Collider2D*>& colliders) {
    std::vector<std::pair<Collider2D*, Collider2D*>> out;
    std::set<std::pair<uint64_t, uint64_t>> seen;
    for (const Collider2D* c : colliders) {
        if (!c->isTrigger() || !Qualifies(*c)) continue;
        for (const b2Fixture* f : c->fixtures()) {
            b2AABB box;
            // The box only narrows the search; the tree holds enlarged boxes, so hits may still be
            // apart.
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
            Collector collect(layers, *c, *f, out, seen);
            world.QueryAABB(&collect, box);
        }
    }
    // Query order follows the broad phase's tree, so sorting makes the result independent of it.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.first->serial() != b.first->serial() ? a.first->serial() < b.first->serial()
                                                      : a.second->serial() < b.second->serial();
    });
    return out;
}

}  // namespace engine
