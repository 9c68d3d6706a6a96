/*
 * Start plays the clip and books the object's removal after the clip's length, so a 1.5 second
 * sound keeps it for 1.5 seconds. Without a source or clip there is no length to wait for, and it
 * goes at once.
 */
#include "game/level/explosion.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace game {

void explosion::Start() {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source || !source->clip) {
        engine::Log::Error("explosion on '" + gameObject().name() +
                           "': no audio source with a clip; removed at once");
        engine().Destroy(gameObject());
        return;
    }
    source->Play();
    engine().Destroy(gameObject(), source->clip->length());
}

}  // namespace game
