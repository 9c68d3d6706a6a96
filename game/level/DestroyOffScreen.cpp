/*
 * Destroys its object when the engine reports it no longer visible.
 */
#include "game/level/DestroyOffScreen.hpp"

#include "engine/core/Engine.hpp"

namespace game {

void DestroyOffScreen::OnBecameInvisible() {
    engine().Destroy(gameObject());
}

}  // namespace game
