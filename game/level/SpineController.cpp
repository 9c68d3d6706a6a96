/*
 * Instantiates a row of spines from one template, the first at the object's own position and the
 * rest stepping along world x.
 */
#include "game/level/SpineController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"

namespace game {

void SpineController::Reflect(engine::TypeBuilder<SpineController>& t) {
    t.Field("spinePrefab", &SpineController::spinePrefab)
        .Field("numberOfSpines", &SpineController::numberOfSpines)
        .Field("spineOffset", &SpineController::spineOffset);
    t.Method("CreateSpines", &SpineController::CreateSpines);
}

void SpineController::CreateSpines() {
    if (!spinePrefab) return;
    const engine::Vector3 origin = transform().position();
    // Seven spines with an offset of 2 stand at 0, 2, 4 and so on up to 12; a count of zero or
    // less makes none.
    for (int i = 0; i < numberOfSpines; ++i) {
        const engine::Vector3 at = origin + engine::Vector3{static_cast<float>(i) * spineOffset, 0.0f, 0.0f};
        engine().Instantiate(*spinePrefab, at, {}, &transform());
    }
}

}  // namespace game
