#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// A trigger zone that raises its lists when the player, or an object on one of the listed layers, enters or
// leaves it. A player on a listed layer raises both.
class CollisionTriggerEvent : public engine::Component {
  public:
    engine::EventList<> onPlayerEnter;
    engine::EventList<> onPlayerExit;
    // Switch the zone off after its first event.
    bool autoDeactivate = false;
    engine::LayerMask layersToCheck;
    engine::EventList<> onLayerEnter;
    engine::EventList<> onLayerExit;
    bool active = true;

    static void Reflect(engine::TypeBuilder<CollisionTriggerEvent>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    void Raise(engine::EventList<>& list);
    bool LayerListed(const engine::GameObject& object) const;
};

}  // namespace game
