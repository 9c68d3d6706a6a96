#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

class PimboMovement;

// Base of the player's extra abilities (cape, fire). The player component collects them at set-up and
// passes the shoot and extra-action presses to each.
class PimboAbility : public engine::Component {
  public:
    bool isBlockingJump = false;
    engine::Handle<PimboMovement> pimboMovement;

    static void Reflect(engine::TypeBuilder<PimboAbility>& t);

    void Start() override;
    virtual void onShootPressed() {}
    virtual void onExtraActionPressed() {}

  protected:
    // The player component on this object, taken again when the reference is empty (a press can arrive
    // before this ability's first frame).
    PimboMovement* Player();
};

}  // namespace game
