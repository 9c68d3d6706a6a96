#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

class Grubbin;

// Stops the walker on its own object from bouncing again once it is thrown upward.
class ResetBounceHeight : public engine::Component {
  public:
    engine::Handle<Grubbin> grubbin;

    static void Reflect(engine::TypeBuilder<ResetBounceHeight>&) {}
    void Update() override;
};

}  // namespace game
