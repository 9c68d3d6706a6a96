#pragma once

#include "engine/core/Routine.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

class ObjectPhysics;

// Gives a body that enters it a push along its facing once it starts to rise.
class HorizontalImpulseOnRise : public engine::Component {
  public:
    float horizontalImpulse = 2.0f;

    static void Reflect(engine::TypeBuilder<HorizontalImpulseOnRise>& t);
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    engine::Routine PushWhenRising(engine::Handle<ObjectPhysics> body);
};

}  // namespace game
