/*
 * Keeps a prop's ObjectPhysics switched off until a collider with the hitter tag enters its
 * trigger, then reports the hit, spawns the effect and knocks the prop away. The object's other
 * game behaviours are then disabled, and the collider is remembered so that it is not handled
 * twice.
 */
#include "game/level/CrusherHit.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/physics/ObjectPhysics.hpp"

namespace game {

void CrusherHit::Reflect(engine::TypeBuilder<CrusherHit>& t) {
    t.Field("hitEffect", &CrusherHit::hitEffect).Field("onObjectHit", &CrusherHit::onObjectHit);
}

void CrusherHit::Start() {
    rb = engine::HandleOf(GetComponent<engine::Rigidbody2D>());
    objectPhysics = engine::HandleOf(GetComponent<ObjectPhysics>());
    if (ObjectPhysics* body = objectPhysics.get())
        body->SetEnabled(false);
    else
        engine::Log::Error(ToString() + ": no ObjectPhysics on the object; it cannot be knocked away");
}

bool CrusherHit::Handled(const engine::Collider2D& other) const {
    // A handle whose collider is gone gives null, which never equals the address of a live one.
    return std::any_of(triggeredObjects.begin(), triggeredObjects.end(),
                       [&other](const auto& seen) { return seen.get() == &other; });
}

void CrusherHit::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Handled(other) || !other.gameObject().CompareTag(kHitterTag)) return;
    engine::Log::Info("Triggered by OnlyCutsceneUse");
    onObjectHit.Invoke();
    const engine::Vector3 here = transform().position();
    if (hitEffect) {
        const engine::Vector2 point = other.ClosestPoint(here.xy());
        engine().Instantiate(*hitEffect, engine::Vector3(point.x, point.y, 0.0f));
    }
    if (ObjectPhysics* body = objectPhysics.get()) {
        // Start left the body disabled, so it is switched on before the knock. The first argument
        // is true when the hitter is to the right of the prop.
        body->SetEnabled(true);
        body->KnockAway(other.transform().position().x > here.x, true);
    }
    SwitchOffOtherBehaviours();
    triggeredObjects.push_back(engine::HandleOf(&other));
}

void CrusherHit::SwitchOffOtherBehaviours() {
    for (const auto& component : gameObject().components()) {
        if (component.get() == this || !component->IsGameBehaviour()) continue;
        // ObjectPhysics is spared because it has just been enabled to move the prop.
        if (dynamic_cast<ObjectPhysics*>(component.get())) continue;
        component->SetEnabled(false);
    }
}

}  // namespace game
