#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Keeps its object or switches it off by a draw on its first frame.
class RandomActivator : public engine::Component {
  public:
    float activationProbability = 0.5f;

    static void Reflect(engine::TypeBuilder<RandomActivator>& t);
    void Start() override;
};

}  // namespace game
