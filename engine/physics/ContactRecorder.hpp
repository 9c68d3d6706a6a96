#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class b2Contact;
class b2Fixture;

namespace engine {

class Layers;
class PlatformEffector2D;

// Box2D's callbacks. During a step it only records (no game code may run inside b2World::Step): begins and
// ends in the order Box2D reports them, the solver's impulses per contact, and the one-way decisions.
// It also answers Box2D's pair filter from the layer collision matrix.
class ContactRecorder : public b2ContactListener, public b2ContactFilter {
  public:
    struct Event {
        enum class Kind { Begin, End } kind;
        b2Contact* contact;
        b2Fixture* fixtureA;
        b2Fixture* fixtureB;
        bool rejected = false;  // a begin the one-way effector turned down
    };
    struct Impulses {
        int count = 0;
        float normal[2] = {0.0f, 0.0f};
        float tangent[2] = {0.0f, 0.0f};
    };

    explicit ContactRecorder(const Layers& layers) : layers_(layers) {}

    void BeginStep(float h);
    void EndStep() { stepping_ = false; }
    const std::vector<Event>& events() const { return events_; }
    // Impulses the solver gave the contact in the last step; nullptr when it was not solved.
    const Impulses* ImpulsesOf(const b2Contact* contact) const;
    // Contacts Box2D ends outside a step (a fixture or body removed, a type switch).
    void SetOutsideEndHandler(std::function<void(b2Contact*)> handler) { outsideEnd_ = std::move(handler); }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  private:
    struct State {
        bool decided = false;
        bool rejected = false;
        size_t beginEvent = SIZE_MAX;
        uint64_t impulseStep = 0;
        Impulses impulses;
    };

    bool Accepts(const PlatformEffector2D& effector, const b2Fixture& block, const b2Fixture& other) const;

    const Layers& layers_;
    std::vector<Event> events_;
    std::unordered_map<const b2Contact*, State> states_;
    std::function<void(b2Contact*)> outsideEnd_;
    float stepTime_ = 0.02f;
    uint64_t step_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
