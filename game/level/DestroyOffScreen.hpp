#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Removed as soon as it leaves the screen.
class DestroyOffScreen : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<DestroyOffScreen>&) {}
    void OnBecameInvisible() override;
};

}  // namespace game
