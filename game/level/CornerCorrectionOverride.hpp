#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Sets the player's corner correction while it is inside. Leaving writes the opposite value, not the one
// the player had before.
class CornerCorrectionOverride : public engine::Component {
  public:
    bool enableCornerCorrection = false;

    static void Reflect(engine::TypeBuilder<CornerCorrectionOverride>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
