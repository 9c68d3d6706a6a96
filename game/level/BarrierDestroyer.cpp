/*
 * Destroys what enters the trigger on a chosen layer, climbing from the collider to the
 * ObjectPhysics body it belongs to.
 */
#include "game/level/BarrierDestroyer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/physics/ObjectPhysics.hpp"

namespace game {

void BarrierDestroyer::Reflect(engine::TypeBuilder<BarrierDestroyer>& t) {
    t.Field("triggerLayers", &BarrierDestroyer::triggerLayers);
}

void BarrierDestroyer::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    // The layer is tested on the collider's own object, so a child can qualify whatever layer its
    // root is on.
    if (!triggerLayers.Contains(object.layer())) return;
    const ObjectPhysics* body = object.GetComponentInParent<ObjectPhysics>();
    engine().Destroy(body ? body->gameObject() : object);
}

}  // namespace game
