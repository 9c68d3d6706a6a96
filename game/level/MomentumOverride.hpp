#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Inside it the player takes no momentum from a moving platform it leaves.
class MomentumOverride : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<MomentumOverride>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
