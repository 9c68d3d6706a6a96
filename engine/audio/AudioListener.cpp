/*
 * Forwards to the engine's one mixer, so all listeners share a single master volume, clamped to
 * 0..1 when set.
 */
#include "engine/audio/AudioListener.hpp"

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

float AudioListener::volume(Engine& engine) {
    return engine.Module<AudioMixer>().masterVolume();
}
void AudioListener::SetVolume(Engine& engine, float linear) {
    engine.Module<AudioMixer>().SetMasterVolume(linear);
}

}  // namespace engine
