/*
 * Waits, in a coroutine of its own for each entry, until the body that came in moves upwards, then
 * changes its horizontal speed once.
 */
#include "game/level/HorizontalImpulseOnRise.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/physics/ObjectPhysics.hpp"

namespace game {

void HorizontalImpulseOnRise::Reflect(engine::TypeBuilder<HorizontalImpulseOnRise>& t) {
    t.Field("horizontalImpulse", &HorizontalImpulseOnRise::horizontalImpulse);
}

void HorizontalImpulseOnRise::OnTriggerEnter2D(engine::Collider2D& other) {
    // The routine outlives this call, so it gets a handle, which turns empty if the body is
    // destroyed while it waits. Leaving the zone does not cancel the wait.
    if (ObjectPhysics* body = other.gameObject().GetComponent<ObjectPhysics>())
        StartCoroutine(PushWhenRising(engine::HandleOf(body)));
}

engine::Routine HorizontalImpulseOnRise::PushWhenRising(engine::Handle<ObjectPhysics> body) {
    while (body && body->velocity.y <= 0.0f) co_await engine::Wait::NextFrame();
    ObjectPhysics* target = body.get();
    // The loop also ends when the body is gone. Otherwise, with the default impulse of 2, a speed
    // of 3 becomes 5 and a speed of -5 becomes 3.
    if (!target) co_return;
    // The x velocity counts along the body's facing, so it is kept a magnitude.
    target->velocity.x = std::fabs(target->velocity.x + horizontalImpulse);
    engine::Log::Info("Horizontal impulse applied while rising!");
}

}  // namespace game
