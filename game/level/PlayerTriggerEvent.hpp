#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class TimelinePlayer;
}

namespace game {

// Takes the player out of the scene as it enters and plays a timeline in its place.
class PlayerTriggerEvent : public engine::Component {
  public:
    engine::Handle<engine::TimelinePlayer> timeline;

    static void Reflect(engine::TypeBuilder<PlayerTriggerEvent>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
