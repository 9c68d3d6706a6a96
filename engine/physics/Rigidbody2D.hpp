#pragma once

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/physics/PoseSyncState.hpp"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
// Only the rotation freeze is built; position freezes have no user.
enum class RigidbodyConstraints2D { None = 0, FreezeRotation = 4 };
// Kept as scene data; poses are never smoothed.
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::pair<const char*, RigidbodyType2D> values[] = {
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static}};
};
template <>
struct EnumNames<RigidbodyConstraints2D> {
    static constexpr std::pair<const char*, RigidbodyConstraints2D> values[] = {
        {"None", RigidbodyConstraints2D::None}, {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation}};
};
template <>
struct EnumNames<RigidbodyInterpolation2D> {
    static constexpr std::pair<const char*, RigidbodyInterpolation2D> values[] = {
        {"None", RigidbodyInterpolation2D::None},
        {"Interpolate", RigidbodyInterpolation2D::Interpolate},
        {"Extrapolate", RigidbodyInterpolation2D::Extrapolate}};
};

// A simulated body. Colliders on its object and on descendants without a body of their own are its shapes.
// Its mass is explicit and survives collider changes and type switches; it never sleeps.
class Rigidbody2D : public Component {
  public:
    static void Reflect(TypeBuilder<Rigidbody2D>& t);
    bool IsGameBehaviour() const override { return false; }
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    RigidbodyType2D bodyType() const { return bodyType_; }
    // Pairs touching now end (exits) and begin again at the next step by whichever road now serves them.
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    bool simulated() const { return simulated_; }
    // Off: every contact ends and the colliders leave queries. On: the body takes its transform's pose.
    void SetSimulated(bool simulated);

    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const { return constraints_ == RigidbodyConstraints2D::FreezeRotation; }
    void SetFreezeRotation(bool freeze) {
        SetConstraints(freeze ? RigidbodyConstraints2D::FreezeRotation : RigidbodyConstraints2D::None);
    }
    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    void SetVelocityX(float x) { SetVelocity({x, velocity().y}); }
    void SetVelocityY(float y) { SetVelocity({velocity().x, y}); }
    // Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The simulated pose: as last pushed or stepped.
    Vector2 position() const;
    float rotation() const;
    // Reaches the target over the next physics step (further than 2 units: a teleport at the push).
    void MovePosition(Vector2 target);
    void MoveRotation(float degrees);

    // A force acts over the next step and is then cleared; an impulse changes the velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Engine side.
    b2Body* physicsBody() const { return body_; }

  private:
    friend class PhysicsWorld;

    PhysicsWorld* world() const;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;

    // Kept while the body is out of the world.
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;

    b2Body* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    PoseSyncState sync_;
    std::optional<Vector2> movePosition_;
    std::optional<float> moveRotation_;
    bool movedThisStep_ = false;
};

}  // namespace engine
