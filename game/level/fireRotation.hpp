#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Spins its object about the depth axis.
class fireRotation : public engine::Component {
  public:
    float rotationSpeed = 500.0f;  // degrees per second
    bool clockwise = false;

    static void Reflect(engine::TypeBuilder<fireRotation>& t);

    void Update() override;
};

}  // namespace game
