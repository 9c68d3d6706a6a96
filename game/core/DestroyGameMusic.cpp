/*
 * Destroys the objects tagged as game music when its scene starts; other code can call the static
 * method directly.
 */
#include "game/core/DestroyGameMusic.hpp"

#include "engine/core/Engine.hpp"

namespace game {

void DestroyGameMusic::Start() {
    DestroyGameMusicObjects(engine());
}

void DestroyGameMusic::DestroyGameMusicObjects(engine::Engine& engine) {
    for (engine::GameObject* music : engine.FindGameObjectsWithTag(MusicTag)) engine.Destroy(*music);
}

}  // namespace game
