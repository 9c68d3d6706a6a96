/*
 * Turns trigger contacts into event lists. Each callback tests active once on entry, then checks
 * the player tag and the layer separately, so one contact can raise two lists, the player's first.
 * Raise is the shared last step and the place where autoDeactivate clears active; nothing in this
 * class sets it back to true.
 */
#include "game/level/CollisionTriggerEvent.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"

namespace game {

void CollisionTriggerEvent::Reflect(engine::TypeBuilder<CollisionTriggerEvent>& t) {
    t.Field("onPlayerEnter", &CollisionTriggerEvent::onPlayerEnter)
        .Field("onPlayerExit", &CollisionTriggerEvent::onPlayerExit)
        .Field("autoDeactivate", &CollisionTriggerEvent::autoDeactivate)
        .Field("layersToCheck", &CollisionTriggerEvent::layersToCheck)
        .Field("onLayerEnter", &CollisionTriggerEvent::onLayerEnter)
        .Field("onLayerExit", &CollisionTriggerEvent::onLayerExit)
        .Field("active", &CollisionTriggerEvent::active);
}

// active is cleared after the listeners have run, so they still see the zone as on, and with
// autoDeactivate set, a listener cannot keep it on.
void CollisionTriggerEvent::Raise(engine::EventList<>& list) {
    list.Invoke();
    if (autoDeactivate) active = false;
}

bool CollisionTriggerEvent::LayerListed(const engine::GameObject& object) const {
    const bool listed = layersToCheck.Contains(object.layer());
    engine::Log::Info(object.name() + " in layer " + engine().layers().LayerToName(object.layer()) + ": " +
                      (listed ? "True" : "False"));
    return listed;
}

void CollisionTriggerEvent::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!active) return;
    engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Player")) Raise(onPlayerEnter);
    // Tested even when the player event just switched the zone off.
    if (LayerListed(object)) Raise(onLayerEnter);
}

void CollisionTriggerEvent::OnTriggerExit2D(engine::Collider2D& other) {
    // With autoDeactivate, an enter event has already switched the zone off, so the matching exit
    // stops here.
    if (!active) return;
    engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Player")) Raise(onPlayerExit);
    if (LayerListed(object)) {
        engine::Log::Info("Event happened!");
        Raise(onLayerExit);
    }
}

}  // namespace game
