#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Turns its object at a constant rate about its own x, y and/or z axis, every physics step.
class ContinuousRotation : public engine::Component {
  public:
    bool rotateOnX = true;
    bool rotateOnY = false;
    bool rotateOnZ = false;
    float rotationSpeed = 50.0f;  // degrees per second
    bool anticlockwise = true;

    static void Reflect(engine::TypeBuilder<ContinuousRotation>& t);

    void FixedUpdate() override;
};

}  // namespace game
