#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/physics/BoxGeometry.hpp"
#include "engine/physics/ColliderDistance2D.hpp"
#include "engine/physics/PoseSyncState.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class PlatformEffector2D;
class Rigidbody2D;

// A shape in the physics world. It belongs to the nearest body on its object or an ancestor; with none it is
// a static shape of its own, moved by its transform. It is in the world while its object is active and it is
// switched on; creation and switching apply at once.
class Collider2D : public Component {
  public:
    static void Reflect(TypeBuilder<Collider2D>& t);
    bool IsGameBehaviour() const override { return false; }
    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    bool isTrigger() const { return isTrigger_; }
    // Done as leaving and re-entering the world: exits now, enters at the next step.
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    // World bounds from our own box data and the current transform.
    Rect bounds() const;
    // The body this collider is a shape of; nullptr for a bodyless collider.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // The object of its body, or its own object when bodyless.
    GameObject& bodyObject() const;
    bool inWorld() const { return inWorld_; }
    // Creation order, for deterministic results.
    uint64_t serial() const { return serial_; }

    // The point of the collider nearest to p; p itself when inside. The last pushed pose is used.
    Vector2 ClosestPoint(Vector2 p) const;
    // Boundary counts as inside.
    bool OverlapPoint(Vector2 p) const;
    ColliderDistance2D Distance(const Collider2D& other) const;

    // --- engine side ---
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    b2Body* physicsBody() const;
    // The effector acting on this collider when it is on and in one-way mode.
    const PlatformEffector2D* OneWayEffector() const;
    static Collider2D* FromFixture(const b2Fixture* fixture);

  protected:
    // The collider's rectangles in world space from the current transform.
    virtual void WorldQuads(std::vector<ColliderQuad>& out) const = 0;
    // True when the shape's own source data changed since the last build (a tile grid's cells).
    virtual bool SourceChanged() const { return false; }
    virtual void MarkSourceBuilt() {}
    // Subclasses call this after changing their size: the shape is rebuilt in place at once.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend class PlatformEffector2D;

    PhysicsWorld* world() const;

    bool isTrigger_ = false;
    Vector2 offset_;

    uint64_t serial_ = 0;
    bool inWorld_ = false;
    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // bodyless colliders only
    std::vector<b2Fixture*> fixtures_;
    std::vector<BoxGeometry> geometry_;  // parallel to fixtures_
    PoseSyncState ownSync_;              // pose of ownBody_
    uint64_t shapeVersion_ = ~uint64_t{0};
    Vector2 builtScale_;
    Handle<PlatformEffector2D> effector_;
};

}  // namespace engine
