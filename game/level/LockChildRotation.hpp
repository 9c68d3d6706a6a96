#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Keeps its object unturned whatever its parent does.
class LockChildRotation : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<LockChildRotation>&) {}
    void LateUpdate() override;
};

}  // namespace game
