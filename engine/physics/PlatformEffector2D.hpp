#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {

// Makes the colliders of its object one-way: a contact is kept only when, as it begins, the other collider
// lies on the solid side and moves toward it; otherwise it is ignored while it lasts and raises no collision.
// The solid side is the object's up direction turned by rotationalOffset degrees. Rays are not affected.
class PlatformEffector2D : public Component {
  public:
    static void Reflect(TypeBuilder<PlatformEffector2D>& t);
    bool IsGameBehaviour() const override { return false; }
    void OnEnable() final;

    bool useOneWay() const { return useOneWay_; }
    void SetUseOneWay(bool oneWay) { useOneWay_ = oneWay; }
    float rotationalOffset() const { return rotationalOffset_; }
    void SetRotationalOffset(float degrees) { rotationalOffset_ = degrees; }
    // World direction pointing out of the solid face.
    Vector2 SolidDirection() const;

  private:
    bool useOneWay_ = true;
    float rotationalOffset_ = 0.0f;
};

}  // namespace engine
