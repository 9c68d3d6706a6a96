#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// One wing of a winged holder: told to fall, it drops away and is removed once off screen.
class Wing : public engine::Component {
  public:
    float fallSpeed = 1.0f;  // world units per second
    bool leftWing = false;
    bool falling = false;

    static void Reflect(engine::TypeBuilder<Wing>& t);
    void Update() override;
    void OnBecameInvisible() override;
    // Once: the fall animation ("FallLeft" or "FallRight") and the drop.
    void Fall();
};

}  // namespace game
