/*
 * A draw below activationProbability keeps the object active: at 0.5, a draw of 0.3 keeps it and
 * 0.7 switches it off.
 */
#include "game/level/RandomActivator.hpp"

#include "engine/core/Engine.hpp"

namespace game {

void RandomActivator::Reflect(engine::TypeBuilder<RandomActivator>& t) {
    t.Field("activationProbability", &RandomActivator::activationProbability);
}

void RandomActivator::Start() {
    const float u = engine().random().Range(0.0f, 1.0f);
    gameObject().SetActive(u < activationProbability);
}

}  // namespace game
