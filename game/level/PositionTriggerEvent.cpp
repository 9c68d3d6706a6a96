#include "game/level/PositionTriggerEvent.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/level/PlayerZone.hpp"

namespace game {

void PositionTriggerEvent::Reflect(engine::TypeBuilder<PositionTriggerEvent>& t) {
    t.Field("size", &PositionTriggerEvent::size)
        .Field("onPlayerEnter", &PositionTriggerEvent::onPlayerEnter)
        .Field("onPlayerExit", &PositionTriggerEvent::onPlayerExit)
        .Field("autoDeactivate", &PositionTriggerEvent::autoDeactivate)
        .Field("active", &PositionTriggerEvent::active);
    t.Method("Activate", &PositionTriggerEvent::Activate)
        .Method("Deactivate", &PositionTriggerEvent::Deactivate);
}

engine::Vector2 PositionTriggerEvent::topLeft() const {
    const engine::Vector2 p = transform().position();
    return {p.x - size.x / 2.0f, p.y + size.y / 2.0f};
}
engine::Vector2 PositionTriggerEvent::topRight() const {
    const engine::Vector2 p = transform().position();
    return {p.x + size.x / 2.0f, p.y + size.y / 2.0f};
}
engine::Vector2 PositionTriggerEvent::bottomLeft() const {
    const engine::Vector2 p = transform().position();
    return {p.x - size.x / 2.0f, p.y - size.y / 2.0f};
}
engine::Vector2 PositionTriggerEvent::bottomRight() const {
    const engine::Vector2 p = transform().position();
    return {p.x + size.x / 2.0f, p.y - size.y / 2.0f};
}

bool PositionTriggerEvent::Contains(engine::Vector2 p) const {
    const engine::Vector2 low = bottomLeft();
    const engine::Vector2 high = topRight();
    return low.x < p.x && p.x < high.x && low.y < p.y && p.y < high.y;
}

void PositionTriggerEvent::Update() {
    if (!active) return;
    const engine::GameObject* p = FirstPlayerObject(player);
    const bool inside = p && Contains(p->transform().position());
    if (inside == playerInside) return;
    playerInside = inside;
    (inside ? onPlayerEnter : onPlayerExit).Invoke();
    if (autoDeactivate) active = false;
}

}  // namespace game
