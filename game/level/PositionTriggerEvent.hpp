#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace game {

// Enter and leave events from a box test on player 0's position each frame, with no collider. The edge of
// the box counts as outside.
class PositionTriggerEvent : public engine::Component {
  public:
    engine::Vector2 size{1.0f, 1.0f};
    engine::EventList<> onPlayerEnter;
    engine::EventList<> onPlayerExit;
    bool autoDeactivate = false;
    engine::Handle<engine::GameObject> player;
    bool playerInside = false;
    bool active = true;

    static void Reflect(engine::TypeBuilder<PositionTriggerEvent>& t);

    void Update() override;
    // Bound in the scene.
    void Activate() { active = true; }
    void Deactivate() { active = false; }

    engine::Vector2 topLeft() const;
    engine::Vector2 topRight() const;
    engine::Vector2 bottomLeft() const;
    engine::Vector2 bottomRight() const;
    // Strictly inside the box.
    bool Contains(engine::Vector2 p) const;
};

}  // namespace game
