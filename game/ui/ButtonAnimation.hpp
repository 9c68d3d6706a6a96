#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Button;
}

namespace game {

// A clicked button pops up and back in 0.2 s, on unscaled time (it plays in a paused game too).
class ButtonAnimation : public engine::Component {
  public:
    float upScaleAmount = 1.5f;
    engine::Vector3 defaultScale{1.0f, 1.0f, 1.0f};

    static void Reflect(engine::TypeBuilder<ButtonAnimation>& t);
    void Start() override;
    void Anim();

  private:
    engine::Handle<engine::Button> btn;
};

}  // namespace game
