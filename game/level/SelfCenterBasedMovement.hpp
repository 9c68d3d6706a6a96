#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"

namespace game {

// Swings left and right between maxDistance either side of where it started, beginning to the right.
class SelfCenterBasedMovement : public engine::Component {
  public:
    float maxDistance = 2.0f;
    float movementSpeed = 2.0f;
    engine::Vector3 initialPosition;
    bool movingRight = true;

    static void Reflect(engine::TypeBuilder<SelfCenterBasedMovement>& t);

    void Start() override;
    void Update() override;

  private:
    engine::Vector3 Target() const;
};

}  // namespace game
