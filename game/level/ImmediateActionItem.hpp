#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// A one-shot pick-up: on the player's touch it hides and stops colliding, plays its sound, raises its list
// and plays its own timeline.
class ImmediateActionItem : public engine::Component {
  public:
    engine::EventList<> onAction;

    static void Reflect(engine::TypeBuilder<ImmediateActionItem>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
