/*
 * On waking, destroys the other objects carrying the music tag and survives scene loads itself.
 */
#include "game/core/AudioDoNotDestroy.hpp"

#include "engine/core/Engine.hpp"
#include "game/core/DestroyGameMusic.hpp"

namespace game {

void AudioDoNotDestroy::Awake() {
    for (engine::GameObject* music : engine().FindGameObjectsWithTag(DestroyGameMusic::MusicTag)) {
        // The search can return this object too.
        if (music != &gameObject()) engine().Destroy(*music);
    }
    engine().DontDestroyOnLoad(gameObject());
}

}  // namespace game
