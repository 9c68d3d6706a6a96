#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/physics/ColliderDistance2D.hpp"
#include "engine/physics/RaycastHit2D.hpp"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class Component;
class ContactDispatcher;
class ContactRecorder;
class PhysicsQuery;
class Rigidbody2D;
class Transform;

// The 2D physics world (Box2D), reached with engine.Module<PhysicsWorld>(). Each fixed step: poses that
// game code changed are pushed, the world steps, dynamic bodies write their pose back, then contact hooks
// run. Queries between steps see the last pushed poses. No game code runs inside Box2D's step.
class PhysicsWorld : public EngineModule {
  public:
    static constexpr float kInfinity = 1e30f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    int order() const override { return PhysicsOrder; }
    void FixedStep(float h) override;
    void BeforeRemovals() override;
    void BeforeSceneUnload() override;
    void AfterSceneLoad() override;
    void OnLayerChanged(GameObject& object) override;

    Vector2 gravity() const;
    void SetGravity(Vector2 g);

    // --- queries (mask: the layers whose colliders count; all by default) ---
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                         LayerMask mask = LayerMask::All()) const;
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                         LayerMask mask = LayerMask::All()) const;
    RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                         float distance = kInfinity, LayerMask mask = LayerMask::All()) const;
    std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                         float distance = kInfinity, LayerMask mask = LayerMask::All()) const;
    Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle,
                           LayerMask mask = LayerMask::All()) const;
    std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                           LayerMask mask = LayerMask::All()) const;
    // The rectangle between two corners.
    Collider2D* OverlapArea(Vector2 pointA, Vector2 pointB, LayerMask mask = LayerMask::All()) const;
    std::vector<Collider2D*> OverlapAreaAll(Vector2 pointA, Vector2 pointB,
                                            LayerMask mask = LayerMask::All()) const;
    Collider2D* OverlapCircle(Vector2 center, float radius, LayerMask mask = LayerMask::All()) const;
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                              LayerMask mask = LayerMask::All()) const;
    Collider2D* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::All()) const;
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask mask = LayerMask::All()) const;
    ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b) const;

    // --- used by the physics components ---
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    // Leaves and re-enters: exits now, enters at the next step.
    void ReaddCollider(Collider2D& c);
    // Rebuilds a collider's shapes from its data, in place when the count is unchanged.
    void RebuildShapes(Collider2D& c);
    void ChangeBodyType(Rigidbody2D& rb);
    void ChangeSimulated(Rigidbody2D& rb);
    void ApplyBodySettings(Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    size_t contactPairCount() const;
    b2World& world() { return *world_; }

  private:
    bool Unlocked(const char* what) const;
    b2Body* CreateBody(const Transform& t, int type);
    Rigidbody2D* NearestBody(const Collider2D& c) const;
    void EndPairsOfBody(const Rigidbody2D& rb);
    void CreateFixtures(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    void PushPoses(float h);
    void PushBody(b2Body& body, const Transform& t);
    bool UpdateShapes(Collider2D& c);
    void ApplyMoves(Rigidbody2D& rb, float h);
    void WriteBack();
    // Takes what is going out of the world, and delivers the exits while both sides still answer.
    void RemoveWhere(const std::function<bool(const Component&)>& going);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<ContactDispatcher> dispatcher_;
    std::unique_ptr<PhysicsQuery> query_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;  // in the world, in creation order
    uint64_t nextSerial_ = 1;
};

}  // namespace engine
