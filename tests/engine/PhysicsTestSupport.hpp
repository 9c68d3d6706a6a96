/*
 * Shared helpers for the physics tests: a builder for box objects and a recorder for the contact
 * hooks they receive. The builder puts a recorder on each object it makes, so a test can run
 * frames and then read back what happened from either side of a pair. The log grows in order of
 * arrival and is not cleared, so counts cover the object's whole life.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace physics_test {

using namespace engine;

// Records every contact hook it receives, switched on or not.
class ContactLog : public Component {
  public:
    struct Entry {
        std::string kind;
        std::string other;
        // Stays empty for trigger hooks and for collision exits, which pass no points.
        std::vector<ContactPoint2D> contacts;
    };
    std::vector<Entry> entries;

    void OnTriggerEnter2D(Collider2D& o) override { Add("trigger-enter", o); }
    void OnTriggerStay2D(Collider2D& o) override { Add("trigger-stay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Add("trigger-exit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Add("collision-enter", *c.collider, c.contacts);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Add("collision-stay", *c.collider, c.contacts); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("collision-exit", *c.collider); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind ? 1 : 0;
        return n;
    }
    // Searches from the newest entry back and gives null if the kind never came. The pointer goes
    // into the vector, so a further recorded hook can invalidate it; read it before running more
    // frames.
    const Entry* Last(const std::string& kind) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->kind == kind) return &*it;
        }
        return nullptr;
    }
    std::string LastOther(const std::string& kind) const {
        const Entry* e = Last(kind);
        return e ? e->other : std::string();
    }
    // Enter/exit kinds only, in order: "enter", "exit".
    std::vector<std::string> Transitions() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) {
            // Matching the ending merges both families: trigger-enter and collision-enter both
            // become "enter", and stays are dropped.
            if (e.kind.ends_with("enter")) out.push_back("enter");
            if (e.kind.ends_with("exit")) out.push_back("exit");
        }
        return out;
    }

  private:
    // The name is stored as a string, not a reference to the object, so an entry stays readable
    // after the other object is destroyed.
    void Add(const std::string& kind, Collider2D& other, const std::vector<ContactPoint2D>& contacts = {}) {
        entries.push_back({kind, other.gameObject().name(), contacts});
    }
};

// An object with a box collider, and a body unless bodyType is empty (a bodyless collider).
inline GameObject& MakeBox(Engine& e, const std::string& name, Vector2 position, Vector2 size,
                           std::optional<RigidbodyType2D> bodyType, bool trigger = false,
                           float gravityScale = 0.0f) {
    GameObject& go = e.CreateGameObject(name);
    go.transform().SetPosition(position);
    if (bodyType) {
        auto* rb = go.AddComponent<Rigidbody2D>();
        rb->SetBodyType(*bodyType);
        // The default scale of 0 keeps a dynamic box where it was placed unless a test asks for
        // gravity.
        rb->SetGravityScale(gravityScale);
    }
    auto* box = go.AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    go.AddComponent<ContactLog>();
    return go;
}

// Needs an object with a ContactLog, as the result of GetComponent is dereferenced unchecked.
// MakeBox adds one; objects built by hand must add their own.
inline ContactLog& LogOf(GameObject& go) {
    return *go.GetComponent<ContactLog>();
}

// The vertical impulse a receiver got: sum of n.y * Jn - n.x * Jt over the points.
inline float ImpulseUp(const std::vector<ContactPoint2D>& contacts) {
    // The tangent is (n.y, -n.x), hence the minus sign. A floor normal (0, 1) with normal impulse
    // 3 adds 3; a wall normal (1, 0) with tangent impulse 2 adds -2.
    float s = 0.0f;
    for (const ContactPoint2D& c : contacts)
        s += c.normal.y * c.normalImpulse - c.normal.x * c.tangentImpulse;
    return s;
}

}  // namespace physics_test
