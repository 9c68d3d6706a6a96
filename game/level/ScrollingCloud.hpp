#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Drifts along its right axis and wraps round from resetPosition to startPosition.
class ScrollingCloud : public engine::Component {
  public:
    float moveSpeed = -0.5f;
    float resetPosition = -20.0f;
    float startPosition = 20.0f;

    static void Reflect(engine::TypeBuilder<ScrollingCloud>& t);
    void Update() override;
};

}  // namespace game
