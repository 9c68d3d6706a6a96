#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Animator;
}

namespace game {

// A flame switched on and off by two alternating timers. The harm comes from the colliders its animation
// switches on and off.
class Burner : public engine::Component {
  public:
    float offtime = 0.5f;
    float ontime = 0.5f;
    engine::Handle<engine::Animator> anim;
    bool isVisible = false;

    static void Reflect(engine::TypeBuilder<Burner>& t);

    void Start() override;
    void OnBecameVisible() override { isVisible = true; }
    void OnBecameInvisible() override { isVisible = false; }

    void TurnOn();
    void TurnOff();
};

}  // namespace game
