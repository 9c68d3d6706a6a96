/*
 * Looks up the walker again each frame and zeroes its bounceHeight when its upward velocity
 * exceeds 1.
 */
#include "game/level/ResetBounceHeight.hpp"

#include "engine/core/GameObject.hpp"
#include "game/enemies/Grubbin.hpp"

namespace game {

void ResetBounceHeight::Update() {
    grubbin = engine::HandleOf(GetComponent<Grubbin>());
    Grubbin* walker = grubbin.get();
    if (walker && walker->velocity.y > 1.0f) walker->bounceHeight = 0.0f;
}

}  // namespace game
