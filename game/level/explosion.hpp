#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// A one-shot effect: plays its sound and goes when the sound ends.
class explosion : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<explosion>&) {}
    void Start() override;
};

}  // namespace game
