/*
 * Schedules its object's destruction from Start, with destroyTime as the delay; nothing here
 * cancels it.
 */
#include "game/level/DestroyByTime.hpp"

#include "engine/core/Engine.hpp"

namespace game {

void DestroyByTime::Reflect(engine::TypeBuilder<DestroyByTime>& t) {
    t.Field("destroyTime", &DestroyByTime::destroyTime);
}

void DestroyByTime::Start() {
    engine().Destroy(gameObject(), destroyTime);
}

}  // namespace game
